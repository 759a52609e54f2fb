#pragma once

#include "api/RequestObject.h"

// The body that enables or disables solar systems: every device in one request; an empty reason is
// left out.
class EnableDisableOstraneObject : public AuditedIdListRequestObject
{
    Q_OBJECT

public:
    explicit EnableDisableOstraneObject(QObject* parent = nullptr)
        : AuditedIdListRequestObject(QStringLiteral("DeviceIDs"), parent)
    {
    }

    void AddDeviceID(const QString& deviceID) { AddId(deviceID); }
};
