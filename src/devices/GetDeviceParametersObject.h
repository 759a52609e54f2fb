#pragma once

#include "api/RequestObject.h"

// The body of the device-parameter look-up. A device is named by its UID, so the ID travels as text.
class GetDeviceParametersObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetDeviceParametersObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DeviceID"), parent)
    {
        SetId(QString());
    }

    void SetDeviceID(const QString& deviceID) { SetId(deviceID); }
};
