/*
 * Builds the JSON body of a notification band create or edit. Fields wraps NotificationJson under
 * "NotificationObject", and NotificationJson walks the band's zones and severities, adding server
 * IDs only when the object was made for an edit. Each zone bound passes through BoundOnTheWire, so
 * a float goes out as its shortest decimal that reads back as the same float. Fields reads
 * whichever band SetNotificationObject last stored.
 */
#include "notifications/AlterNotificationsObject.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

AlterNotificationsObject::AlterNotificationsObject(QObject* parent, bool isUpdate)
    : AuditedRequestObject(parent), isUpdate(isUpdate)
{
}

double AlterNotificationsObject::BoundOnTheWire(float bound)
{
    // JSON has no form for infinity or NaN, so such a bound goes out as 0.
    if (!std::isfinite(bound))
        return 0.0;
    // QString::number and toFloat always use the C locale, whatever the user's locale.
    for (int precision = 1; precision <= std::numeric_limits<float>::max_digits10; ++precision) {
        const QString text = QString::number(static_cast<double>(bound), 'g', precision);
        if (text.toFloat() == bound)
            return text.toDouble();
    }
    // Reached only if no precision up to max_digits10 round-trips.
    return static_cast<double>(bound);
}

QJsonObject AlterNotificationsObject::NotificationJson(const stNOTIF_OBJECT& notification, bool isUpdate)
{
    QJsonArray zones;
    for (const stNOTIF_TRIGGER_ZONE_ITEM& zone : notification.TriggerZones) {
        QJsonObject json{{QStringLiteral("ParameterID"), zone.ParameterID},
                         {QStringLiteral("TriggerBelow"), BoundOnTheWire(zone.TriggerBelow)},
                         {QStringLiteral("TriggerAbove"), BoundOnTheWire(zone.TriggerAbove)}};
        // A create sends no zone IDs; the server assigns them.
        if (isUpdate)
            json.insert(QStringLiteral("TriggerZoneID"), zone.TriggerZoneID);
        zones.append(json);
    }

    QJsonArray severities;
    for (const stNOTIF_SEVERITY_ITEM& severity : notification.Severities) {
        QJsonArray users;
        for (const stNOTIF_SEVERITY_USER_ITEM& user : severity.UsersInSeverity)
            users.append(QJsonObject{{QStringLiteral("UserID"), user.UserID}});
        QJsonObject json{{QStringLiteral("Level"), severity.Level},
                         {QStringLiteral("Name"), severity.Name},
                         {QStringLiteral("CountBeforeNextSeverity"), severity.CountBeforeNextSeverity},
                         {QStringLiteral("UsersInSeverity"), users}};
        if (isUpdate)
            json.insert(QStringLiteral("SeverityID"), severity.SeverityID);
        severities.append(json);
    }

    // Device, parameter and user names carried by the band are not written; only IDs, bounds,
    // levels and counts go out.
    QJsonObject json{{QStringLiteral("Title"), notification.Title},
                     {QStringLiteral("Message"), notification.Message},
                     {QStringLiteral("Hysteresis"), notification.Hysteresis},
                     {QStringLiteral("Ignore"), notification.Ignore},
                     {QStringLiteral("MaxNotifications"), notification.MaxNotifications},
                     {QStringLiteral("NotificationTypeID"), notification.NotificationTypeID},
                     {QStringLiteral("TriggerZones"), zones},
                     {QStringLiteral("Severities"), severities}};
    // A create leaves out the band ID, as it does the zone and severity IDs.
    if (isUpdate)
        json.insert(QStringLiteral("NotificationBandID"), notification.NotificationBandID);
    return json;
}

QJsonObject AlterNotificationsObject::Fields() const
{
    return {{QStringLiteral("NotificationObject"), NotificationJson(Notification, isUpdate)}};
}
