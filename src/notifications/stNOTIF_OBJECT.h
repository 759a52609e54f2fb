#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One value range of one device parameter. TriggerAbove is the lower bound and TriggerBelow the upper:
// the band fires while TriggerAbove <= value <= TriggerBelow. The names come with the details only.
struct stNOTIF_TRIGGER_ZONE_ITEM
{
    qint32 TriggerZoneID = 0;
    qint32 ParameterID = 0;
    QString Parameter;
    QString DeviceName;
    float TriggerBelow = 0.0f;
    float TriggerAbove = 0.0f;
};

// One user who is told at a severity. User IDs are texts; the names come with the details only.
struct stNOTIF_SEVERITY_USER_ITEM
{
    QString UserID;
    QString Firstname;
    QString Lastname;
};

// One step of a band's escalation; a count of 0 before the next severity marks the final one.
struct stNOTIF_SEVERITY_ITEM
{
    qint32 SeverityID = 0;
    qint32 Level = 0;
    QString Name;
    qint32 NextSeverityID = 0;
    qint32 CountBeforeNextSeverity = 0;
    QList<stNOTIF_SEVERITY_USER_ITEM> UsersInSeverity;
};

// One notification band of one site and one notification type, as the details arrive and as the editor
// saves it. The site and the type's name are carried for showing only and never sent.
struct stNOTIF_OBJECT
{
    qint32 NotificationBandID = 0;
    QString Title;
    QString Message;
    qint32 Hysteresis = 0;
    qint32 Ignore = 0;
    qint32 MaxNotifications = 0;
    qint32 NotificationTypeID = 0;
    qint32 OrganisationID = 0;
    QString Organisation;
    QString NotificationType;
    QList<stNOTIF_TRIGGER_ZONE_ITEM> TriggerZones;
    QList<stNOTIF_SEVERITY_ITEM> Severities;
};

Q_DECLARE_METATYPE(stNOTIF_OBJECT)
