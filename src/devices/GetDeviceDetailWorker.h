#pragma once

#include "api/DetailWorker.h"
#include "devices/stDEVICE_OBJECT.h"

// One device with all its parameters, for the device editor.
class GetDeviceDetailWorker : public DetailWorker
{
    Q_OBJECT

public:
    explicit GetDeviceDetailWorker(QObject* parent);

    // The record held in a details payload ({"DeviceDetails": {...}}); missing parts read as empty.
    static stDEVICE_OBJECT ReadDevice(const QJsonObject& info);

signals:
    void DeviceDetailsReady(bool Status, stDEVICE_OBJECT device, QString msg);

protected:
    void EmitDetails(bool status, const QJsonObject& info, const QString& message) override;
};
