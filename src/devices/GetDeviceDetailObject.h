#pragma once

#include "api/RequestObject.h"

// The body of the device detail request: the device's UID as text.
class GetDeviceDetailObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetDeviceDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DeviceID"), parent)
    {
        SetId(QString());
    }

    void SetDeviceID(const QString& deviceID) { SetId(deviceID); }
};
