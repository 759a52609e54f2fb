#pragma once

#include "api/ChangeWorker.h"

// Creates a device, or edits one when made with the edit flag.
class AlterDeviceWorker : public ChangeWorker
{
    Q_OBJECT

public:
    AlterDeviceWorker(QObject* parent, bool isUpdate);

signals:
    void DeviceAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit DeviceAltered(status, message); }
};
