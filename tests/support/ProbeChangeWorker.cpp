#include "ProbeChangeWorker.h"

ProbeChangeWorker::ProbeChangeWorker(QObject* parent, const QString& location, QString successText,
                                     QVector<ResultCodeText> failures, QString jwt)
    : ChangeWorker(parent, location, std::move(successText), std::move(failures), std::move(jwt))
{
}

void ProbeChangeWorker::EmitResult(bool status, QString message)
{
    emit ChangeDone(status, message);
}
