/*
 * Names the audited single-ID body's key NotificationBandID, so callers set the band through
 * SetNotificationBandID instead of a bare ID.
 */
#pragma once

#include "api/RequestObject.h"

// The body of one notification band delete.
class DeleteNotificationObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteNotificationObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("NotificationBandID"), parent)
    {
    }

    void SetNotificationBandID(int notificationBandID) { SetId(notificationBandID); }
};
