/*
 * Tests GetControlBandDetailWorker against a local FakeApiServer. Each test sets a reply for the
 * path its control type selects, then lets Fetch send a detail request for band 12 and record
 * which of the worker's six signals fired and what it carried. Fetch folds that into one Outcome,
 * so a test compares a signal name, the common band part, a map of type-specific command fields
 * and a message. The server is started once in initTestCase and cleared in init before every test,
 * so each test sees only its own responses and requests.
 */
#include "FakeApiServer.h"
#include "control/GetControlBandDetailWorker.h"
#include "control/GetControlBandDetailsObject.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Indexed by controlType - 1, so type 1 asks "/GetIOControlBandDetails" and type 5 the last path.
// Index i here and in kDetailsKeys belong to the same type. Both hold exactly five entries, so
// only types 1 to 5 may reach Fetch, which is why unknownTypeSendsNothing builds its own worker
// instead.
const char* const kPaths[] = {"/GetIOControlBandDetails", "/GetConfControlBandDetails",
                              "/GetTimeControlBandDetails", "/GetRFControlBandDetails",
                              "/SunSynkControl/GetSunSynkControlBandDetails"};
// Keys under "Info" that hold each type's details; eachTypeReadsItsOwnDetails fills all five at
// once to show the worker reads only the key of its own type.
const char* const kDetailsKeys[] = {"IOControlBandDetails", "ConfControlBandDetails",
                                    "TimeControlBandDetails", "RFControlBandDetails",
                                    "SunSynkControlBandDetails"};

// The part of a band's details that every type shares. With TriggerTypeID 3 the schedule triggers
// are read, and with ControlTargetID 2 only the peripheral header is. Both a peripheral and a WSN
// header are present, so a test can see which one the target picks.
QJsonObject CommonDetails()
{
    return {{"ControlBandID", 12},
            {"ControlBand", "Pump 1 on at dawn"},
            {"TriggerTypeID", 3},
            {"TriggerType", "Schedule"},
            {"OrganisationID", 4},
            {"Organisation", "Dunes Pump Station"},
            {"GatewayID", "GW-17"},
            {"GatewayName", "Gateway 17"},
            {"ControlTargetID", 2},
            {"ControlTarget", "Peripheral"},
            {"ControlTypeID", 3},
            {"ControlType", "Time"},
            {"ScheduleTriggers",
             QJsonArray{QJsonObject{
                 {"ScheduleTypeID", 3},
                 {"Type", "Weekly"},
                 {"ControlScheduleID", 31},
                 {"WeeklySchedules",
                  QJsonArray{QJsonObject{
                      {"Day", 1}, {"TimeOfDay", "08:30"}, {"IsEnabled", true}, {"WeeklyScheduleID", 44}}}}}}},
            {"PeripheralHeader", QJsonObject{{"PeripheralID", 3}, {"Peripheral", "Relay 3"}}},
            {"WSNHeader", QJsonObject{{"DeviceID", "WSN-3"}, {"Name", "Tank sensor"}}}};
}

// What a reply gave: the signal's name, its common part and its command fields as one map.
struct Outcome
{
    // The ready signal's short name ("IO", "Conf", "Time", "RF", "SunSynkDeye") or a failure
    // label: "GetDetailsError", "more than one signal" or "wrong request". It stays empty when
    // nothing arrived within the wait, so any QTEST against an expected name fails.
    QString signal;
    // The record's common fields, filled by Take; left default-constructed for GetDetailsError.
    stCTRL_OBJECT band;
    // Fields that differ by type, keyed by field name, so one QVariantMap column can hold the
    // expected values for all five types.
    QVariantMap command;
    // The third argument of a ready signal, or the only argument of GetDetailsError.
    QString message;
};

// A ready signal's arguments are read by position: 0 is a bool that must be true, 1 the typed
// record, 2 the message. The QVERIFY comes last, so a false flag still leaves the outcome filled
// before it returns from this helper and marks the test failed.
template <typename Record> void Take(const QList<QVariant>& arguments, const char* name, Outcome* outcome)
{
    const Record record = arguments.at(1).value<Record>();
    outcome->signal = QString::fromLatin1(name);
    outcome->band = record;
    outcome->message = arguments.at(2).toString();
    outcome->command["ControlCommandID"] = record.ControlCommandID;
    outcome->command["ControlCommand"] = record.ControlCommand;
    QVERIFY(arguments.at(0).toBool());
}

} // namespace

