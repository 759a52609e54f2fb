#pragma once

#include "api/ManagementAPIWorker.h"

// Base of the workers whose endpoint answers with a text in Info, such as an export or a report the
// server sends on: success with that text, failure with the server's message.
class InfoTextWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    void SendRequest() override;
    void ProcessReply(QString reply) override;

protected:
    InfoTextWorker(QObject* parent, Endpoint endpoint);

    // Emits the worker's own result signal.
    virtual void EmitResult(bool status, QString message) = 0;

    Endpoint endpoint;
};
