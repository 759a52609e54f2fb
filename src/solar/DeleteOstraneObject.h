#pragma once

#include "api/RequestObject.h"

// The body of a solar system delete: the device (an ID held as text), the user and the reason.
class DeleteOstraneObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteOstraneObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("DeviceID"), parent)
    {
        SetUserEmail(QString());
        SetId(QStringLiteral("0"));
    }

    void SetDeviceID(const QString& deviceID) { SetId(deviceID); }
};
