#pragma once

#include "api/InfoTextWorker.h"

// Asks the server to export one device's data; the answer is the server's text about the export.
class DeviceDataExportWorker : public InfoTextWorker
{
    Q_OBJECT

public:
    explicit DeviceDataExportWorker(QObject* parent) : InfoTextWorker(parent, Endpoint::DEVICE_DATA_EXPORT) {}

signals:
    void DeviceDataExported(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit DeviceDataExported(status, message); }
};
