#pragma once

#include "api/RequestObject.h"

// The body of one notification band delete.
class DeleteNotificationObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit DeleteNotificationObject(QObject* parent = nullptr);

    void SetNotificationBandID(int notificationBandID) { NotificationBandID = notificationBandID; }

protected:
    QJsonObject Fields() const override;

private:
    qint32 NotificationBandID = 0;
};
