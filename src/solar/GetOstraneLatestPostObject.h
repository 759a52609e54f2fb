#pragma once

#include "api/RequestObject.h"

// The body that asks for the latest settings post of one solar system.
class GetOstraneLatestPostObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetOstraneLatestPostObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DeviceID"), parent)
    {
        SetId(QString());
    }

    void SetDeviceID(const QString& deviceID) { SetId(deviceID); }
};
