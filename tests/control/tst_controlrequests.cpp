/*
 * Checks the JSON bodies that the control-band request objects build. Band fills one common band
 * record with every field set, including fields marked "Never sent" and lists that do not belong
 * to the chosen trigger. BodyOf copies that record into each command record and serializes it
 * through the matching request. ExpectedCommon, ExpectedSchedule and CommandOf build, separately,
 * the object the body should equal. The data-driven bandBody test crosses every control type,
 * trigger shape, target and create/edit mode, and exactBytes pins the exact text for five cases.
 * The remaining slots cover record copying, delete, enable/disable and look-up bodies.
 */
#include "control/AlterConfigControlBandObject.h"
#include "control/AlterIOControlBandObject.h"
#include "control/AlterRFControlBandObject.h"
#include "control/AlterSunSynkDeyeControlBandObject.h"
#include "control/AlterTimeControlBandObject.h"
#include "control/DeleteControlBandObject.h"
#include "control/EnableDisableControlBandObject.h"
#include "control/GetControlBandDetailsObject.h"
#include "control/GetControlCommandsObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// The email set on requests in most tests; it differs from kPlaceholder, so a body that ignores
// SetUserEmail fails.
const QString kEmail = QStringLiteral("admin@example.com");
// The email a request sends when SetUserEmail is never called, as deleteBody and exactBytes
// expect.
const QString kPlaceholder = QStringLiteral("placeholder@kelvra.invalid");

// Invalid or non-object JSON gives an empty object, so a malformed body fails the comparison
// instead of stopping the test.
QJsonObject Parse(const QString& body)
{
    return QJsonDocument::fromJson(body.toUtf8()).object();
}

// The trigger shapes a band can carry, each with everything the schedule item could hold, so that a
// body that sends a list of the wrong type shows.
enum Trigger
{
    NoTrigger,
    Notifications,
    NoNotifications,
    OnceOff,
    Daily,
    Weekly,
    // Stands for any schedule type ID outside 1 to 3; Band gives it type 4, and the expected body
    // then carries no schedule list.
    UnknownSchedule
};

// Fills all three schedule lists and the Type text whatever the type ID, so the expected body
// shows only the list the ID selects: 1 once-off, 2 daily, 3 weekly, anything else none. The IDs
// 31 and 41 to 44 must appear only in edit bodies.
stCTRL_SCHEDULE_TRIGGER_ITEM FullScheduleItem(int scheduleTypeID)
{
    stCTRL_SCHEDULE_TRIGGER_ITEM item;
    item.ScheduleTypeID = scheduleTypeID;
    item.Type = QStringLiteral("Never sent");
    item.ControlScheduleID = 31;
    item.OnceOffSchedules = {{QStringLiteral("2026-12-24 08:00"), true, 41}};
    item.DailySchedules = {{QStringLiteral("06:30"), false, 42}, {QStringLiteral("18:45"), true, 43}};
    item.WeeklySchedules = {{1, QStringLiteral("08:30"), true, 44}};
    return item;
}

