#pragma once

#include "api/ManagementAPIWorker.h"

// Base of the detail workers: posts the request body to one endpoint and hands a successful reply's Info
// object to the worker, which fills its record from it.
class DetailWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    void SendRequest() override;
    void ProcessReply(QString reply) override;

protected:
    DetailWorker(QObject* parent, Endpoint endpoint);

    // Emits the worker's own result signal: on success the record read from `info` and "Success", on
    // failure an empty record and the server's message.
    virtual void EmitDetails(bool status, const QJsonObject& info, const QString& message) = 0;

    Endpoint endpoint;
};
