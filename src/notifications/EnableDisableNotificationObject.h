#pragma once

#include "api/RequestObject.h"

// The body that enables or disables notification bands: every chosen band in one request. The reason
// is left out when none was given.
class EnableDisableNotificationObject : public AuditedIdListRequestObject
{
    Q_OBJECT

public:
    explicit EnableDisableNotificationObject(QObject* parent = nullptr)
        : AuditedIdListRequestObject(QStringLiteral("NotificationBandIDs"), parent)
    {
    }

    void AddNotificationBandID(int notificationBandID) { AddId(notificationBandID); }
};
