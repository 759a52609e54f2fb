/*
 * Sends to the endpoint fixed at construction and reports, through EmitResult, the envelope's Info
 * text on success or the server's message on failure.
 */
#include "api/InfoTextWorker.h"

#include "api/JsonRead.h"

InfoTextWorker::InfoTextWorker(QObject* parent, Endpoint endpoint)
    : ManagementAPIWorker(parent), endpoint(endpoint)
{
}

void InfoTextWorker::SendRequest()
{
    SendTo(endpoint);
}

void InfoTextWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (EnvelopeSucceeded())
        EmitResult(true, JsonRead::Text(Info));
    else
        EmitResult(false, EnvelopeMessage());
}