// Every test slot shares the one server member, so per-test isolation depends on init clearing it.
class TestControlDetails : public QObject
{
    Q_OBJECT

    FakeApiServer server;

    // Sends one detail request of the type and answers it with `reply`.
    Outcome Fetch(int controlType, const QByteArray& reply)
    {
        // A raw 200 reply passes the body through unchanged, so malformed bodies such as "<html>"
        // reach the worker as they are.
        server.setResponse(kPaths[controlType - 1], FakeResponse::raw(200, reply));
        GetControlBandDetailWorker worker(nullptr, controlType);
        // All six spies exist before Send, so no emission can slip past. A worker of one type must
        // fire exactly one of them.
        QSignalSpy error(&worker, &GetControlBandDetailWorker::GetDetailsError);
        QSignalSpy io(&worker, &GetControlBandDetailWorker::IOControlBandDetailsReady);
        QSignalSpy conf(&worker, &GetControlBandDetailWorker::ConfControlBandDetailsReady);
        QSignalSpy time(&worker, &GetControlBandDetailWorker::TimeControlBandDetailsReady);
        QSignalSpy rf(&worker, &GetControlBandDetailWorker::RFControlBandDetailsReady);
        QSignalSpy inverter(&worker, &GetControlBandDetailWorker::SunSynkDeyeControlBandDetailsReady);
        // The body carries only ControlBandID 12; the check after the signals requires the server
        // to have received exactly that JSON.
        GetControlBandDetailsObject body;
        body.SetControlBandID(12);
        worker.Send(body);

        Outcome outcome;
        auto total = [&] {
            return error.count() + io.count() + conf.count() + time.count() + rf.count() + inverter.count();
        };
        // Wait at most 5 seconds for any signal. On timeout the outcome is returned empty.
        if (!QTest::qWaitFor([&] { return total() > 0; }, 5000))
            return outcome;
        QTest::qWait(20); // room for a second signal that must not come
        // Two signals, for example an error and a ready signal, or two ready signals, fail every
        // expectation through this label.
        if (total() != 1) {
            outcome.signal = QStringLiteral("more than one signal");
            return outcome;
        }
        // Exactly one spy holds one entry here. The final else can only be the inverter spy,
        // because total() counts just these six.
        if (error.count()) {
            outcome.signal = QStringLiteral("GetDetailsError");
            outcome.message = error.at(0).at(0).toString();
        } else if (io.count()) {
            Take<stCTRL_IO_OBJECT>(io.at(0), "IO", &outcome);
            // Take has already taken the common fields; the same argument is read again as its
            // concrete type for the fields only that type has.
            const auto record = io.at(0).at(1).value<stCTRL_IO_OBJECT>();
            outcome.command["IOMask"] = record.IOMask;
            outcome.command["IOState"] = record.IOState;
        } else if (conf.count()) {
            Take<stCTRL_CONF_OBJECT>(conf.at(0), "Conf", &outcome);
            outcome.command["CommandData"] = conf.at(0).at(1).value<stCTRL_CONF_OBJECT>().CommandData;
        } else if (time.count()) {
            Take<stCTRL_TIME_OBJECT>(time.at(0), "Time", &outcome);
            const auto record = time.at(0).at(1).value<stCTRL_TIME_OBJECT>();
            outcome.command["IOMask"] = record.IOMask;
            outcome.command["IOState"] = record.IOState;
            outcome.command["Timestamp"] = record.Timestamp;
        } else if (rf.count()) {
            Take<stCTRL_RF_OBJECT>(rf.at(0), "RF", &outcome);
            outcome.command["CommandData"] = rf.at(0).at(1).value<stCTRL_RF_OBJECT>().CommandData;
        } else {
            Take<stCTRL_SUNSYNCDEYE_OBJECT>(inverter.at(0), "SunSynkDeye", &outcome);
            outcome.command["CommandData"] =
                inverter.at(0).at(1).value<stCTRL_SUNSYNCDEYE_OBJECT>().CommandData;
        }
        // The request must have JSON exactly {"ControlBandID": 12} and no JWT header. Otherwise
        // the label overwrites whatever signal arrived, so the row fails even if parsing was
        // right.
        const RecordedRequest request = server.requests(kPaths[controlType - 1]).value(0);
        if (request.json() != QJsonObject{{"ControlBandID", 12}} || request.hasHeader("JWT"))
            outcome.signal = QStringLiteral("wrong request");
        return outcome;
    }

