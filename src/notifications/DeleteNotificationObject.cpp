/*
 * Builds the delete body's own field: the band ID under the NotificationBandID key.
 */
#include "notifications/DeleteNotificationObject.h"

DeleteNotificationObject::DeleteNotificationObject(QObject* parent) : AuditedRequestObject(parent) {}

QJsonObject DeleteNotificationObject::Fields() const
{
    return {{QStringLiteral("NotificationBandID"), NotificationBandID}};
}
