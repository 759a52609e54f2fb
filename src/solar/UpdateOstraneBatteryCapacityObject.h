#pragma once

#include "api/RequestObject.h"

// The body of a new battery capacity setting; it is sent without user or reason.
class UpdateOstraneBatteryCapacityObject : public RequestObject
{
    Q_OBJECT

public:
    explicit UpdateOstraneBatteryCapacityObject(QObject* parent = nullptr) : RequestObject(parent) {}

    void SetDeviceID(const QString& deviceID) { DeviceID = deviceID; }
    void SetCapacity(int capacity) { Capacity = capacity; }

protected:
    QJsonObject ToJsonObject() const override
    {
        return {{QStringLiteral("DeviceID"), DeviceID}, {QStringLiteral("Capacity"), Capacity}};
    }

private:
    QString DeviceID;
    int Capacity = 1;
};
