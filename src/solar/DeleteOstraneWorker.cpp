/*
 * Sends solar system deletes to the delete endpoint with a fixed success text.
 */
#include "solar/DeleteOstraneWorker.h"

DeleteOstraneWorker::DeleteOstraneWorker(QObject* parent)
    : EnvelopeChangeWorker(parent, Endpoint::DELETE_OSTRANE,
                           QStringLiteral("Ostrane device(s) deleted successfully."))
{
}