// Builds the common band record for a trigger shape and a target ID. It sets display fields such
// as Organisation, GatewayName, Peripheral and Name that the expected bodies leave out, so any of
// them leaking into a body fails the comparison.
stCTRL_OBJECT Band(int trigger, int target)
{
    stCTRL_OBJECT band;
    band.ControlBandID = 12;
    band.ControlBand = QStringLiteral("Pump 1 on at dawn");
    // "Never sent" marks text fields the body must omit; none of the expected objects holds it.
    band.TriggerType = QStringLiteral("Never sent");
    band.OrganisationID = 4;
    band.Organisation = QStringLiteral("Dunes Pump Station");
    band.GatewayID = QStringLiteral("17");
    band.GatewayName = QStringLiteral("Gateway 17");
    band.ControlTargetID = target;
    band.ControlTarget = QStringLiteral("Never sent");
    band.ControlTypeID = 99; // the endpoint carries the type, never the body
    band.ControlType = QStringLiteral("Never sent");
    band.PeripheralID = 3;
    band.Peripheral = QStringLiteral("Relay 3");
    band.DeviceID = QStringLiteral("17");
    band.Name = QStringLiteral("Tank sensor");
    stCTRL_NOTIF_TRIGGER_ITEM high{
        21, QStringLiteral("Tank high"), QStringLiteral("Dunes"), 5, 10, QStringLiteral("Email"), true};
    stCTRL_NOTIF_TRIGGER_ITEM low{
        22, QStringLiteral("Tank low"), QStringLiteral("Dunes"), 0, 0, QStringLiteral("SMS"), false};
    // Both lists are filled whatever the trigger: only the trigger's own may be sent.
    band.NotificationTriggers = {high, low};
    // Weekly gives two items, weekly then daily, to check that list order and each item's own type
    // survive; exactBytes drops the daily one.
    switch (trigger) {
    case NoTrigger:
        band.TriggerTypeID = CTRL_TRIGGER_NONE;
        // The schedule item is filled even with no trigger, so a body that sends ScheduleTriggers
        // for a non-schedule band fails.
        band.ScheduleTriggers = {FullScheduleItem(2)};
        break;
    case Notifications:
        band.TriggerTypeID = CTRL_TRIGGER_NOTIFICATION;
        band.ScheduleTriggers = {FullScheduleItem(2)};
        break;
    case NoNotifications:
        band.TriggerTypeID = CTRL_TRIGGER_NOTIFICATION;
        // Leaves a notification band with no triggers; the expected body still sends
        // NotificationTriggers, as an empty array.
        band.NotificationTriggers.clear();
        break;
    case OnceOff:
        band.TriggerTypeID = CTRL_TRIGGER_SCHEDULE;
        band.ScheduleTriggers = {FullScheduleItem(1)};
        break;
    case Daily:
        band.TriggerTypeID = CTRL_TRIGGER_SCHEDULE;
        band.ScheduleTriggers = {FullScheduleItem(2)};
        break;
    case Weekly:
        band.TriggerTypeID = CTRL_TRIGGER_SCHEDULE;
        band.ScheduleTriggers = {FullScheduleItem(3), FullScheduleItem(2)};
        break;
    // UnknownSchedule lands here.
    default:
        band.TriggerTypeID = CTRL_TRIGGER_SCHEDULE;
        band.ScheduleTriggers = {FullScheduleItem(4)};
        break;
    }
    return band;
}

// The body of a band of each kind, with the command values of the kind.
QString BodyOf(int controlType, const stCTRL_OBJECT& common, bool isUpdate, bool setEmailAndReason = true)
{
    // Shared tail of every branch. When setEmailAndReason is false, the request keeps its defaults
    // (the placeholder email and an empty reason), which exactBytes relies on.
    auto finish = [&](ControlBandObject& request) {
        if (setEmailAndReason) {
            request.SetUserEmail(kEmail);
            request.SetReason(QStringLiteral("Season change"));
        }
        return request.ToJson();
    };
    switch (controlType) {
    case CTRL_TYPE_IO: {
        stCTRL_IO_OBJECT band;
        // Assigning the common record into the command record copies only the common part; the
        // command fields set next belong to the kind.
        band = common;
        band.ControlCommandID = 7;
        // Only the command ID travels; the command name is set to prove it is left out.
        band.ControlCommand = QStringLiteral("Never sent");
        band.IOMask = 3;
        band.IOState = true;
        AlterIOControlBandObject request(nullptr, isUpdate);
        request.SetIOControlObject(band);
        return finish(request);
    }
    case CTRL_TYPE_CONFIG: {
        stCTRL_CONF_OBJECT band;
        band = common;
        band.ControlCommandID = 8;
        band.CommandData = QStringLiteral("SET INTERVAL 60");
        AlterConfigControlBandObject request(nullptr, isUpdate);
        request.SetConfigControlObject(band);
        return finish(request);
    }
    case CTRL_TYPE_TIME: {
        stCTRL_TIME_OBJECT band;
        band = common;
        band.ControlCommandID = 9;
        band.IOMask = 5;
        band.IOState = false;
        band.Timestamp = QStringLiteral("06:30:00");
        AlterTimeControlBandObject request(nullptr, isUpdate);
        request.SetTimeControlObject(band);
        return finish(request);
    }
    case CTRL_TYPE_RF: {
        stCTRL_RF_OBJECT band;
        band = common;
        band.ControlCommandID = 10;
        band.CommandData = QStringLiteral("A1B2");
        AlterRFControlBandObject request(nullptr, isUpdate);
        request.SetRFControlObject(band);
        return finish(request);
    }
    default: {
        // The default branch covers control type 5 and any other number.
        stCTRL_SUNSYNCDEYE_OBJECT band;
        band = common;
        band.ControlCommandID = 11;
        band.CommandData = QStringLiteral("{\"mode\":\"grid\"}");
        AlterSunSynkDeyeControlBandObject request(nullptr, isUpdate);
        request.SetSunSynkControlObject(band);
        return finish(request);
    }
    }
}

