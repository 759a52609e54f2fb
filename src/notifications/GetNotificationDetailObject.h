#pragma once

#include "api/RequestObject.h"

// The body that asks for all details of one notification band.
class GetNotificationDetailObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetNotificationDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("NotificationBandID"), parent)
    {
    }

    void SetNotificationBandID(int notificationBandID) { SetId(notificationBandID); }
};
