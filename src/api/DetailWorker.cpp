#include "api/DetailWorker.h"

DetailWorker::DetailWorker(QObject* parent, const QString& location)
    : ManagementAPIWorker(parent), location(&location)
{
}

void DetailWorker::SendRequest()
{
    SendTo(*location);
}

void DetailWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!EnvelopeSucceeded()) {
        EmitDetails(false, QJsonObject(), EnvelopeMessage());
        return;
    }
    EmitDetails(true, InfoObject(), QStringLiteral("Success"));
}