QString BodyKey(int controlType)
{
    // Maps control types 1 to 5 onto the wrapper key. The array order must match the type
    // numbering used by bandBody_data, and only 1 to 5 give valid indexes; for example,
    // controlType 3 reads keys[2], "TimeControlObject".
    static const char* const keys[] = {"IOControlObject", "ConfigControlObject", "TimeControlObject",
                                       "RFControlObject", "SunSynkControlObject"};
    return QString::fromLatin1(keys[controlType - 1]);
}

// Mirrors the command values BodyOf sets, as they should appear in the body; names such as
// ControlCommand are absent because they must not be sent.
QJsonObject CommandOf(int controlType)
{
    switch (controlType) {
    case CTRL_TYPE_IO:
        return {{"ControlCommandID", 7}, {"IOMask", 3}, {"IOState", true}};
    case CTRL_TYPE_CONFIG:
        return {{"ControlCommandID", 8}, {"CommandData", "SET INTERVAL 60"}};
    case CTRL_TYPE_TIME:
        return {{"ControlCommandID", 9}, {"IOMask", 5}, {"IOState", false}, {"Timestamp", "06:30:00"}};
    case CTRL_TYPE_RF:
        return {{"ControlCommandID", 10}, {"CommandData", "A1B2"}};
    default:
        return {{"ControlCommandID", 11}, {"CommandData", "{\"mode\":\"grid\"}"}};
    }
}

// On create no server IDs appear; on edit, ControlScheduleID 31 and each schedule's own ID are
// added. For example, ExpectedSchedule(2, true) holds ScheduleTypeID 2, ControlScheduleID 31 and
// two daily entries with IDs 42 and 43.
QJsonObject ExpectedSchedule(int scheduleTypeID, bool isUpdate)
{
    QJsonObject item{{"ScheduleTypeID", scheduleTypeID}};
    if (isUpdate)
        item.insert("ControlScheduleID", 31);
    // Takes the schedule by value, so each call returns its own object, with the ID added only for
    // edits.
    auto withId = [isUpdate](QJsonObject schedule, const char* key, int id) {
        if (isUpdate)
            schedule.insert(key, id);
        return schedule;
    };
    switch (scheduleTypeID) {
    case 1:
        item.insert("OnceOffSchedules",
                    QJsonArray{withId({{"Timestamp", "2026-12-24 08:00"}, {"IsEnabled", true}},
                                      "OnceOffScheduleID", 41)});
        break;
    case 2:
        item.insert("DailySchedules",
                    QJsonArray{withId({{"TimeOfDay", "06:30"}, {"IsEnabled", false}}, "DailyScheduleID", 42),
                               withId({{"TimeOfDay", "18:45"}, {"IsEnabled", true}}, "DailyScheduleID", 43)});
        break;
    case 3:
        item.insert("WeeklySchedules",
                    QJsonArray{withId({{"Day", 1}, {"TimeOfDay", "08:30"}, {"IsEnabled", true}},
                                      "WeeklyScheduleID", 44)});
        break;
    // Type 4 and other unknown types keep just the type ID and, on edit, the item ID.
    default:
        break;
    }
    return item;
}

