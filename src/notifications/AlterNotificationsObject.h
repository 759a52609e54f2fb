#pragma once

#include "api/RequestObject.h"
#include "notifications/stNOTIF_OBJECT.h"

// The body of a notification band create or edit. Server IDs of the band, its zones and its severities
// go out only in an edit; names that come with the details never go out.
class AlterNotificationsObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    AlterNotificationsObject(QObject* parent, bool isUpdate);

    void SetNotificationObject(const stNOTIF_OBJECT& notification) { Notification = notification; }

    // The "NotificationObject" member.
    static QJsonObject NotificationJson(const stNOTIF_OBJECT& notification, bool isUpdate);
    // A bound as the number the user saw: the shortest decimal that reads back as the same float, so
    // 12.3 goes out as 12.3 and not as the float's binary value 12.300000190734863.
    static double BoundOnTheWire(float bound);

protected:
    QJsonObject Fields() const override;

private:
    bool isUpdate;
    stNOTIF_OBJECT Notification;
};
