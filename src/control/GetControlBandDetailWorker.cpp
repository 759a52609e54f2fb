/*
 * Fetches one control band's details and turns the reply into the record of its command kind. The
 * constructor takes the endpoint for the control type from ControlKind. SendRequest refuses a type
 * ControlKind does not know and reports it with a deferred WorkerError. EmitDetails reads the
 * details object under the kind's key, fills the common part with ParseControlBandDetails, adds
 * the command fields with ReadCommand and emits the signal for that type. Triggers and target
 * headers are read only for the trigger and target types that use them; other such fields keep
 * their defaults.
 */
#include "control/GetControlBandDetailWorker.h"

#include "api/JsonRead.h"
#include "control/ControlKind.h"

#include <QJsonArray>
#include <QTimer>

namespace {

Endpoint DetailEndpoint(int controlTypeID)
{
    // DetailWorker takes its endpoint at construction, so even a type that will be refused needs
    // one here.
    const ControlKind* kind = ControlKind::Find(controlTypeID);
    // Never sent for an unknown type; see SendRequest.
    return kind ? kind->detailEndpoint : Endpoint::GET_IO_CONTROL_BAND_DETAILS;
}

// Elements that are not objects still give an item, of defaults.
QList<QJsonObject> Objects(const QJsonValue& array)
{
    QList<QJsonObject> objects;
    // toArray gives an empty array for a value that is not an array, so a missing key yields no
    // items.
    const QJsonArray elements = array.toArray();
    for (const QJsonValue& element : elements)
        objects.append(JsonRead::Object(element));
    return objects;
}

stCTRL_SCHEDULE_TRIGGER_ITEM ReadScheduleTrigger(const QJsonObject& object)
{
    using namespace JsonRead;
    stCTRL_SCHEDULE_TRIGGER_ITEM trigger;
    trigger.ScheduleTypeID = Int32(object.value(QLatin1String("ScheduleTypeID")));
    trigger.Type = Text(object.value(QLatin1String("Type")));
    trigger.ControlScheduleID = Int32(object.value(QLatin1String("ControlScheduleID")));
    // Only the list named by the schedule type is read. For example, ScheduleTypeID 2 reads
    // DailySchedules and ignores any OnceOffSchedules or WeeklySchedules sent beside it.
    switch (trigger.ScheduleTypeID) {
    case CTRL_SCHEDULE_ONCE_OFF:
        for (const QJsonObject& entry : Objects(object.value(QLatin1String("OnceOffSchedules")))) {
            stCTRL_ONCEOFF_SCHEDULE_ITEM item;
            item.Timestamp = Text(entry.value(QLatin1String("Timestamp")));
            item.IsEnabled = Flag(entry.value(QLatin1String("IsEnabled")));
            item.OnceOffScheduleID = Int32(entry.value(QLatin1String("OnceOffScheduleID")));
            trigger.OnceOffSchedules.append(item);
        }
        break;
    case CTRL_SCHEDULE_DAILY:
        for (const QJsonObject& entry : Objects(object.value(QLatin1String("DailySchedules")))) {
            stCTRL_DAILY_SCHEDULE_ITEM item;
            item.TimeOfDay = Text(entry.value(QLatin1String("TimeOfDay")));
            item.IsEnabled = Flag(entry.value(QLatin1String("IsEnabled")));
            item.DailyScheduleID = Int32(entry.value(QLatin1String("DailyScheduleID")));
            trigger.DailySchedules.append(item);
        }
        break;
    case CTRL_SCHEDULE_WEEKLY:
        for (const QJsonObject& entry : Objects(object.value(QLatin1String("WeeklySchedules")))) {
            stCTRL_WEEKLY_SCHEDULE_ITEM item;
            item.Day = Int32(entry.value(QLatin1String("Day")));
            item.TimeOfDay = Text(entry.value(QLatin1String("TimeOfDay")));
            item.IsEnabled = Flag(entry.value(QLatin1String("IsEnabled")));
            item.WeeklyScheduleID = Int32(entry.value(QLatin1String("WeeklyScheduleID")));
            trigger.WeeklySchedules.append(item);
        }
        break;
    default:
        // Kept with no schedules, so the band keeps its place in the list.
        break;
    }
    return trigger;
}

template <typename Record> Record ReadBand(const QJsonObject& details)
{
    Record band;
    // This assignment goes through the stCTRL_OBJECT operator the record brings in, so the command
    // fields are left for ReadCommand on the next line.
    band = GetControlBandDetailWorker::ParseControlBandDetails(details);
    ReadCommand(details, &band);
    return band;
}

} // namespace

GetControlBandDetailWorker::GetControlBandDetailWorker(QObject* parent, int controlTypeID)
    : DetailWorker(parent, DetailEndpoint(controlTypeID)), controlTypeID(controlTypeID)
{
}

void GetControlBandDetailWorker::SendRequest()
{
    if (ControlKind::Find(controlTypeID)) {
        DetailWorker::SendRequest();
        return;
    }
    // Answered later, as a reply would be, so the caller has finished its own step first.
    const QString error =
        tr("Control type %1 is unknown; its details cannot be requested.").arg(controlTypeID);
    // The timer is bound to this, so no error is emitted if the worker is destroyed before the
    // event loop runs it.
    QTimer::singleShot(0, this, [this, error] { emit WorkerError(error); });
}

