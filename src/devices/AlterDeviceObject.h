#pragma once

#include "api/RequestObject.h"
#include "devices/stDEVICE_OBJECT.h"

// The body of a device create or edit: the device with its parameters, the logged-in user and the reason.
class AlterDeviceObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    AlterDeviceObject(QObject* parent, bool isUpdate);

    void SetDeviceObject(const stDEVICE_OBJECT& device) { Device = device; }

    // The "DeviceObject" member. A parameter carries its ParameterID only in an edit, where the server
    // needs it to tell a stored parameter from a new one.
    static QJsonObject DeviceJson(const stDEVICE_OBJECT& device, bool isUpdate);

protected:
    QJsonObject Fields() const override;

private:
    bool isUpdate;
    stDEVICE_OBJECT Device;
};
