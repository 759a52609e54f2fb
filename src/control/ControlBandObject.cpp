/*
 * Turns a control band into the JSON body of a create or edit request. The constructor looks up
 * the kind's body key once. Fields asks the subclass for its record and command keys, builds the
 * common object with CommonJsonObject, merges the command keys into it and nests the result under
 * the body key. The common object carries the trigger's notification bands or schedule lists and
 * the target's header, and server IDs are written only when editing. The helpers in the anonymous
 * namespace build the trigger arrays.
 */
#include "control/ControlBandObject.h"

#include <QJsonArray>

namespace {

// Each notification trigger becomes an object holding its band ID alone; an empty list gives an
// empty array.
QJsonArray NotificationTriggersJson(const QList<stCTRL_NOTIF_TRIGGER_ITEM>& triggers)
{
    QJsonArray array;
    for (const stCTRL_NOTIF_TRIGGER_ITEM& trigger : triggers)
        array.append(QJsonObject{{QStringLiteral("NotificationBandID"), trigger.NotificationBandID}});
    return array;
}

// Builds one schedule trigger. For example, a weekly trigger with two items gives {ScheduleTypeID,
// WeeklySchedules: [two {Day, TimeOfDay, IsEnabled}]}, and editing adds ControlScheduleID and each
// WeeklyScheduleID.
QJsonObject ScheduleTriggerJson(const stCTRL_SCHEDULE_TRIGGER_ITEM& trigger, bool isUpdate)
{
    QJsonObject object{{QStringLiteral("ScheduleTypeID"), trigger.ScheduleTypeID}};
    if (isUpdate)
        object.insert(QStringLiteral("ControlScheduleID"), trigger.ControlScheduleID);

    // Only the list of the item's own type is sent; a type the client does not know sends none.
    QJsonArray schedules;
    switch (trigger.ScheduleTypeID) {
    case CTRL_SCHEDULE_ONCE_OFF:
        for (const stCTRL_ONCEOFF_SCHEDULE_ITEM& item : trigger.OnceOffSchedules) {
            QJsonObject schedule{{QStringLiteral("Timestamp"), item.Timestamp},
                                 {QStringLiteral("IsEnabled"), item.IsEnabled}};
            if (isUpdate)
                schedule.insert(QStringLiteral("OnceOffScheduleID"), item.OnceOffScheduleID);
            schedules.append(schedule);
        }
        object.insert(QStringLiteral("OnceOffSchedules"), schedules);
        break;
    case CTRL_SCHEDULE_DAILY:
        for (const stCTRL_DAILY_SCHEDULE_ITEM& item : trigger.DailySchedules) {
            QJsonObject schedule{{QStringLiteral("TimeOfDay"), item.TimeOfDay},
                                 {QStringLiteral("IsEnabled"), item.IsEnabled}};
            if (isUpdate)
                schedule.insert(QStringLiteral("DailyScheduleID"), item.DailyScheduleID);
            schedules.append(schedule);
        }
        object.insert(QStringLiteral("DailySchedules"), schedules);
        break;
    case CTRL_SCHEDULE_WEEKLY:
        for (const stCTRL_WEEKLY_SCHEDULE_ITEM& item : trigger.WeeklySchedules) {
            QJsonObject schedule{{QStringLiteral("Day"), item.Day},
                                 {QStringLiteral("TimeOfDay"), item.TimeOfDay},
                                 {QStringLiteral("IsEnabled"), item.IsEnabled}};
            if (isUpdate)
                schedule.insert(QStringLiteral("WeeklyScheduleID"), item.WeeklyScheduleID);
            schedules.append(schedule);
        }
        object.insert(QStringLiteral("WeeklySchedules"), schedules);
        break;
    default:
        break;
    }
    return object;
}

} // namespace

ControlBandObject::ControlBandObject(QObject* parent, bool isUpdate, int controlTypeID)
    : AuditedRequestObject(parent), isUpdate(isUpdate)
{
    // An unknown control type leaves the body key empty, so Fields then nests the band under an
    // empty key.
    const ControlKind* kind = ControlKind::Find(controlTypeID);
    bodyKey = kind ? QString::fromLatin1(kind->bodyKey) : QString();
}

QJsonObject ControlBandObject::CommonJsonObject(const stCTRL_OBJECT& band, bool isUpdate)
{
    // GatewayID and DeviceID are texts on the server, also when they hold digits only.
    QJsonObject object{{QStringLiteral("ControlBand"), band.ControlBand},
                       {QStringLiteral("TriggerTypeID"), band.TriggerTypeID},
                       {QStringLiteral("GatewayID"), band.GatewayID},
                       {QStringLiteral("ControlTargetID"), band.ControlTargetID}};
    if (isUpdate)
        object.insert(QStringLiteral("ControlBandID"), band.ControlBandID);

    // A trigger type that is neither notification nor schedule adds no trigger list at all.
    if (band.TriggerTypeID == CTRL_TRIGGER_NOTIFICATION) {
        object.insert(QStringLiteral("NotificationTriggers"),
                      NotificationTriggersJson(band.NotificationTriggers));
    } else if (band.TriggerTypeID == CTRL_TRIGGER_SCHEDULE) {
        QJsonArray triggers;
        for (const stCTRL_SCHEDULE_TRIGGER_ITEM& trigger : band.ScheduleTriggers)
            triggers.append(ScheduleTriggerJson(trigger, isUpdate));
        object.insert(QStringLiteral("ScheduleTriggers"), triggers);
    }

    // Any other target adds no header; GatewayID above is sent for every target.
    if (band.ControlTargetID == CTRL_TARGET_PERIPHERAL)
        object.insert(QStringLiteral("PeripheralHeader"),
                      QJsonObject{{QStringLiteral("PeripheralID"), band.PeripheralID}});
    else if (band.ControlTargetID == CTRL_TARGET_WSN_DEVICE)
        object.insert(QStringLiteral("WSNHeader"), QJsonObject{{QStringLiteral("DeviceID"), band.DeviceID}});
    return object;
}

QJsonObject ControlBandObject::Fields() const
{
    // Reads the record through CommandBand, not the stored common part, so a later
    // SetControlObject alone does not change the sent body. The command keys are inserted after
    // the common keys, so a key present in both takes the command's value.
    QJsonObject band = CommonJsonObject(CommandBand(), isUpdate);
    const QJsonObject command = CommandKeys();
    for (auto it = command.begin(); it != command.end(); ++it)
        band.insert(it.key(), it.value());
    return {{bodyKey, band}};
}