// Builds the expected common JSON of a band. Name, gateway and target are always present,
// ControlBandID only on edit, and the trigger type ID (1 none, 2 notification, 3 schedule) comes
// with just that trigger's list, plus a header for targets 2 and 4.
QJsonObject ExpectedCommon(int trigger, int target, bool isUpdate)
{
    QJsonObject common{
        {"ControlBand", "Pump 1 on at dawn"}, {"GatewayID", "17"}, {"ControlTargetID", target}};
    if (isUpdate)
        common.insert("ControlBandID", 12);
    switch (trigger) {
    case NoTrigger:
        common.insert("TriggerTypeID", 1);
        break;
    case Notifications:
        common.insert("TriggerTypeID", 2);
        // Notification triggers travel as their band IDs only; the name, location, counts, method
        // and flag set in Band stay out.
        common.insert("NotificationTriggers", QJsonArray{QJsonObject{{"NotificationBandID", 21}},
                                                         QJsonObject{{"NotificationBandID", 22}}});
        break;
    case NoNotifications:
        common.insert("TriggerTypeID", 2);
        common.insert("NotificationTriggers", QJsonArray());
        break;
    case OnceOff:
        common.insert("TriggerTypeID", 3);
        common.insert("ScheduleTriggers", QJsonArray{ExpectedSchedule(1, isUpdate)});
        break;
    case Daily:
        common.insert("TriggerTypeID", 3);
        common.insert("ScheduleTriggers", QJsonArray{ExpectedSchedule(2, isUpdate)});
        break;
    case Weekly:
        common.insert("TriggerTypeID", 3);
        common.insert("ScheduleTriggers",
                      QJsonArray{ExpectedSchedule(3, isUpdate), ExpectedSchedule(2, isUpdate)});
        break;
    default:
        common.insert("TriggerTypeID", 3);
        common.insert("ScheduleTriggers", QJsonArray{ExpectedSchedule(4, isUpdate)});
        break;
    }
    // Targets 1 and 3 get no header; target 2 sends the peripheral ID and target 4 the device ID.
    if (target == CTRL_TARGET_PERIPHERAL)
        common.insert("PeripheralHeader", QJsonObject{{"PeripheralID", 3}});
    if (target == CTRL_TARGET_WSN_DEVICE)
        common.insert("WSNHeader", QJsonObject{{"DeviceID", "17"}});
    return common;
}

// Every key of a JSON value, nested keys as paths, so that a stray ID key shows wherever it is.
void CollectKeys(const QJsonValue& value, const QString& path, QStringList* keys)
{
    // Recurses into arrays without adding a key of its own, so keys of objects inside lists, such
    // as schedule entries, are collected too; only key names are appended.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys->append(it.key());
            CollectKeys(it.value(), path + QLatin1Char('/') + it.key(), keys);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            CollectKeys(element, path, keys);
    }
}

// Both records are serialized with the same flag, so a difference in any travelling field,
// including the list contents that travel, makes the two JSON objects differ.
bool SameCommon(const stCTRL_OBJECT& a, const stCTRL_OBJECT& b)
{
    // The body holds every field that travels; the remaining ones are compared here.
    return ControlBandObject::CommonJsonObject(a, true) == ControlBandObject::CommonJsonObject(b, true) &&
           a.TriggerType == b.TriggerType && a.OrganisationID == b.OrganisationID &&
           a.Organisation == b.Organisation && a.GatewayName == b.GatewayName &&
           a.ControlTarget == b.ControlTarget && a.ControlTypeID == b.ControlTypeID &&
           a.ControlType == b.ControlType && a.Peripheral == b.Peripheral && a.Name == b.Name &&
           a.NotificationTriggers.size() == b.NotificationTriggers.size() &&
           a.ScheduleTriggers.size() == b.ScheduleTriggers.size();
}

} // namespace

class TestControlRequests : public QObject
{
    Q_OBJECT

private slots:
    // Checks that assigning a plain band into a command record replaces the common part yet keeps
    // the command fields, and that copying back out to stCTRL_OBJECT keeps the common part.
    void commandRecordsCarryTheCommonPart()
    {
        const stCTRL_OBJECT common = Band(Weekly, CTRL_TARGET_PERIPHERAL);
        stCTRL_TIME_OBJECT time;
        time.IOMask = 6;
        time.Timestamp = QStringLiteral("07:00:00");
        // Assigning after IOMask and Timestamp are set shows that the assignment leaves them as
        // they were.
        time = common;
        QVERIFY(SameCommon(time, common));
        QCOMPARE(time.ScheduleTriggers.at(0).WeeklySchedules.at(0).TimeOfDay, QStringLiteral("08:30"));
        QCOMPARE(time.IOMask, 6); // the command fields stay
        QCOMPARE(time.Timestamp, QStringLiteral("07:00:00"));

        const stCTRL_OBJECT copiedOut = time;
        QVERIFY(SameCommon(copiedOut, common));

        // A copy owns its lists.
        stCTRL_TIME_OBJECT copy = time;
        // Writing through the copy's nested list must not reach time; the checks below compare
        // time against its earlier values.
        copy.ScheduleTriggers[0].WeeklySchedules[0].TimeOfDay = QStringLiteral("09:00");
        copy.NotificationTriggers.removeFirst();
        QCOMPARE(time.ScheduleTriggers.at(0).WeeklySchedules.at(0).TimeOfDay, QStringLiteral("08:30"));
        QCOMPARE(time.NotificationTriggers.size(), 2);
        QCOMPARE(copy.IOMask, 6);
    }

