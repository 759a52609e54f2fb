#pragma once

#include "api/RequestObject.h"

// The body that asks for the stored set-up of one solar system.
class GetOstraneDetailObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetOstraneDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DeviceID"), parent)
    {
        SetId(QString());
    }

    void SetDeviceID(const QString& deviceID) { SetId(deviceID); }
};
