#pragma once

#include "api/ManagementAPIWorker.h"

// Base of the change workers whose endpoints answer with the envelope alone: a true Status is success
// with the worker's fixed text, whatever Info holds; anything else is failure with the server's message.
class EnvelopeChangeWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    void SendRequest() override;
    void ProcessReply(QString reply) override;

protected:
    EnvelopeChangeWorker(QObject* parent, Endpoint endpoint, QString successText);

    // Emits the worker's own result signal.
    virtual void EmitResult(bool status, QString message) = 0;

    Endpoint endpoint;
    QString successText;
};
