/*
 * Sends a change request to its endpoint and, once the base class has parsed the reply, emits the
 * fixed success text or the envelope's own failure message.
 */
#include "api/EnvelopeChangeWorker.h"

EnvelopeChangeWorker::EnvelopeChangeWorker(QObject* parent, Endpoint endpoint, QString successText)
    : ManagementAPIWorker(parent), endpoint(endpoint), successText(std::move(successText))
{
}

void EnvelopeChangeWorker::SendRequest()
{
    SendTo(endpoint);
}

void EnvelopeChangeWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (EnvelopeSucceeded())
        EmitResult(true, successText);
    else
        EmitResult(false, EnvelopeMessage());
}
