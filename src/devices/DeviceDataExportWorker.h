#pragma once

#include "api/ManagementAPIWorker.h"

// Asks the server to export one device's data; the answer is the server's text about the export.
class DeviceDataExportWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    explicit DeviceDataExportWorker(QObject* parent);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void DeviceDataExported(bool Status, QString message);
};