    // Builds one row per control type (5), trigger shape (7), target (4) and mode (2), 280 rows in
    // all, each named after its wrapper key.
    void bandBody_data()
    {
        QTest::addColumn<int>("controlType");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("isUpdate");

        // Indexed by the Trigger value, so this order must follow the enum.
        const char* triggers[] = {"no trigger", "notifications", "no notifications", "once-off",
                                  "daily",      "weekly",        "schedule type 4"};
        for (int controlType = 1; controlType <= 5; ++controlType) {
            for (int trigger = NoTrigger; trigger <= UnknownSchedule; ++trigger) {
                for (int target : {1, 2, 3, 4}) {
                    for (bool isUpdate : {false, true})
                        QTest::addRow("%s, %s, target %d, %s", qPrintable(BodyKey(controlType)),
                                      triggers[trigger], target, isUpdate ? "edit" : "create")
                            << controlType << trigger << target << isUpdate;
                }
            }
        }
    }

    void bandBody()
    {
        QFETCH(int, controlType);
        QFETCH(int, trigger);
        QFETCH(int, target);
        QFETCH(bool, isUpdate);

        const QString body = BodyOf(controlType, Band(trigger, target), isUpdate);
        QJsonObject band = ExpectedCommon(trigger, target, isUpdate);
        const QJsonObject command = CommandOf(controlType);
        // Command fields sit beside the common ones inside the wrapper object, so they are merged
        // into one expected inner object.
        for (auto it = command.begin(); it != command.end(); ++it)
            band.insert(it.key(), it.value());
        const QJsonObject expected{
            {BodyKey(controlType), band}, {"UserEmail", kEmail}, {"Reason", "Season change"}};
        // The whole parsed body must equal the expectation, so both a missing key and an extra key
        // fail.
        QCOMPARE(Parse(body), expected);

        // A create body names no server record anywhere.
        QStringList keys;
        CollectKeys(Parse(body), QString(), &keys);
        for (const char* idKey : {"ControlBandID", "ControlScheduleID", "OnceOffScheduleID",
                                  "DailyScheduleID", "WeeklyScheduleID"}) {
            // Edit bodies are already pinned by the exact comparison above; only creates must be
            // free of every ID key at any depth.
            if (!isUpdate)
                QVERIFY2(!keys.contains(idKey), idKey);
        }
        // Building the same body twice must give the same text, so the output depends on no call
        // order or leftover state.
        QCOMPARE(BodyOf(controlType, Band(trigger, target), isUpdate), body); // stable
    }

