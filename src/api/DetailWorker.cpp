/*
 * Sends a detail request to its endpoint and, once the base class has parsed the reply, emits the
 * Info object or the envelope's failure message.
 */
#include "api/DetailWorker.h"

DetailWorker::DetailWorker(QObject* parent, Endpoint endpoint)
    : ManagementAPIWorker(parent), endpoint(endpoint)
{
}

void DetailWorker::SendRequest()
{
    SendTo(endpoint);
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
