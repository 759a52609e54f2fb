#pragma once

#include "api/RequestObject.h"

// The body of the latest-post request: the device's UID as text.
class GetDeviceLatestPostObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetDeviceLatestPostObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DeviceID"), parent)
    {
        SetId(QString());
    }

    void SetDeviceID(const QString& deviceID) { SetId(deviceID); }
};