    // Expected text is compared byte for byte. Keys appear in sorted order at every level, which
    // is why Reason precedes the wrapper key in the time row and the type 5 row, and each text
    // ends with a newline.
    void exactBytes_data()
    {
        QTest::addColumn<int>("controlType");
        QTest::addColumn<QByteArray>("bytes");

        // An edit body, so ControlBandID 12 and the schedule IDs 31 and 44 appear; exactBytes has
        // removed the daily item of Band's weekly shape.
        QTest::newRow("IO, weekly, peripheral")
            << 1
            << QByteArray("{\n"
                          "    \"IOControlObject\": {\n"
                          "        \"ControlBand\": \"Pump 1 on at dawn\",\n"
                          "        \"ControlBandID\": 12,\n"
                          "        \"ControlCommandID\": 7,\n"
                          "        \"ControlTargetID\": 2,\n"
                          "        \"GatewayID\": \"17\",\n"
                          "        \"IOMask\": 3,\n"
                          "        \"IOState\": true,\n"
                          "        \"PeripheralHeader\": {\n"
                          "            \"PeripheralID\": 3\n"
                          "        },\n"
                          "        \"ScheduleTriggers\": [\n"
                          "            {\n"
                          "                \"ControlScheduleID\": 31,\n"
                          "                \"ScheduleTypeID\": 3,\n"
                          "                \"WeeklySchedules\": [\n"
                          "                    {\n"
                          "                        \"Day\": 1,\n"
                          "                        \"IsEnabled\": true,\n"
                          "                        \"TimeOfDay\": \"08:30\",\n"
                          "                        \"WeeklyScheduleID\": 44\n"
                          "                    }\n"
                          "                ]\n"
                          "            }\n"
                          "        ],\n"
                          "        \"TriggerTypeID\": 3\n"
                          "    },\n"
                          "    \"Reason\": \"\",\n"
                          "    \"UserEmail\": \"placeholder@kelvra.invalid\"\n"
                          "}\n");
        QTest::newRow("config, none, gateway")
            << 2
            << QByteArray("{\n"
                          "    \"ConfigControlObject\": {\n"
                          "        \"CommandData\": \"SET INTERVAL 60\",\n"
                          "        \"ControlBand\": \"Pump 1 on at dawn\",\n"
                          "        \"ControlBandID\": 12,\n"
                          "        \"ControlCommandID\": 8,\n"
                          "        \"ControlTargetID\": 1,\n"
                          "        \"GatewayID\": \"17\",\n"
                          "        \"TriggerTypeID\": 1\n"
                          "    },\n"
                          "    \"Reason\": \"\",\n"
                          "    \"UserEmail\": \"placeholder@kelvra.invalid\"\n"
                          "}\n");
        QTest::newRow("time, none, WSN device")
            << 3
            << QByteArray("{\n"
                          "    \"Reason\": \"\",\n"
                          "    \"TimeControlObject\": {\n"
                          "        \"ControlBand\": \"Pump 1 on at dawn\",\n"
                          "        \"ControlBandID\": 12,\n"
                          "        \"ControlCommandID\": 9,\n"
                          "        \"ControlTargetID\": 4,\n"
                          "        \"GatewayID\": \"17\",\n"
                          "        \"IOMask\": 5,\n"
                          "        \"IOState\": false,\n"
                          "        \"Timestamp\": \"06:30:00\",\n"
                          "        \"TriggerTypeID\": 1,\n"
                          "        \"WSNHeader\": {\n"
                          "            \"DeviceID\": \"17\"\n"
                          "        }\n"
                          "    },\n"
                          "    \"UserEmail\": \"placeholder@kelvra.invalid\"\n"
                          "}\n");
        QTest::newRow("RF, notifications, gateway")
            << 4
            << QByteArray("{\n"
                          "    \"RFControlObject\": {\n"
                          "        \"CommandData\": \"A1B2\",\n"
                          "        \"ControlBand\": \"Pump 1 on at dawn\",\n"
                          "        \"ControlBandID\": 12,\n"
                          "        \"ControlCommandID\": 10,\n"
                          "        \"ControlTargetID\": 1,\n"
                          "        \"GatewayID\": \"17\",\n"
                          "        \"NotificationTriggers\": [\n"
                          "            {\n"
                          "                \"NotificationBandID\": 21\n"
                          "            },\n"
                          "            {\n"
                          "                \"NotificationBandID\": 22\n"
                          "            }\n"
                          "        ],\n"
                          "        \"TriggerTypeID\": 2\n"
                          "    },\n"
                          "    \"Reason\": \"\",\n"
                          "    \"UserEmail\": \"placeholder@kelvra.invalid\"\n"
                          "}\n");
        QTest::newRow("inverter, none, gateway")
            << 5
            << QByteArray("{\n"
                          "    \"Reason\": \"\",\n"
                          "    \"SunSynkControlObject\": {\n"
                          "        \"CommandData\": \"{\\\"mode\\\":\\\"grid\\\"}\",\n"
                          "        \"ControlBand\": \"Pump 1 on at dawn\",\n"
                          "        \"ControlBandID\": 12,\n"
                          "        \"ControlCommandID\": 11,\n"
                          "        \"ControlTargetID\": 1,\n"
                          "        \"GatewayID\": \"17\",\n"
                          "        \"TriggerTypeID\": 1\n"
                          "    },\n"
                          "    \"UserEmail\": \"placeholder@kelvra.invalid\"\n"
                          "}\n");
    }

