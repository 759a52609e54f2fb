/*
 * Serialises the enable/disable body, with every chosen band ID in one NotificationBandIDs array
 * on top of the audited base fields.
 */
#include "notifications/EnableDisableNotificationObject.h"

#include <QJsonArray>

EnableDisableNotificationObject::EnableDisableNotificationObject(QObject* parent)
    : AuditedRequestObject(parent)
{
}

QJsonObject EnableDisableNotificationObject::Fields() const
{
    QJsonArray ids;
    for (qint32 id : NotificationBandIDs)
        ids.append(id);
    return {{QStringLiteral("NotificationBandIDs"), ids}};
}

QJsonObject EnableDisableNotificationObject::ToJsonObject() const
{
    QJsonObject body = AuditedRequestObject::ToJsonObject();
    // An empty reason is dropped from the body rather than sent as an empty string.
    if (Reason.isEmpty())
        body.remove(QStringLiteral("Reason"));
    return body;
}
