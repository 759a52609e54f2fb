#pragma once

#include "api/RequestObject.h"

#include <QList>

// The body that enables or disables notification bands: every chosen band in one request. The reason
// is left out when none was given.
class EnableDisableNotificationObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit EnableDisableNotificationObject(QObject* parent = nullptr);

    void AddNotificationBandID(int notificationBandID) { NotificationBandIDs.append(notificationBandID); }

protected:
    QJsonObject Fields() const override;
    QJsonObject ToJsonObject() const override;

private:
    QList<qint32> NotificationBandIDs;
};