    void exactBytes()
    {
        QFETCH(int, controlType);
        QFETCH(QByteArray, bytes);
        // Picks each row's shape: type 1 is weekly on target 2, type 4 notifications on target 1,
        // type 3 no trigger on target 4, and types 2 and 5 no trigger on target 1, matching the
        // row names.
        const int trigger = controlType == 1 ? Weekly : controlType == 4 ? Notifications : NoTrigger;
        const int target = controlType == 1 ? 2 : controlType == 3 ? 4 : 1;
        stCTRL_OBJECT band = Band(trigger, target);
        // Drops the trailing daily item so the weekly row holds a single schedule item.
        if (trigger == Weekly)
            band.ScheduleTriggers.removeLast();
        // Email and reason never set: the placeholder and an empty reason go out.
        QCOMPARE(BodyOf(controlType, band, true, false).toUtf8(), bytes);
    }

    // A request given a common record and then a command record must serialize the command
    // record's common part, not the earlier one.
    void commonPartFollowsTheLastRecordSet()
    {
        AlterIOControlBandObject request(nullptr, false);
        stCTRL_OBJECT other = Band(NoTrigger, 1);
        other.ControlBand = QStringLiteral("Stale");
        // The stale name is set first, so any trace of it in the output shows.
        request.SetControlObject(other);
        stCTRL_IO_OBJECT io;
        io = Band(NoTrigger, 1);
        request.SetIOControlObject(io);
        QCOMPARE(request.ControlObject().ControlBand, QStringLiteral("Pump 1 on at dawn"));
        QCOMPARE(Parse(request.ToJson()).value("IOControlObject").toObject().value("ControlBand").toString(),
                 QStringLiteral("Pump 1 on at dawn"));
        // Constructed with false, the request gives the create form of the common JSON, with no
        // ControlBandID.
        QCOMPARE(request.CommonJsonObject(), ExpectedCommon(NoTrigger, 1, false));
    }

    // Before any setter, the delete body still sends ID 0, the placeholder email and an empty
    // Reason.
    void deleteBody()
    {
        DeleteControlBandObject request;
        QCOMPARE(Parse(request.ToJson()),
                 (QJsonObject{{"ControlBandID", 0}, {"UserEmail", kPlaceholder}, {"Reason", ""}}));
        request.SetControlBandID(12);
        request.SetUserEmail(kEmail);
        request.SetReason(QStringLiteral("Pump removed"));
        QCOMPARE(Parse(request.ToJson()),
                 (QJsonObject{{"ControlBandID", 12}, {"UserEmail", kEmail}, {"Reason", "Pump removed"}}));
    }

    // Unlike the delete body, an empty reason leaves Reason out here, and the ID list keeps
    // duplicates in the order they were added.
    void enableDisableBody_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonObject>("expected");

        QTest::newRow("nothing added, no reason")
            << QList<int>{} << QString()
            << QJsonObject{{"ControlBandIDs", QJsonArray()}, {"UserEmail", kEmail}};
        QTest::newRow("repeats kept in order")
            << QList<int>{5, 9, 5} << QStringLiteral("Holiday")
            << QJsonObject{
                   {"ControlBandIDs", QJsonArray{5, 9, 5}}, {"UserEmail", kEmail}, {"Reason", "Holiday"}};
    }

    void enableDisableBody()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QString, reason);
        EnableDisableControlBandObject request;
        request.SetUserEmail(kEmail);
        for (int id : ids)
            request.AddControlBandID(id);
        request.SetReason(reason);
        // QTEST compares against the "expected" column of the current row.
        QTEST(Parse(request.ToJson()), "expected");
    }

    // Look-up bodies send only the IDs they need, with 0 before any setter; SetTargetAndType takes
    // the target first, then the type.
    void lookUpBodies()
    {
        GetControlBandDetailsObject details;
        QCOMPARE(Parse(details.ToJson()), (QJsonObject{{"ControlBandID", 0}}));
        details.SetControlBandID(12);
        QCOMPARE(Parse(details.ToJson()), (QJsonObject{{"ControlBandID", 12}}));

        GetControlCommandsObject commands;
        QCOMPARE(Parse(commands.ToJson()), (QJsonObject{{"ControlTargetID", 0}, {"ControlTypeID", 0}}));
        commands.SetTargetAndType(2, 5);
        QCOMPARE(Parse(commands.ToJson()), (QJsonObject{{"ControlTargetID", 2}, {"ControlTypeID", 5}}));
    }
};

// Runs the slots with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestControlRequests)
#include "tst_controlrequests.moc"