stCTRL_OBJECT GetControlBandDetailWorker::ParseControlBandDetails(const QJsonObject& details)
{
    using namespace JsonRead;
    stCTRL_OBJECT band;
    band.ControlBandID = Int32(details.value(QLatin1String("ControlBandID")));
    band.ControlBand = Text(details.value(QLatin1String("ControlBand")));
    band.TriggerTypeID = Int32(details.value(QLatin1String("TriggerTypeID")));
    band.TriggerType = Text(details.value(QLatin1String("TriggerType")));
    band.OrganisationID = Int32(details.value(QLatin1String("OrganisationID")));
    band.Organisation = Text(details.value(QLatin1String("Organisation")));
    band.GatewayID = Text(details.value(QLatin1String("GatewayID")));
    band.GatewayName = Text(details.value(QLatin1String("GatewayName")));
    band.ControlTargetID = Int32(details.value(QLatin1String("ControlTargetID")));
    band.ControlTarget = Text(details.value(QLatin1String("ControlTarget")));
    band.ControlTypeID = Int32(details.value(QLatin1String("ControlTypeID")));
    band.ControlType = Text(details.value(QLatin1String("ControlType")));

    // A notification band reads NotificationTriggers and a schedule band reads ScheduleTriggers.
    // Any other trigger type, such as CTRL_TRIGGER_NONE, keeps both lists empty.
    if (band.TriggerTypeID == CTRL_TRIGGER_NOTIFICATION) {
        for (const QJsonObject& object : Objects(details.value(QLatin1String("NotificationTriggers")))) {
            stCTRL_NOTIF_TRIGGER_ITEM trigger;
            trigger.NotificationBandID = Int32(object.value(QLatin1String("NotificationBandID")));
            trigger.Title = Text(object.value(QLatin1String("Title")));
            trigger.Organisation = Text(object.value(QLatin1String("Organisation")));
            trigger.Hysteresis = Int32(object.value(QLatin1String("Hysteresis")));
            trigger.Ignore = Int32(object.value(QLatin1String("Ignore")));
            trigger.NotificationType = Text(object.value(QLatin1String("NotificationType")));
            trigger.IsEnabled = Flag(object.value(QLatin1String("IsEnabled")));
            band.NotificationTriggers.append(trigger);
        }
    } else if (band.TriggerTypeID == CTRL_TRIGGER_SCHEDULE) {
        for (const QJsonObject& object : Objects(details.value(QLatin1String("ScheduleTriggers"))))
            band.ScheduleTriggers.append(ReadScheduleTrigger(object));
    }

    // A gateway target, or any target other than these two, reads no header, so PeripheralID,
    // Peripheral, DeviceID and Name keep their defaults.
    if (band.ControlTargetID == CTRL_TARGET_PERIPHERAL) {
        const QJsonObject header = Object(details.value(QLatin1String("PeripheralHeader")));
        band.PeripheralID = Int32(header.value(QLatin1String("PeripheralID")));
        band.Peripheral = Text(header.value(QLatin1String("Peripheral")));
    } else if (band.ControlTargetID == CTRL_TARGET_WSN_DEVICE) {
        const QJsonObject header = Object(details.value(QLatin1String("WSNHeader")));
        band.DeviceID = Text(header.value(QLatin1String("DeviceID")));
        band.Name = Text(header.value(QLatin1String("Name")));
    }
    return band;
}

void GetControlBandDetailWorker::EmitDetails(bool status, const QJsonObject& info, const QString& message)
{
    // A failed reply emits only GetDetailsError with the reply's message; no Ready signal follows.
    if (!status) {
        emit GetDetailsError(message);
        return;
    }
    const ControlKind* kind = ControlKind::Find(controlTypeID);
    // Without a kind there is no details key to read, so nothing is emitted.
    if (!kind)
        return;
    const QJsonObject details = JsonRead::Object(info.value(QLatin1String(kind->detailsKey)));
    // Each of the five types emits its own signal carrying its own record type. The status is
    // always true here, since failures returned above; a type ControlKind knows but this switch
    // lacks emits nothing.
    switch (controlTypeID) {
    case CTRL_TYPE_IO:
        emit IOControlBandDetailsReady(true, ReadBand<stCTRL_IO_OBJECT>(details), message);
        break;
    case CTRL_TYPE_CONFIG:
        emit ConfControlBandDetailsReady(true, ReadBand<stCTRL_CONF_OBJECT>(details), message);
        break;
    case CTRL_TYPE_TIME:
        emit TimeControlBandDetailsReady(true, ReadBand<stCTRL_TIME_OBJECT>(details), message);
        break;
    case CTRL_TYPE_RF:
        emit RFControlBandDetailsReady(true, ReadBand<stCTRL_RF_OBJECT>(details), message);
        break;
    case CTRL_TYPE_SUNSYNK_DEYE:
        emit SunSynkDeyeControlBandDetailsReady(true, ReadBand<stCTRL_SUNSYNCDEYE_OBJECT>(details), message);
        break;
    default:
        break;
    }
}