    // Wraps info in a success envelope whose Message is empty. The tests still expect the message
    // "Success", so on success the worker does not pass the server's Message through.
    static QByteArray Reply(const QJsonObject& info)
    {
        return QJsonDocument(QJsonObject{{"Status", true}, {"Message", ""}, {"Info", info}}).toJson();
    }

private slots:
    // The five record types are registered so the spies can hold them as QVariants and
    // value<Record>() can take them back out. Every test needs the server to have started.
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stCTRL_IO_OBJECT>();
        qRegisterMetaType<stCTRL_CONF_OBJECT>();
        qRegisterMetaType<stCTRL_TIME_OBJECT>();
        qRegisterMetaType<stCTRL_RF_OBJECT>();
        qRegisterMetaType<stCTRL_SUNSYNCDEYE_OBJECT>();
        QVERIFY(server.start());
    }

    // Clearing drops the previous test's responses, fallback and recorded requests, so
    // server.total() and requests() count only the current test.
    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    // In each row the command values carry the row's own type number, for example "Command 3" and
    // "data 3" for time. A worker that read another type's key would show up as a wrong number
    // rather than as a missing one.
    void eachTypeReadsItsOwnDetails_data()
    {
        QTest::addColumn<int>("controlType");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QVariantMap>("command");

        QTest::newRow("IO") << 1 << "IO"
                            << QVariantMap{{"ControlCommandID", 1},
                                           {"ControlCommand", "Command 1"},
                                           {"IOMask", 5},
                                           {"IOState", true}};
        QTest::newRow("config") << 2 << "Conf"
                                << QVariantMap{{"ControlCommandID", 2},
                                               {"ControlCommand", "Command 2"},
                                               {"CommandData", "data 2"}};
        QTest::newRow("time") << 3 << "Time"
                              << QVariantMap{{"ControlCommandID", 3},
                                             {"ControlCommand", "Command 3"},
                                             {"IOMask", 5},
                                             {"IOState", true},
                                             {"Timestamp", "06:30:00"}};
        QTest::newRow("RF") << 4 << "RF"
                            << QVariantMap{{"ControlCommandID", 4},
                                           {"ControlCommand", "Command 4"},
                                           {"CommandData", "data 4"}};
        QTest::newRow("inverter") << 5 << "SunSynkDeye"
                                  << QVariantMap{{"ControlCommandID", 5},
                                                 {"ControlCommand", "Command 5"},
                                                 {"CommandData", "data 5"}};
    }

    void eachTypeReadsItsOwnDetails()
    {
        QFETCH(int, controlType);
        // The reply holds the details of every kind, each with its own numbers: only the worker's own
        // type may be read.
        QJsonObject info;
        // Every kind gets the same common part but its own ControlBand, command id, command text
        // and data, all numbered by type. IOMask, IOState and Timestamp are the same for every
        // kind.
        for (int type = 1; type <= 5; ++type) {
            QJsonObject details = CommonDetails();
            details["ControlBand"] = QStringLiteral("Band of kind %1").arg(type);
            details["ControlCommandID"] = type;
            details["ControlCommand"] = QStringLiteral("Command %1").arg(type);
            details["IOMask"] = 5;
            details["IOState"] = true;
            details["Timestamp"] = "06:30:00";
            details["CommandData"] = QStringLiteral("data %1").arg(type);
            info[kDetailsKeys[type - 1]] = details;
        }
        const Outcome outcome = Fetch(controlType, Reply(info));
        QTEST(outcome.signal, "signal");
        QCOMPARE(outcome.message, QStringLiteral("Success"));
        QTEST(outcome.command, "command");

        const stCTRL_OBJECT& band = outcome.band;
        // ControlBand differs per kind, which shows that the common part also comes from the
        // worker's own key and not from another kind's.
        QCOMPARE(band.ControlBand, QStringLiteral("Band of kind %1").arg(controlType));
        QCOMPARE(band.ControlBandID, 12);
        QCOMPARE(band.TriggerTypeID, 3);
        QCOMPARE(band.TriggerType, QStringLiteral("Schedule"));
        QCOMPARE(band.OrganisationID, 4);
        QCOMPARE(band.Organisation, QStringLiteral("Dunes Pump Station"));
        QCOMPARE(band.GatewayID, QStringLiteral("GW-17"));
        QCOMPARE(band.GatewayName, QStringLiteral("Gateway 17"));
        QCOMPARE(band.ControlTargetID, 2);
        QCOMPARE(band.ControlTarget, QStringLiteral("Peripheral"));
        QCOMPARE(band.ControlTypeID, 3);
        QCOMPARE(band.ControlType, QStringLiteral("Time"));
        QCOMPARE(band.ScheduleTriggers.size(), 1);
        const stCTRL_SCHEDULE_TRIGGER_ITEM& weekly = band.ScheduleTriggers.at(0);
        QCOMPARE(weekly.ScheduleTypeID, 3);
        QCOMPARE(weekly.Type, QStringLiteral("Weekly"));
        QCOMPARE(weekly.ControlScheduleID, 31);
        QCOMPARE(weekly.WeeklySchedules.size(), 1);
        QCOMPARE(weekly.WeeklySchedules.at(0).Day, 1); // Sunday
        QCOMPARE(weekly.WeeklySchedules.at(0).TimeOfDay, QStringLiteral("08:30"));
        QCOMPARE(weekly.WeeklySchedules.at(0).IsEnabled, true);
        QCOMPARE(weekly.WeeklySchedules.at(0).WeeklyScheduleID, 44);
        // Target 2 reads the peripheral header alone.
        QCOMPARE(band.PeripheralID, 3);
        QCOMPARE(band.Peripheral, QStringLiteral("Relay 3"));
        QCOMPARE(band.DeviceID, QString());
        QCOMPARE(band.Name, QString());
        QVERIFY(band.NotificationTriggers.isEmpty());
    }

    // Values of the wrong JSON type are not converted. The string "5" gives IOMask 0, the string
    // "true" gives IOState false, and 7.5 gives ControlCommandID 0.
    void mistypedCommandFieldsReadAsDefaults()
    {
        QJsonObject details = CommonDetails();
        details["IOMask"] = "5";
        details["IOState"] = "true";
        details["ControlCommandID"] = 7.5;
        const Outcome outcome = Fetch(1, Reply({{"IOControlBandDetails", details}}));
        QCOMPARE(outcome.signal, QStringLiteral("IO"));
        QCOMPARE(outcome.command.value("IOMask").toInt(), 0);
        QCOMPARE(outcome.command.value("IOState").toBool(), false);
        QCOMPARE(outcome.command.value("ControlCommandID").toInt(), 0);
    }

    // Every element of ScheduleTriggers keeps its slot, so five elements give five items. The
    // plain number 5 becomes an item with ScheduleTypeID 0. Inside the daily item, the non-object
    // element becomes a default entry, so DailySchedules has 2 entries. Its WeeklySchedules is
    // ignored because type 2 reads only the daily list. Type 1 reads the once-off list.
    void schedules()
    {
        QJsonObject details = CommonDetails();
        const QJsonObject daily{
            {"ScheduleTypeID", 2},
            {"ControlScheduleID", 32},
            {"DailySchedules",
             QJsonArray{QJsonObject{{"TimeOfDay", "06:30"}, {"IsEnabled", true}, {"DailyScheduleID", 51}},
                        "not an object"}},
            {"WeeklySchedules", QJsonArray{QJsonObject{{"Day", 2}}}}};
        const QJsonObject onceOff{
            {"ScheduleTypeID", 1},
            {"OnceOffSchedules",
             QJsonArray{QJsonObject{
                 {"Timestamp", "2026-12-24 08:00"}, {"IsEnabled", false}, {"OnceOffScheduleID", 61}}}}};
        // A schedule type the client does not know keeps its place, with no schedules.
        const QJsonObject unknown{{"ScheduleTypeID", 7},
                                  {"ControlScheduleID", 33},
                                  {"DailySchedules", QJsonArray{QJsonObject{{"TimeOfDay", "07:00"}}}}};
        // The second daily trigger is a duplicate; it only moves the unknown and once-off items to
        // indexes 2 and 3.
        details["ScheduleTriggers"] = QJsonArray{daily, daily, unknown, onceOff, 5};
        const Outcome outcome = Fetch(3, Reply({{"TimeControlBandDetails", details}}));
        QCOMPARE(outcome.signal, QStringLiteral("Time"));

        const QList<stCTRL_SCHEDULE_TRIGGER_ITEM>& triggers = outcome.band.ScheduleTriggers;
        QCOMPARE(triggers.size(), 5);
        QCOMPARE(triggers.at(0).ScheduleTypeID, 2);
        QCOMPARE(triggers.at(0).DailySchedules.size(), 2);
        QCOMPARE(triggers.at(0).DailySchedules.at(0).TimeOfDay, QStringLiteral("06:30"));
        QCOMPARE(triggers.at(0).DailySchedules.at(0).DailyScheduleID, 51);
        QCOMPARE(triggers.at(0).DailySchedules.at(1).TimeOfDay, QString()); // an element of defaults
        QCOMPARE(triggers.at(0).DailySchedules.at(1).IsEnabled, false);
        QVERIFY(triggers.at(0).WeeklySchedules.isEmpty()); // only the item's own list is read
        QCOMPARE(triggers.at(2).ScheduleTypeID, 7);
        QCOMPARE(triggers.at(2).ControlScheduleID, 33);
        QVERIFY(triggers.at(2).OnceOffSchedules.isEmpty());
        QVERIFY(triggers.at(2).DailySchedules.isEmpty());
        QVERIFY(triggers.at(2).WeeklySchedules.isEmpty());
        QCOMPARE(triggers.at(3).OnceOffSchedules.size(), 1);
        QCOMPARE(triggers.at(3).OnceOffSchedules.at(0).Timestamp, QStringLiteral("2026-12-24 08:00"));
        QCOMPARE(triggers.at(3).OnceOffSchedules.at(0).OnceOffScheduleID, 61);
        QCOMPARE(triggers.at(4).ScheduleTypeID, 0);
    }

    // First pass, with trigger type 1 and target 4: neither notification nor schedule triggers are
    // read, the WSN header is read and the peripheral header is not. A number in GatewayID is read
    // as an empty string. Second pass, with trigger type 2 and target 1: the notification triggers
    // are read, and neither header is.
    void triggersAndTargetsReadOnlyWhatTheyName()
    {
        QJsonObject details = CommonDetails();
        const QJsonArray notifications{QJsonObject{{"NotificationBandID", 21},
                                                   {"Title", "Tank high"},
                                                   {"Organisation", "Dunes"},
                                                   {"Hysteresis", 5},
                                                   {"Ignore", 10},
                                                   {"NotificationType", "Email"},
                                                   {"IsEnabled", true}}};
        details["NotificationTriggers"] = notifications;
        details["TriggerTypeID"] = 1;
        details["ControlTargetID"] = 4;
        details["GatewayID"] = 17; // a number where the server should send text
        Outcome outcome = Fetch(2, Reply({{"ConfControlBandDetails", details}}));
        QCOMPARE(outcome.signal, QStringLiteral("Conf"));
        QVERIFY(outcome.band.NotificationTriggers.isEmpty());
        QVERIFY(outcome.band.ScheduleTriggers.isEmpty());
        QCOMPARE(outcome.band.GatewayID, QString());
        QCOMPARE(outcome.band.DeviceID, QStringLiteral("WSN-3"));
        QCOMPARE(outcome.band.Name, QStringLiteral("Tank sensor"));
        QCOMPARE(outcome.band.PeripheralID, 0);
        QCOMPARE(outcome.band.Peripheral, QString());

        // The same server is used again without clearing. setResponse replaces the reply, and the
        // request check still reads the first recorded request, which has the same body.
        details["TriggerTypeID"] = 2;
        details["ControlTargetID"] = 1;
        outcome = Fetch(2, Reply({{"ConfControlBandDetails", details}}));
        QCOMPARE(outcome.band.NotificationTriggers.size(), 1);
        const stCTRL_NOTIF_TRIGGER_ITEM& trigger = outcome.band.NotificationTriggers.at(0);
        QCOMPARE(trigger.NotificationBandID, 21);
        QCOMPARE(trigger.Title, QStringLiteral("Tank high"));
        QCOMPARE(trigger.Organisation, QStringLiteral("Dunes"));
        QCOMPARE(trigger.Hysteresis, 5);
        QCOMPARE(trigger.Ignore, 10);
        QCOMPARE(trigger.NotificationType, QStringLiteral("Email"));
        QCOMPARE(trigger.IsEnabled, true);
        QVERIFY(outcome.band.ScheduleTriggers.isEmpty());
        QCOMPARE(outcome.band.DeviceID, QString());
        QCOMPARE(outcome.band.PeripheralID, 0);
    }

    // Rows for the RF type. Status false, or a Status that is the text "true" rather than a bool,
    // gives GetDetailsError carrying the server's Message. A body that is not JSON gives a fixed
    // message. Status true with the details key missing, or not an object, still gives the RF
    // signal with "Success" and a default record.
    void failuresAndEmptyReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("message");

        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"No such band.","Info":{}})")
                                 << "GetDetailsError"
                                 << "No such band.";
        QTest::newRow("Status the text true")
            << QByteArray(R"({"Status":"true","Message":"odd","Info":{}})") << "GetDetailsError"
            << "odd";
        QTest::newRow("not JSON") << QByteArray("<html>") << "GetDetailsError"
                                  << "Unexpected reply from the server.";
        QTest::newRow("details missing") << QByteArray(R"({"Status":true,"Info":{}})") << "RF"
                                         << "Success";
        QTest::newRow("details not an object")
            << QByteArray(R"({"Status":true,"Info":{"RFControlBandDetails":[1]}})") << "RF"
            << "Success";
    }

    void failuresAndEmptyReplies()
    {
        QFETCH(QByteArray, reply);
        const Outcome outcome = Fetch(4, reply);
        QTEST(outcome.signal, "signal");
        QTEST(outcome.message, "message");
        // Only the empty-success rows reach the ready signal; their record must be all defaults,
        // for example ControlBandID 0.
        if (outcome.signal == "RF") {
            QCOMPARE(outcome.band.ControlBandID, 0);
            QCOMPARE(outcome.band.ControlBand, QString());
            QCOMPARE(outcome.command.value("CommandData").toString(), QString());
        }
    }

    // 0 and 6 lie just outside the known types 1 to 5.
    void unknownTypeSendsNothing_data()
    {
        QTest::addColumn<int>("controlType");
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
    }

    // The worker is built directly instead of through Fetch, because kPaths has no entry for these
    // types. The error comes through the base ManagementAPIWorker::WorkerError and not through
    // GetDetailsError. SendRequest is used here rather than Send.
    void unknownTypeSendsNothing()
    {
        QFETCH(int, controlType);
        // The fallback would answer any path with success, so a request that went out would get a
        // reply; server.total() of 0 at the end shows that none was sent.
        server.setFallback(FakeResponse::envelope(true, "", QJsonObject()));
        GetControlBandDetailWorker worker(nullptr, controlType);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QSignalSpy detailErrors(&worker, &GetControlBandDetailWorker::GetDetailsError);
        worker.SendRequest();
        QCOMPARE(errors.count(), 0); // reported once the caller is back in the event loop
        QVERIFY(errors.wait());
        QCOMPARE(
            errors.at(0).at(0).toString(),
            QStringLiteral("Control type %1 is unknown; its details cannot be requested.").arg(controlType));
        // After the first error has been seen, a further 50 ms of event processing checks that the
        // error is reported only once.
        QTest::qWait(50);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(detailErrors.count(), 0);
        QCOMPARE(server.total(), 0);
    }
};

// QTEST_MAIN supplies main and runs the private slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestControlDetails)
#include "tst_controldetails.moc"
