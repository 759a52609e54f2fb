/*
 * Turns a detail answer into one stNOTIF_OBJECT and hands it to the band editor through
 * NotificationDetailsReady. The band's own fields are read first, then its trigger zones, then its
 * severities, each with the users it tells. On a failed answer the payload is never read.
 */
#include "notifications/GetNotificationDetailWorker.h"

#include "api/JsonRead.h"

#include <QJsonArray>

GetNotificationDetailWorker::GetNotificationDetailWorker(QObject* parent)
    : DetailWorker(parent, Endpoint::GET_NOTIFICATION_DETAIL)
{
}

stNOTIF_OBJECT GetNotificationDetailWorker::ReadNotification(const QJsonObject& info)
{
    using namespace JsonRead;
    // All band fields sit one level down, under NotificationDetails, not at the top level of info.
    const QJsonObject details = Object(info.value(QLatin1String("NotificationDetails")));

    stNOTIF_OBJECT record;
    record.NotificationBandID = Int32(details.value(QLatin1String("NotificationBandID")));
    record.Title = Text(details.value(QLatin1String("Title")));
    record.Message = Text(details.value(QLatin1String("Message")));
    record.Hysteresis = Int32(details.value(QLatin1String("Hysteresis")));
    record.Ignore = Int32(details.value(QLatin1String("Ignore")));
    record.MaxNotifications = Int32(details.value(QLatin1String("MaxNotifications")));
    record.NotificationTypeID = Int32(details.value(QLatin1String("NotificationTypeID")));
    record.OrganisationID = Int32(details.value(QLatin1String("OrganisationID")));
    record.Organisation = Text(details.value(QLatin1String("Organisation")));
    record.NotificationType = Text(details.value(QLatin1String("NotificationType")));

    // toArray on a missing or non-array value gives an empty QJsonArray, so a band without zones
    // leaves TriggerZones empty.
    const QJsonArray zones = details.value(QLatin1String("TriggerZones")).toArray();
    for (const QJsonValue& value : zones) {
        const QJsonObject zone = Object(value);
        stNOTIF_TRIGGER_ZONE_ITEM item;
        item.TriggerZoneID = Int32(zone.value(QLatin1String("TriggerZoneID")));
        item.ParameterID = Int32(zone.value(QLatin1String("ParameterID")));
        item.Parameter = Text(zone.value(QLatin1String("Parameter")));
        item.DeviceName = Text(zone.value(QLatin1String("DeviceName")));
        // Bounds arrive as JSON numbers, which are doubles, and are narrowed to float, so digits
        // beyond float precision are lost.
        item.TriggerBelow = static_cast<float>(Number(zone.value(QLatin1String("TriggerBelow"))));
        item.TriggerAbove = static_cast<float>(Number(zone.value(QLatin1String("TriggerAbove"))));
        record.TriggerZones.append(item);
    }

    // Severities are kept in the order the server lists them; nothing here sorts them by Level or
    // follows NextSeverityID.
    const QJsonArray severities = details.value(QLatin1String("Severities")).toArray();
    for (const QJsonValue& value : severities) {
        const QJsonObject severity = Object(value);
        stNOTIF_SEVERITY_ITEM item;
        item.SeverityID = Int32(severity.value(QLatin1String("SeverityID")));
        item.Level = Int32(severity.value(QLatin1String("Level")));
        item.Name = Text(severity.value(QLatin1String("Name")));
        item.NextSeverityID = Int32(severity.value(QLatin1String("NextSeverityID")));
        item.CountBeforeNextSeverity = Int32(severity.value(QLatin1String("CountBeforeNextSeverity")));
        // The ID and the names of each user are read as text, in the struct's field order: UserID,
        // Firstname, Lastname.
        const QJsonArray users = severity.value(QLatin1String("UsersInSeverity")).toArray();
        for (const QJsonValue& userValue : users) {
            const QJsonObject user = Object(userValue);
            item.UsersInSeverity.append({Text(user.value(QLatin1String("UserID"))),
                                         Text(user.value(QLatin1String("Firstname"))),
                                         Text(user.value(QLatin1String("Lastname")))});
        }
        record.Severities.append(item);
    }
    return record;
}

void GetNotificationDetailWorker::EmitDetails(bool status, const QJsonObject& info, const QString& message)
{
    // On failure the record is a default stNOTIF_OBJECT with IDs of 0 and empty lists, and info is
    // not read; the message is passed on either way.
    emit NotificationDetailsReady(status, status ? ReadNotification(info) : stNOTIF_OBJECT(), message);
}
