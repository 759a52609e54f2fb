#pragma once

#include "api/RequestObject.h"

#include <QStringList>

// The body that enables or disables solar systems: every device in one request; an empty reason is
// left out.
class EnableDisableOstraneObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit EnableDisableOstraneObject(QObject* parent = nullptr) : AuditedRequestObject(parent) {}

    void AddDeviceID(const QString& deviceID) { DeviceIDs.append(deviceID); }

protected:
    QJsonObject Fields() const override;
    QJsonObject ToJsonObject() const override;

private:
    QStringList DeviceIDs;
};
