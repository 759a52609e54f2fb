/*
 * Picks the update or create endpoint and its success text from isUpdate when built, so one worker
 * serves only one of the two.
 */
#include "solar/AlterOstraneWorker.h"

AlterOstraneWorker::AlterOstraneWorker(QObject* parent, bool isUpdate)
    : EnvelopeChangeWorker(parent,
                           isUpdate ? Endpoint::UPDATE_OSTRANE_META_DATA : Endpoint::CREATE_OSTRANE_META_DATA,
                           isUpdate ? QStringLiteral("Ostrane data successfully updated.")
                                    : QStringLiteral("Ostrane data successfully created.")),
      isUpdate(isUpdate)
{
}
