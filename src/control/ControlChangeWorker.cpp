/*
 * Reports a control band change from the reply envelope alone: success gives the worker's success
 * text, and a refusal gives the server's message.
 */
#include "control/ControlChangeWorker.h"

ControlChangeWorker::ControlChangeWorker(QObject* parent, Endpoint endpoint, QString successText)
    : ChangeWorker(parent, endpoint, std::move(successText), {})
{
}

void ControlChangeWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (EnvelopeSucceeded())
        EmitResult(true, successText);
    else
        EmitResult(false, EnvelopeMessage());
}
