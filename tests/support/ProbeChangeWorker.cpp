/*
 * Forwards the change base's result as ChangeDone; the constructor hands every argument to
 * ChangeWorker unchanged.
 */
#include "ProbeChangeWorker.h"

ProbeChangeWorker::ProbeChangeWorker(QObject* parent, Endpoint endpoint, QString successText,
                                     QVector<ResultCodeText> failures, QString jwt)
    : ChangeWorker(parent, endpoint, std::move(successText), std::move(failures), std::move(jwt))
{
}

void ProbeChangeWorker::EmitResult(bool status, QString message)
{
    emit ChangeDone(status, message);
}
