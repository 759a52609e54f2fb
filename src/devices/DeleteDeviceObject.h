#pragma once

#include "api/RequestObject.h"

// The body of one device delete. The device is named by its UID text, also when it is all digits.
class DeleteDeviceObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteDeviceObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("DeviceID"), parent)
    {
        SetId(QString());
    }

    void SetDeviceID(const QString& deviceID) { SetId(deviceID); }
};
