/*
 * Tests the control band editor window against a fake API server. Each test opens the window in
 * create or update mode, then drives its combo boxes, schedule tree and notification tables by
 * object name, as a user would. It checks two things: the message boxes the window raised, each
 * answered from a queue of DialogAnswer values, and the JSON bodies the server recorded. init()
 * installs a canned reply for every lookup, list, create and edit path, so a test only overrides
 * the paths it cares about. Held replies let a test decide when, and in what order, answers reach
 * the window.
 */
#include "DialogAnswerer.h"
#include "FakeApiServer.h"
#include "TestSupport.h"
#include "control/AlterControlBandsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Passed to the window as the user; createBodies expects it back as "UserEmail" in every saved
// body.
const QString kEmail = QStringLiteral("admin@example.com");
// Text of the first save check. Several tests expect it whenever a required field has no real
// choice, including a device the loaded band names but the list lacks.
const QString kRequired = QStringLiteral("Please fill in all the required fields indicated with *");
// The five path and key tables below are all indexed by kind - 1, and one index picks the same
// kind in each. Their orders must stay aligned: kind 3, for example, gives /CreateTimeControlBand,
// /EditTimeControlBand, /GetTimeControlBandDetails, TimeControlBandDetails and TimeControlObject.
const char* const kCreatePaths[] = {"/CreateIOControlBand", "/CreateConfigControlBand",
                                    "/CreateTimeControlBand", "/CreateRFControlBand",
                                    "/SunSynkControl/CreateSunSynkControlBandDetails"};
// init answers each of these with a success envelope whose Info is {"Status": 0}, the same reply
// as the create paths.
const char* const kEditPaths[] = {"/EditIOControlBand", "/EditConfigControlBand", "/EditTimeControlBand",
                                  "/EditRFControlBand", "/SunSynkControl/EditSunSynkControlBandDetails"};
// Requested only when the window opens in update mode; newBandAsksForNoDetails checks that none of
// them is hit for a new band.
const char* const kDetailPaths[] = {"/GetIOControlBandDetails", "/GetConfControlBandDetails",
                                    "/GetTimeControlBandDetails", "/GetRFControlBandDetails",
                                    "/SunSynkControl/GetSunSynkControlBandDetails"};
// The key under which Details() wraps the band inside the reply's Info. The config entry is
// spelled "Conf…" like its details path, unlike the "Config" body key.
const char* const kDetailsKeys[] = {"IOControlBandDetails", "ConfControlBandDetails",
                                    "TimeControlBandDetails", "RFControlBandDetails",
                                    "SunSynkControlBandDetails"};
// The key a saved band sits under in a create or edit body. createBodies_data also uses it to name
// its rows.
const char* const kBodyKeys[] = {"IOControlObject", "ConfigControlObject", "TimeControlObject",
                                 "RFControlObject", "SunSynkControlObject"};
// The four lookups an update must see answered before it asks for details.
// detailsWaitForEveryLookup indexes this array with its order column, so the order of entries is
// part of that test's data.
const char* const kLookups[] = {"/GetOrganisations", "/GetControlTargets", "/GetControlTriggers",
                                "/GetControlTypes"};

// Builds the [{idKey: id, nameKey: name}, …] shape that most list replies in init use. For
// example, Pairs("OrganisationID", "Name", {{4, "Dunes"}}) gives [{"OrganisationID": 4, "Name":
// "Dunes"}]; an empty list gives an empty array.
QJsonArray Pairs(const char* idKey, const char* nameKey, const QList<QPair<int, QString>>& rows)
{
    QJsonArray array;
    for (const auto& row : rows)
        array.append(QJsonObject{{idKey, row.first}, {nameKey, row.second}});
    return array;
}

// One row of the /GetNotifications reply. Only the ID, title and site vary; the remaining fields
// are fixed so the template table gets complete rows. The site decides what the organisation
// filter in linkedNotifications keeps.
QJsonObject Notification(int id, const QString& title, const QString& site)
{
    return {{"NotificationBandID", id},
            {"Notification", title},
            {"Message", "m"},
            {"Organisation", site},
            {"Hysteresis", 5},
            {"Ignore", 10},
            {"MaxNotifications", 3},
            {"NotificationType", "Email"},
            {"FirstNotificationTime", "t"},
            {"IsEnabled", true}};
}

// The target each kind is built for in the create cases, so every target is walked.
int TargetOf(int kind)
{
    // Indexed by kind - 1 with no bounds check, so kind must be 1 to 5. Kind 1 maps to 2
    // (Peripheral), kinds 2 and 5 to 4 (WSN Device), and kinds 3 and 4 to 1 (Gateway). Each target
    // ID served by /GetControlTargets is therefore used at least once.
    static const int targets[] = {2, 4, 1, 1, 4};
    return targets[kind - 1];
}

// Trigger choices on the test side. Their values 0 to 4 index the trigger arrays in FillNewBand
// and createBodies_data. The last three all become the server's Schedule trigger, ID 3, and differ
// only in schedule type.
enum Trigger
{
    NoTrigger,
    Notifications,
    OnceOff,
    Daily,
    Weekly
};

} // namespace

// The fixture keeps one fake server for the whole run, and a new answerer and window for each
// test. Each test slot that has a _data slot runs once per data row.
class TestAlterControlBandsWindow : public QObject
{
    Q_OBJECT

    FakeApiServer server;
    // Created in init and reset in cleanup only after the window is deleted, so its
    // unexpected-dialog count covers the window's whole life.
    std::unique_ptr<DialogAnswerer> answerer;
    // Replaced by every Open and reset in cleanup. backAndSuccessCloseMeet releases it so the
    // window can delete itself.
    std::unique_ptr<AlterControlBandsWindow> editor;

    // Finds a child of the current window by object name through Child; Open must have run first.
    template <typename T> T* W(const char* name) { return Child<T>(editor.get(), name); }

    // With isUpdate the window loads band controlBandID of type controlTypeID; without it, the
    // same arguments give a blank create form. The token is always "jwt-1".
    void Open(bool isUpdate, int controlBandID = 0, int controlTypeID = 1)
    {
        editor = std::make_unique<AlterControlBandsWindow>(nullptr, kEmail, isUpdate, controlBandID,
                                                           controlTypeID, QStringLiteral("jwt-1"));
        editor->show();
    }

    // Chooses the row showing `text` as a user would.
    void Choose(const char* comboName, const QString& text)
    {
        // Combos fill from asynchronous replies, so this polls until the entry exists and fails
        // with the combo name and text if it never appears.
        QComboBox* combo = W<QComboBox>(comboName);
        QTRY_VERIFY2(combo->findText(text) >= 0, qPrintable(QString::fromLatin1(comboName) + ": " + text));
        const int index = combo->findText(text);
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the window's reaction has to be triggered by emitting it here.
        emit combo->activated(index);
    }

    void Click(const char* buttonName) { W<QAbstractButton>(buttonName)->click(); }

    // The expected counts equal the rows init serves (5 types, 2 sites, 3 targets, 3 triggers), so
    // passing means all four lookups have been applied.
    void WaitForLookups()
    {
        QTRY_COMPARE(W<QComboBox>("cbControlType")->count(), 5);
        QTRY_COMPARE(W<QComboBox>("cbControlSite")->count(), 2);
        QTRY_COMPARE(W<QComboBox>("cbControlTarget")->count(), 3);
        QTRY_COMPARE(W<QComboBox>("cbControlTrigger")->count(), 3);
    }

    void SelectTemplateRows(const QList<int>& ids)
    {
        // Matches each ID against column 0 and selects the whole row. IDs with no row are skipped
        // silently. Rows are selected in the order the IDs are given.
        QTableView* table = W<QTableView>("tbControlNotificationsTemplate");
        // The template table fills from /GetNotifications, which arrives asynchronously.
        QTRY_VERIFY(table->model()->rowCount() > 0);
        // Clears first so rows picked by an earlier call are not added again.
        table->clearSelection();
        for (int id : ids) {
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                if (table->model()->index(row, 0).data().toInt() == id)
                    table->selectionModel()->select(table->model()->index(row, 1),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    }

    void ClickTreeRow(QTreeWidgetItem* item, int column = 0)
    {
        // Emits itemClicked directly instead of simulating a mouse press, so the item need not be
        // visible or laid out.
        QTreeWidget* tree = W<QTreeWidget>("twControlScheduleLayout");
        emit tree->itemClicked(item, column);
    }

    // Adds schedules of one type with the schedule editors.
    void AddSchedule(int trigger, const QTime& time = QTime(8, 30),
                     const QStringList& days = {"chbWeeklyMonday"})
    {
        // The default branch handles Weekly and any other value. Each weekly check box is set to
        // whether its object name is in days, so an empty list leaves every day unchecked.
        switch (trigger) {
        case OnceOff:
            Choose("cbControlScheduleType", "Once-off");
            // Only the time varies between calls. createBodies expects this value back as a
            // minute-precision Timestamp string.
            W<QDateTimeEdit>("deOnceOffScheduleTimestamp")->setDateTime(QDateTime(QDate(2026, 12, 24), time));
            break;
        case Daily:
            Choose("cbControlScheduleType", "Daily");
            W<QTimeEdit>("teDailyScheduleTime")->setTime(time);
            break;
        default:
            Choose("cbControlScheduleType", "Weekly");
            W<QTimeEdit>("teWeeklyScheduleTime")->setTime(time);
            for (QCheckBox* box : editor->findChildren<QCheckBox*>(QRegularExpression("^chbWeekly")))
                box->setChecked(days.contains(box->objectName()));
            break;
        }
        // The same button adds a new schedule and, during an edit, shows "Update" and rewrites the
        // edited row.
        Click("btnControlScheduleCreate");
    }

    // Fills a new band of `kind` with `trigger` through the form.
    void FillNewBand(int kind, int trigger)
    {
        // The order of choices matters. The command list is requested only once both target and
        // type are set, as lateDeviceListAfterTargetChangeIsDropped shows, so the type is chosen
        // before the command. The device list depends on the site and the target, so both come
        // before the device.
        WaitForLookups();
        W<QLineEdit>("edtControlTitle")->setText("Pump 1 on");
        // Indexed by Trigger; the three schedule values share the "Schedule" entry.
        static const char* const triggers[] = {"None", "Notification", "Schedule", "Schedule", "Schedule"};
        Choose("cbControlTrigger", triggers[trigger]);
        Choose("cbControlSite", "Dunes");
        // Indexed by target ID, not by kind. IDs 0 and 3 never occur, so their entries are empty.
        static const char* const targets[] = {"", "Gateway", "Peripheral", "", "WSN Device"};
        Choose("cbControlTarget", targets[TargetOf(kind)]);
        static const char* const types[] = {"IO", "Config", "Time", "RF", "SunSynk/Deye"};
        Choose("cbControlType", types[kind - 1]);
        Choose("cbControlCommand", "SET OUTPUT");
        // A WSN-device target lists the one sensor; gateway and peripheral targets list gateways,
        // of which Gateway 18 is chosen.
        Choose("cbControlDevice", TargetOf(kind) == 4 ? "Tank sensor" : "Gateway 18");
        // Only the Peripheral target, ID 2, needs a peripheral.
        if (TargetOf(kind) == 2)
            Choose("cbControlPeripheral", "Relay 4");
        // These values reappear in createBodies' expected band, for example IOMask 3 with IOState
        // true for kind 1, and IOMask 5, IOState false and "06:30:15" for kind 3.
        switch (kind) {
        case 1:
            W<QSpinBox>("sbIOCommandMask")->setValue(3);
            W<QRadioButton>("rbIOCommandOn")->setChecked(true);
            break;
        case 2:
            W<QLineEdit>("edtConfigCommandData")->setText("INTERVAL=60");
            break;
        case 3:
            W<QTimeEdit>("teTimeControlTime")->setTime(QTime(6, 30, 15));
            W<QSpinBox>("sbTimeCommandMask")->setValue(5);
            W<QRadioButton>("rbTimeCommandOff")->setChecked(true);
            break;
        case 4:
            W<QLineEdit>("edtRFCommandData")->setText("A1B2");
            break;
        default:
            W<QLineEdit>("edtSunSynkDeyeCommandData")->setText("{\"WorkMode\":1}");
            break;
        }
        if (trigger == Notifications) {
            // Selected 32 first, and createBodies expects NotificationTriggers in that same order,
            // 32 then 31.
            SelectTemplateRows({32, 31});
            Click("btnControlNotifAdd");
        } else if (trigger != NoTrigger) {
            // The schedule editors need the three schedule types loaded before a schedule can be
            // added.
            QTRY_COMPARE(W<QComboBox>("cbControlScheduleType")->count(), 3);
            AddSchedule(trigger);
        }
    }

    // Saves with a reason; the body sent, or an empty object when nothing went out.
    QJsonObject SaveAndTakeBody(const QString& path)
    {
        // The window shows a confirmation asking for a reason and then a success box. The two
        // answers are queued in that order.
        answerer->enqueue(DialogAnswer::reason("New pump"));
        answerer->enqueue(DialogAnswer::accept());
        Click("btnControlCreate");
        // Returns an empty object when no request reached the path in time, so callers can verify
        // or compare the result.
        if (!server.waitForCount(path, 1))
            return QJsonObject();
        return server.requests(path).first().json();
    }

    QJsonObject Details(int kind, int trigger, int target)
    {
        // Kind, trigger and target vary; every other value is fixed. ControlCommandID 8 "SET
        // RELAY" is not among the template commands, which lets loadsEachKind show that the loaded
        // command is kept without fetching the list. IOState is false only for kind 3. The weekly
        // entries carry IDs 701 and 702 and an unreadable "late" time, so tests can see both
        // survive an edit unchanged.
        QJsonObject details{{"ControlBandID", 12},
                            {"ControlBand", "Loaded band"},
                            {"TriggerTypeID", trigger},
                            {"OrganisationID", 4},
                            {"Organisation", "Dunes"},
                            {"GatewayID", "GW-18"},
                            {"GatewayName", "Gateway 18"},
                            {"ControlTargetID", target},
                            {"ControlTypeID", kind},
                            {"ControlCommandID", 8},
                            {"ControlCommand", "SET RELAY"},
                            {"IOMask", 4},
                            {"IOState", kind != 3},
                            {"Timestamp", "07:45:30"},
                            {"CommandData", "data"},
                            {"PeripheralHeader", QJsonObject{{"PeripheralID", 4}, {"Peripheral", "Relay 4"}}},
                            {"WSNHeader", QJsonObject{{"DeviceID", "WSN-3"}, {"Name", "Tank sensor"}}},
                            {"NotificationTriggers", QJsonArray{QJsonObject{{"NotificationBandID", 31},
                                                                            {"Title", "Tank high"},
                                                                            {"Organisation", "Dunes"},
                                                                            {"Hysteresis", 5},
                                                                            {"Ignore", 10},
                                                                            {"NotificationType", "Email"},
                                                                            {"IsEnabled", true}}}},
                            {"ScheduleTriggers",
                             QJsonArray{QJsonObject{
                                 {"ScheduleTypeID", 3},
                                 {"ControlScheduleID", 77},
                                 {"WeeklySchedules", QJsonArray{QJsonObject{{"Day", 2},
                                                                            {"TimeOfDay", "08:30:00"},
                                                                            {"IsEnabled", true},
                                                                            {"WeeklyScheduleID", 701}},
                                                                QJsonObject{{"Day", 6},
                                                                            {"TimeOfDay", "late"},
                                                                            {"IsEnabled", false},
                                                                            {"WeeklyScheduleID", 702}}}}}}}};
        // Wrapped under the kind's details key, the form the details reply carries in its Info.
        return {{kDetailsKeys[kind - 1], details}};
    }

private slots:
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        QVERIFY(server.start());
    }

    void init()
    {
        // Every test starts from a cleared server and gets the default replies below. Tests
        // override a path with setResponse or queue replies with enqueueResponse.
        server.clear();
        server.useForEndpoints();
        // Site 4 is "Dunes", used by most tests. The parentheses in the second site's name let
        // linkedNotifications check that the filter matches literally.
        server.setResponse(
            "/GetOrganisations",
            FakeResponse::envelope(true, "",
                                   Pairs("OrganisationID", "Name", {{4, "Dunes"}, {1, "Harbour (Pty)"}})));
        // There is no target ID 3, matching the gap in FillNewBand's target names.
        server.setResponse(
            "/GetControlTargets",
            FakeResponse::envelope(true, "",
                                   Pairs("ControlTargetID", "ControlTarget",
                                         {{1, "Gateway"}, {2, "Peripheral"}, {4, "WSN Device"}})));
        // Trigger IDs 1 to 3 sit at rows 0 to 2, so loadsEachKind expects the loaded trigger at
        // index trigger - 1.
        server.setResponse(
            "/GetControlTriggers",
            FakeResponse::envelope(
                true, "",
                Pairs("TriggerTypeID", "TriggerType", {{1, "None"}, {2, "Notification"}, {3, "Schedule"}})));
        // Type IDs 1 to 5 sit at rows kind - 1, the same index the path tables use.
        server.setResponse(
            "/GetControlTypes",
            FakeResponse::envelope(
                true, "",
                Pairs("ControlTypeID", "ControlType",
                      {{1, "IO"}, {2, "Config"}, {3, "Time"}, {4, "RF"}, {5, "SunSynk/Deye"}})));
        // These schedule type IDs are the ScheduleTypeID values the saved bodies carry: once-off
        // 1, daily 2, weekly 3.
        server.setResponse("/GetControlScheduleTypes",
                           FakeResponse::envelope(true, "",
                                                  Pairs("ScheduleTypeID", "ScheduleType",
                                                        {{1, "Once-off"}, {2, "Daily"}, {3, "Weekly"}})));
        // Notifications 31 and 32 belong to Dunes and 33 to the second site, so filtering on that
        // site leaves exactly one template row.
        server.setResponse(
            "/GetNotifications",
            FakeResponse::envelope(true, "",
                                   QJsonArray{Notification(31, "Tank high", "Dunes"),
                                              Notification(32, "Tank low", "Dunes"),
                                              Notification(33, "Door open", "Harbour (Pty)")}));
        // Command 7 "SET OUTPUT" is the setting command new bands use. Command 9 "Read status" is
        // the one that, in commandChecks, lets IO and RF bands save without an action or data.
        server.setResponse("/GetTemplateCommands",
                           FakeResponse::envelope(true, "",
                                                  Pairs("ControlCommandID", "ControlCommand",
                                                        {{7, "SET OUTPUT"}, {9, "Read status"}})));
        server.setResponse(
            "/GetControlGatewaysInOrganisation",
            FakeResponse::envelope(true, "",
                                   QJsonArray{QJsonObject{{"DeviceID", "GW-17"}, {"Name", "Gateway 17"}},
                                              QJsonObject{{"DeviceID", "GW-18"}, {"Name", "Gateway 18"}}}));
        // The only WSN device names GW-17 as its own gateway. createBodies expects GW-17 as
        // GatewayID for target 4 even though no gateway is chosen there.
        server.setResponse("/GetControlDevicesInOrganisation",
                           FakeResponse::envelope(true, "",
                                                  QJsonArray{QJsonObject{{"DeviceID", "WSN-3"},
                                                                         {"Name", "Tank sensor"},
                                                                         {"GatewayID", "GW-17"}}}));
        server.setResponse(
            "/GetControlPeripherals",
            FakeResponse::envelope(
                true, "", Pairs("ControlPeripheralID", "Peripheral", {{3, "Relay 3"}, {4, "Relay 4"}})));
        // Every create and edit path answers success with an inner Status of 0.
        for (int kind = 1; kind <= 5; ++kind) {
            server.setResponse(kCreatePaths[kind - 1],
                               FakeResponse::envelope(true, "", QJsonObject{{"Status", 0}}));
            server.setResponse(kEditPaths[kind - 1],
                               FakeResponse::envelope(true, "", QJsonObject{{"Status", 0}}));
        }
        answerer = std::make_unique<DialogAnswerer>();
    }

    void cleanup()
    {
        // Frees held replies so no request is left waiting while the window is destroyed.
        server.releaseAll();
        editor.reset();
        // Runs pending deleteLater calls, so the window is gone before the answerer's counts are
        // read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The check is skipped when the answerer does not exist.
        if (answerer)
            QVERIFY2(answerer->unexpectedCount() == 0, qPrintable(answerer->problems().join('\n')));
        answerer.reset();
    }

    void detailsWaitForEveryLookup_data()
    {
        // Each list gives the indexes into kLookups in the order their held replies are released.
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("in order") << QList<int>{0, 1, 2, 3};
        QTest::newRow("sites last") << QList<int>{3, 2, 1, 0};
        QTest::newRow("types second") << QList<int>{1, 3, 0, 2};
    }

    void detailsWaitForEveryLookup()
    {
        QFETCH(QList<int>, order);
        for (const char* path : kLookups) {
            // The first reply on each lookup is held, so the test controls when each one lands.
            // Its array is empty.
            FakeResponse held = FakeResponse::envelope(true, "", QJsonArray());
            held.hold = true;
            server.enqueueResponse(path, held);
        }
        // Raw JSON carrying only Status and Info, with no Message key, for band 12 of kind 3.
        server.setResponse(
            kDetailPaths[2],
            FakeResponse::raw(
                200, QJsonDocument(QJsonObject{{"Status", true}, {"Info", Details(3, 1, 1)}}).toJson()));
        Open(true, 12, 3);
        // Each look-up by its own path: the device list that the previous row's details asked for may
        // still reach the server now.
        for (const char* path : kLookups)
            QVERIFY(server.waitForCount(path, 1));
        // The details request must not go out before the last of the four lookups has answered,
        // whatever order they arrive in; each pass checks this before releasing the next.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(server.count(kDetailPaths[2]), 0);
            QVERIFY(server.releaseNext(kLookups[order.at(i)]));
            QTest::qWait(50);
        }
        // After the last release, exactly one details request goes out, with the body
        // {"ControlBandID": 12}. The 100 ms wait then shows that no second request follows.
        QVERIFY(server.waitForCount(kDetailPaths[2], 1));
        QCOMPARE(server.requests(kDetailPaths[2]).first().json(), (QJsonObject{{"ControlBandID", 12}}));
        QTest::qWait(100);
        QCOMPARE(server.count(kDetailPaths[2]), 1);
    }

    void aFailedLookupStopsTheLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("text");
        // A refused envelope shows the server's message followed by "\r\n"; a 404 shows the
        // window's own words instead.
        QTest::newRow("sites refused") << "/GetOrganisations" << true << "No sites for you.\r\n";
        QTest::newRow("types not found")
            << "/GetControlTypes" << false << "Status: The request returned not found.";
    }

    void aFailedLookupStopsTheLoad()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        server.setResponse(path, refused ? FakeResponse::envelope(false, "No sites for you.", QJsonValue())
                                         : FakeResponse::raw(404, ""));
        // Answers the critical box. Without the queued accept the answerer would count it as
        // unexpected.
        answerer->enqueue(DialogAnswer::accept());
        Open(true, 12, 1);
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).icon, int(QMessageBox::Critical));
        QTEST(answerer->seen().at(0).text, "text");
        QTest::qWait(200);
        // After the failed lookup, the kind 1 details are never requested.
        QCOMPARE(server.count(kDetailPaths[0]), 0);
    }

    void newBandAsksForNoDetails()
    {
        // In create mode no details path is requested, the save button reads Create, no type is
        // chosen, device and trigger panels stay disabled, and the site combo refuses typed
        // entries.
        Open(false);
        WaitForLookups();
        QTest::qWait(100);
        for (const char* path : kDetailPaths)
            QCOMPARE(server.count(path), 0);
        QCOMPARE(W<QPushButton>("btnControlCreate")->text(), QStringLiteral("Create"));
        QCOMPARE(W<QComboBox>("cbControlType")->currentIndex(), -1);
        QVERIFY(!W<QComboBox>("cbControlDevice")->isEnabled());
        QVERIFY(!W<QStackedWidget>("swTriggerInfo")->isEnabled());
        QCOMPARE(W<QComboBox>("cbControlSite")->insertPolicy(), QComboBox::NoInsert);
    }

    void loadsEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("target");
        // page is the index in swCommandInfo, which does not follow kind order: IO 0, time 1,
        // config 2, RF 3, kind 5 4.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("device");

        QTest::newRow("IO, notifications, peripheral") << 1 << 2 << 2 << 0 << "Gateway 18";
        QTest::newRow("config, none, WSN device") << 2 << 1 << 4 << 2 << "Tank sensor";
        QTest::newRow("time, weekly, gateway") << 3 << 3 << 1 << 1 << "Gateway 18";
        QTest::newRow("RF, none, gateway") << 4 << 1 << 1 << 3 << "Gateway 18";
        QTest::newRow("inverter, schedule, WSN device") << 5 << 3 << 4 << 4 << "Tank sensor";
    }

    void loadsEachKind()
    {
        QFETCH(int, kind);
        QFETCH(int, trigger);
        QFETCH(int, target);
        QFETCH(int, page);
        QFETCH(QString, device);
        // Only the detail path of this row's kind answers with the band; the others keep no reply.
        server.setResponse(kDetailPaths[kind - 1],
                           FakeResponse::envelope(true, "", Details(kind, trigger, target)));
        Open(true, 12, kind);
        QTRY_COMPARE(W<QLineEdit>("edtControlTitle")->text(), QStringLiteral("Loaded band"));
        QCOMPARE(W<QPushButton>("btnControlCreate")->text(), QStringLiteral("Update"));

        QComboBox* triggerCombo = W<QComboBox>("cbControlTrigger");
        QCOMPARE(triggerCombo->currentIndex(), trigger - 1);
        // A loaded band's trigger, target, type and command are locked, while its command fields
        // stay editable.
        QVERIFY(!triggerCombo->isEnabled());
        QVERIFY(!W<QComboBox>("cbControlTarget")->isEnabled());
        QVERIFY(!W<QComboBox>("cbControlType")->isEnabled());
        QCOMPARE(W<QComboBox>("cbControlType")->currentIndex(), kind - 1);
        QCOMPARE(W<QComboBox>("cbControlSite")->currentText(), QStringLiteral("Dunes"));
        QCOMPARE(W<QComboBox>("cbControlCommand")->currentText(), QStringLiteral("SET RELAY"));
        QVERIFY(!W<QComboBox>("cbControlCommand")->isEnabled());
        QCOMPARE(W<QStackedWidget>("swCommandInfo")->currentIndex(), page);
        QVERIFY(W<QStackedWidget>("swCommandInfo")->isEnabled());
        // The device is chosen only after the device list arrives, so this polls; target 4 shows
        // the sensor and the others show Gateway 18.
        QTRY_COMPARE(W<QComboBox>("cbControlDevice")->currentText(), device);
        if (target == 2)
            QTRY_COMPARE(W<QComboBox>("cbControlPeripheral")->currentText(), QStringLiteral("Relay 4"));
        // The peripheral combo is enabled only for target 2.
        QCOMPARE(W<QComboBox>("cbControlPeripheral")->isEnabled(), target == 2);

        // Details sets IOMask 4 and IOState to kind != 3, so the IO band shows On and the time
        // band shows Off with the loaded time.
        switch (kind) {
        case 1:
            QCOMPARE(W<QSpinBox>("sbIOCommandMask")->value(), 4);
            QVERIFY(W<QRadioButton>("rbIOCommandOn")->isChecked());
            QVERIFY(!W<QRadioButton>("rbIOCommandOff")->isChecked());
            break;
        case 3:
            QCOMPARE(W<QSpinBox>("sbTimeCommandMask")->value(), 4);
            QVERIFY(W<QRadioButton>("rbTimeCommandOff")->isChecked());
            QCOMPARE(W<QTimeEdit>("teTimeControlTime")->time(), QTime(7, 45, 30));
            break;
        case 2:
            QCOMPARE(W<QLineEdit>("edtConfigCommandData")->text(), QStringLiteral("data"));
            break;
        case 4:
            QCOMPARE(W<QLineEdit>("edtRFCommandData")->text(), QStringLiteral("data"));
            break;
        default:
            QCOMPARE(W<QLineEdit>("edtSunSynkDeyeCommandData")->text(), QStringLiteral("data"));
            break;
        }

        QTableView* linked = W<QTableView>("tbControlNotifications");
        QTreeWidget* tree = W<QTreeWidget>("twControlScheduleLayout");
        // A notification trigger shows the one loaded row with its ID column hidden, and still
        // fetches the template list once.
        if (trigger == 2) {
            QCOMPARE(linked->model()->rowCount(), 1);
            QCOMPARE(linked->model()->index(0, 1).data().toString(), QStringLiteral("Tank high"));
            QVERIFY(linked->isColumnHidden(0));
            QTRY_VERIFY(server.count("/GetNotifications") == 1);
        } else {
            QCOMPARE(linked->model()->rowCount(), 0);
        }
        // Day 2 shows as Monday and day 6 as Friday. Column 3 holds the time and column 5 the
        // enabled flag. A loaded time of "08:30:00" is shown as "08:30".
        if (trigger == 3) {
            QCOMPARE(tree->topLevelItemCount(), 1);
            const QTreeWidgetItem* weekly = tree->topLevelItem(0);
            QCOMPARE(weekly->text(0), QStringLiteral("Weekly"));
            QCOMPARE(weekly->childCount(), 2);
            QCOMPARE(weekly->child(0)->text(0), QStringLiteral("Monday 08:30"));
            QCOMPARE(weekly->child(0)->text(3), QStringLiteral("08:30"));
            // A time the client cannot read is shown and kept as the server sent it.
            QCOMPARE(weekly->child(1)->text(0), QStringLiteral("Friday late"));
            QCOMPARE(weekly->child(1)->text(3), QStringLiteral("late"));
            QCOMPARE(weekly->child(1)->text(5), QStringLiteral("0"));
            QTRY_VERIFY(server.count("/GetControlScheduleTypes") == 1);
        } else {
            QCOMPARE(tree->topLevelItemCount(), 0);
        }
        // The trigger panel is disabled only for trigger 1, None.
        QVERIFY(W<QStackedWidget>("swTriggerInfo")->isEnabled() == (trigger != 1));
        // An edited band's command is not fetched again.
        QCOMPARE(server.count("/GetTemplateCommands"), 0);
    }

    void saveChecksInOrder()
    {
        // Each expect call below pins the next save check, so together they fix the order:
        // required fields, the peripheral, a typed site, schedules present, each schedule type
        // filled, the action, notifications, and finally the confirmation.
        Open(false);
        WaitForLookups();
        // Queues an accept and records the dialog count before clicking, so it waits for exactly
        // one new dialog and checks its text and icon.
        auto expect = [&](const QString& text, int icon = QMessageBox::Information) {
            answerer->enqueue(DialogAnswer::accept());
            const int before = answerer->seen().size();
            Click("btnControlCreate");
            QVERIFY(answerer->waitForDialogs(before + 1));
            QCOMPARE(answerer->seen().last().text, text);
            QCOMPARE(answerer->seen().last().icon, icon);
        };
        expect(kRequired);
        W<QLineEdit>("edtControlTitle")->setText("Lights");
        Choose("cbControlTrigger", "Schedule");
        Choose("cbControlSite", "Dunes");
        Choose("cbControlTarget", "Peripheral");
        Choose("cbControlType", "IO");
        Choose("cbControlCommand", "SET OUTPUT");
        Choose("cbControlDevice", "Gateway 17");
        expect(kRequired); // the peripheral of target 2
        Choose("cbControlPeripheral", "Relay 3");
        // Typed text that names no entry is no choice.
        W<QComboBox>("cbControlSite")->setEditText("Nowhere");
        // Typed text fails the required check like an empty site.
        expect(kRequired);
        Choose("cbControlSite", "Dunes");
        // The site's lists come again and ask for a new choice.
        QVERIFY(server.waitForCount("/GetControlGatewaysInOrganisation", 2));
        QVERIFY(server.waitForCount("/GetControlPeripherals", 2));
        QTRY_COMPARE(W<QComboBox>("cbControlDevice")->currentIndex(), -1);
        QTRY_COMPARE(W<QComboBox>("cbControlPeripheral")->currentIndex(), -1);
        Choose("cbControlDevice", "Gateway 17");
        Choose("cbControlPeripheral", "Relay 3");

        // All fields are filled, but the Schedule trigger has no schedules yet.
        expect(QStringLiteral("Please add schedules."));
        QTRY_COMPARE(W<QComboBox>("cbControlScheduleType")->count(), 3);
        AddSchedule(Daily);
        // A type row whose schedules are all gone.
        QTreeWidget* tree = W<QTreeWidget>("twControlScheduleLayout");
        // Deleting the only daily entry leaves an empty Daily type row in the tree.
        ClickTreeRow(tree->topLevelItem(0)->child(0));
        Click("btnControlScheduleDelete");
        expect(QStringLiteral("Please ensure that each schedule type has schedules listed."));
        AddSchedule(Daily);

        // IO with SET OUTPUT needs On or Off, and no radio is checked yet.
        expect(QStringLiteral("Please select an action."));
        Choose("cbControlTrigger", "Notification");
        // The action is still missing, yet the notification check is reported, so trigger checks
        // come before the action check.
        expect(QStringLiteral("Please select notifications to trigger this control command."));
        SelectTemplateRows({31});
        Click("btnControlNotifAdd");
        W<QRadioButton>("rbIOCommandOff")->setChecked(true);

        // The confirmation comes last; cancelling it sends nothing.
        answerer->enqueue(DialogAnswer::cancel());
        const int before = answerer->seen().size();
        Click("btnControlCreate");
        QVERIFY(answerer->waitForDialogs(before + 1));
        QCOMPARE(answerer->seen().last().text,
                 QStringLiteral("Are you sure you want to create Lights control?\r\nReason:"));
        QTest::qWait(100);
        QCOMPARE(server.count("/CreateIOControlBand"), 0);
    }

    void commandChecks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");

        // A non-empty message is the expected dialog text; an empty one means the save must go
        // through with command 9.
        QTest::newRow("IO, setting command needs an action") << 1 << "SET OUTPUT"
                                                             << "Please select an action.";
        QTest::newRow("IO, other command saves") << 1 << "Read status"
                                                 << "";
        QTest::newRow("time always needs an action") << 3 << "Read status"
                                                     << "Please select an action.";
        QTest::newRow("config data") << 2 << "SET OUTPUT"
                                     << "Please add config command data.";
        QTest::newRow("RF data") << 4 << "SET OUTPUT"
                                 << "Please add RF command data.";
        QTest::newRow("RF without SET saves empty") << 4 << "Read status"
                                                    << "";
        QTest::newRow("inverter data") << 5 << "SET OUTPUT"
                                       << "Please add SunSynk/Deye command data.";
    }

    void commandChecks()
    {
        QFETCH(int, kind);
        QFETCH(QString, command);
        QFETCH(QString, message);
        Open(false);
        FillNewBand(kind, NoTrigger);
        Choose("cbControlCommand", command);
        // An auto-exclusive radio cannot be unchecked by setChecked(false), so exclusivity is
        // dropped first and every action radio is cleared.
        for (const char* radio : {"rbIOCommandOn", "rbIOCommandOff", "rbTimeCommandOn", "rbTimeCommandOff"}) {
            W<QRadioButton>(radio)->setAutoExclusive(false);
            W<QRadioButton>(radio)->setChecked(false);
        }
        for (const char* edit : {"edtConfigCommandData", "edtRFCommandData", "edtSunSynkDeyeCommandData"})
            W<QLineEdit>(edit)->clear();
        if (message.isEmpty()) {
            // A body saved with "Read status" carries command 9. In the rows that save, IO sends
            // IOState false with no radio checked, and RF sends an empty CommandData.
            const QJsonObject body = SaveAndTakeBody(kCreatePaths[kind - 1]);
            QVERIFY(!body.isEmpty());
            const QJsonObject band = body.value(kBodyKeys[kind - 1]).toObject();
            QCOMPARE(band.value("ControlCommandID"), QJsonValue(9));
            if (kind == 1)
                QCOMPARE(band.value("IOState"), QJsonValue(false));
            else
                QCOMPARE(band.value("CommandData"), QJsonValue(""));
            return;
        }
        // The check fails before the confirmation, so this accept answers the only dialog.
        answerer->enqueue(DialogAnswer::accept());
        Click("btnControlCreate");
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text, message);
    }

    void createBodies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("trigger");
        const char* triggers[] = {"none", "notifications", "once-off", "daily", "weekly"};
        // Gives 25 rows, every kind with every trigger.
        for (int kind = 1; kind <= 5; ++kind) {
            for (int trigger = NoTrigger; trigger <= Weekly; ++trigger)
                QTest::addRow("%s, %s", kBodyKeys[kind - 1], triggers[trigger]) << kind << trigger;
        }
    }

    void createBodies()
    {
        QFETCH(int, kind);
        QFETCH(int, trigger);
        Open(false);
        FillNewBand(kind, trigger);
        const QJsonObject body = SaveAndTakeBody(kCreatePaths[kind - 1]);

        const int target = TargetOf(kind);
        // The test's five triggers become the server's trigger IDs: none 1, notifications 2, any
        // schedule 3.
        QJsonObject band{{"ControlBand", "Pump 1 on"},
                         {"TriggerTypeID", trigger == NoTrigger       ? 1
                                           : trigger == Notifications ? 2
                                                                      : 3},
                         {"ControlTargetID", target},
                         {"ControlCommandID", 7}};
        // GatewayID comes from the chosen gateway, or for a WSN device from that device's own
        // gateway.
        band.insert("GatewayID", target == 4 ? "GW-17" : "GW-18"); // a WSN device's own gateway
        if (target == 2)
            band.insert("PeripheralHeader", QJsonObject{{"PeripheralID", 4}});
        if (target == 4)
            band.insert("WSNHeader", QJsonObject{{"DeviceID", "WSN-3"}});
        switch (trigger) {
        case Notifications:
            // Listed in selection order, 32 then 31, not in ID order.
            band.insert("NotificationTriggers", QJsonArray{QJsonObject{{"NotificationBandID", 32}},
                                                           QJsonObject{{"NotificationBandID", 31}}});
            break;
        case OnceOff:
            band.insert("ScheduleTriggers",
                        QJsonArray{QJsonObject{
                            {"ScheduleTypeID", 1},
                            {"OnceOffSchedules", QJsonArray{QJsonObject{{"Timestamp", "2026-12-24 08:30"},
                                                                        {"IsEnabled", true}}}}}});
            break;
        case Daily:
            band.insert(
                "ScheduleTriggers",
                QJsonArray{QJsonObject{{"ScheduleTypeID", 2},
                                       {"DailySchedules", QJsonArray{QJsonObject{{"TimeOfDay", "08:30"},
                                                                                 {"IsEnabled", true}}}}}});
            break;
        case Weekly:
            band.insert(
                "ScheduleTriggers",
                QJsonArray{QJsonObject{
                    {"ScheduleTypeID", 3},
                    {"WeeklySchedules",
                     QJsonArray{QJsonObject{{"Day", 2}, {"TimeOfDay", "08:30"}, {"IsEnabled", true}}}}}});
            break;
        default:
            break;
        }
        // Kind 3 carries its mask and On/Off in IOMask and IOState, like IO, plus its Timestamp.
        switch (kind) {
        case 1:
            band.insert("IOMask", 3);
            band.insert("IOState", true);
            break;
        case 2:
            band.insert("CommandData", "INTERVAL=60");
            break;
        case 3:
            band.insert("IOMask", 5);
            band.insert("IOState", false);
            band.insert("Timestamp", "06:30:15");
            break;
        case 4:
            band.insert("CommandData", "A1B2");
            break;
        default:
            band.insert("CommandData", "{\"WorkMode\":1}");
            break;
        }
        // Whole-object equality, so a missing or extra key in the band or around it fails.
        QCOMPARE(body,
                 (QJsonObject{{kBodyKeys[kind - 1], band}, {"UserEmail", kEmail}, {"Reason", "New pump"}}));
        // The create request goes out without a JWT header.
        QVERIFY(!server.requests(kCreatePaths[kind - 1]).first().hasHeader("JWT"));
        // Dialog 0 is the confirmation and dialog 1 the success box.
        QVERIFY(answerer->waitForDialogs(2));
        QCOMPARE(answerer->seen().at(1).text, QStringLiteral("Control band created successfully."));
    }

    void editKeepsLoadedScheduleIds()
    {
        // A loaded kind 3 band with a weekly schedule, ID 77, holding entries 701 and 702.
        server.setResponse(kDetailPaths[2], FakeResponse::envelope(true, "", Details(3, 3, 1)));
        Open(true, 12, 3);
        QTRY_COMPARE(W<QTreeWidget>("twControlScheduleLayout")->topLevelItemCount(), 1);
        QTRY_COMPARE(W<QComboBox>("cbControlDevice")->currentText(), QStringLiteral("Gateway 18"));
        QTRY_COMPARE(W<QComboBox>("cbControlScheduleType")->count(), 3);
        // One new daily schedule and one new weekly Sunday schedule are added to the loaded band.
        AddSchedule(Daily, QTime(21, 0));
        AddSchedule(Weekly, QTime(9, 15), {"chbWeeklySunday"});

        const QJsonObject body = SaveAndTakeBody("/EditTimeControlBand");
        const QJsonObject band = body.value("TimeControlObject").toObject();
        QCOMPARE(band.value("ControlBandID"), QJsonValue(12));
        // The loaded command and time are sent back unchanged.
        QCOMPARE(band.value("ControlCommandID"), QJsonValue(8));
        QCOMPARE(band.value("Timestamp"), QJsonValue("07:45:30"));
        // Loaded entries keep their IDs and values, including "late" and the disabled flag. The
        // new Sunday entry, day 1, joins the loaded weekly type with ID 0. The new daily type
        // follows as a second trigger whose schedule IDs are 0.
        const QJsonArray expected{
            QJsonObject{
                {"ScheduleTypeID", 3},
                {"ControlScheduleID", 77},
                {"WeeklySchedules",
                 QJsonArray{
                     QJsonObject{
                         {"Day", 2}, {"TimeOfDay", "08:30"}, {"IsEnabled", true}, {"WeeklyScheduleID", 701}},
                     QJsonObject{
                         {"Day", 6}, {"TimeOfDay", "late"}, {"IsEnabled", false}, {"WeeklyScheduleID", 702}},
                     QJsonObject{
                         {"Day", 1}, {"TimeOfDay", "09:15"}, {"IsEnabled", true}, {"WeeklyScheduleID", 0}}}}},
            QJsonObject{{"ScheduleTypeID", 2},
                        {"ControlScheduleID", 0},
                        {"DailySchedules",
                         QJsonArray{QJsonObject{
                             {"TimeOfDay", "21:00"}, {"IsEnabled", true}, {"DailyScheduleID", 0}}}}}};
        QCOMPARE(band.value("ScheduleTriggers").toArray(), expected);
        QVERIFY(answerer->waitForDialogs(2));
        QCOMPARE(answerer->seen().at(1).text, QStringLiteral("Control band updated successfully."));
    }

    void loadedDeviceMissingFromTheListIsNotChosen()
    {
        // The same kind 1 details, but naming a gateway that the gateway list does not contain.
        QJsonObject info = Details(1, 1, 1);
        QJsonObject details = info.value(kDetailsKeys[0]).toObject();
        details["GatewayID"] = "GW-99";
        info[kDetailsKeys[0]] = details;
        server.setResponse(kDetailPaths[0], FakeResponse::envelope(true, "", info));
        Open(true, 12, 1);
        QTRY_VERIFY(server.count("/GetControlGatewaysInOrganisation") == 1);
        // The list fills, but with no match the device stays unchosen, so saving reports the
        // required-fields text.
        QTRY_COMPARE(W<QComboBox>("cbControlDevice")->count(), 2);
        QCOMPARE(W<QComboBox>("cbControlDevice")->currentIndex(), -1);
        answerer->enqueue(DialogAnswer::accept());
        Click("btnControlCreate");
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text, kRequired);
    }

    void lateDeviceListAfterTargetChangeIsDropped()
    {
        Open(false);
        WaitForLookups();
        // Held device reply for the second site, whose OrganisationID is 1.
        FakeResponse late = FakeResponse::envelope(
            true, "",
            QJsonArray{QJsonObject{{"DeviceID", "WSN-3"}, {"Name", "Tank sensor"}, {"GatewayID", "GW-17"}}});
        late.hold = true;
        server.enqueueResponse("/GetControlDevicesInOrganisation", late);
        Choose("cbControlSite", "Harbour (Pty)");
        Choose("cbControlTarget", "WSN Device");
        QVERIFY(server.waitForCount("/GetControlDevicesInOrganisation", 1));
        QCOMPARE(server.requests("/GetControlDevicesInOrganisation").first().json(),
                 (QJsonObject{{"OrganisationID", 1}}));
        // Before any type is chosen no command list is asked for.
        QCOMPARE(server.count("/GetTemplateCommands"), 0);

        // Switching to Gateway loads the two gateways while the WSN reply is still held.
        Choose("cbControlTarget", "Gateway");
        QTRY_COMPARE(W<QComboBox>("cbControlDevice")->count(), 2);
        // The late WSN list is released after the target changed; the gateway list and its empty
        // choice must stay.
        QVERIFY(server.releaseNext("/GetControlDevicesInOrganisation"));
        QTest::qWait(200);
        QComboBox* devices = W<QComboBox>("cbControlDevice");
        QCOMPARE(devices->count(), 2);
        QCOMPARE(devices->itemText(0), QStringLiteral("Gateway 17"));
        QCOMPARE(devices->currentIndex(), -1);

        Choose("cbControlType", "RF");
        // The command list is asked for with the current target and type, here 1 and 4, and the RF
        // page, index 3, is shown.
        QVERIFY(server.waitForCount("/GetTemplateCommands", 1));
        QCOMPARE(server.requests("/GetTemplateCommands").first().json(),
                 (QJsonObject{{"ControlTargetID", 1}, {"ControlTypeID", 4}}));
        QCOMPARE(W<QStackedWidget>("swCommandInfo")->currentIndex(), 3);
    }

    void scheduleUpdateRewritesTheRowItsEditStarted()
    {
        Open(false);
        WaitForLookups();
        Choose("cbControlTrigger", "Schedule");
        QTRY_COMPARE(W<QComboBox>("cbControlScheduleType")->count(), 3);
        // Two daily entries, 06:00 and 07:00, under one Daily type row.
        AddSchedule(Daily, QTime(6, 0));
        AddSchedule(Daily, QTime(7, 0));
        QTreeWidget* tree = W<QTreeWidget>("twControlScheduleLayout");
        QTreeWidgetItem* daily = tree->topLevelItem(0);
        QCOMPARE(daily->childCount(), 2);

        ClickTreeRow(daily->child(0));
        Click("btnControlScheduleEdit");
        QCOMPARE(W<QPushButton>("btnControlScheduleCreate")->text(), QStringLiteral("Update"));
        QCOMPARE(W<QTimeEdit>("teDailyScheduleTime")->time(), QTime(6, 0));
        // Clicking another row during an edit does not move it; the update still rewrites row 0.
        ClickTreeRow(daily->child(1)); // a click while editing does not move the edit
        W<QTimeEdit>("teDailyScheduleTime")->setTime(QTime(6, 45));
        Click("btnControlScheduleCreate");
        // Daily rows show only the time in column 0, and the button returns to Add after the
        // update.
        QCOMPARE(daily->child(0)->text(0), QStringLiteral("06:45"));
        QCOMPARE(daily->child(1)->text(0), QStringLiteral("07:00"));
        QCOMPARE(W<QPushButton>("btnControlScheduleCreate")->text(), QStringLiteral("Add"));

        // Updating a row without changing its time meets the row itself.
        ClickTreeRow(daily->child(1));
        Click("btnControlScheduleEdit");
        answerer->enqueue(DialogAnswer::accept());
        Click("btnControlScheduleCreate");
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text,
                 QStringLiteral("The timestamp is allready assigned to the Daily schedule."));

        // Deleting the edited row ends the edit; a later Add makes a row of its own.
        ClickTreeRow(daily->child(1));
        Click("btnControlScheduleDelete");
        QCOMPARE(daily->childCount(), 1);
        QCOMPARE(W<QPushButton>("btnControlScheduleCreate")->text(), QStringLiteral("Add"));
        AddSchedule(Daily, QTime(8, 0));
        QCOMPARE(daily->childCount(), 2);
    }

    void weeklyRowsAndDuplicates()
    {
        Open(false);
        WaitForLookups();
        Choose("cbControlTrigger", "Schedule");
        QTRY_COMPARE(W<QComboBox>("cbControlScheduleType")->count(), 3);
        // One Add makes one row for each checked day. Column 4 holds the day number (Monday 2,
        // Friday 6) and column 3 the time.
        AddSchedule(Weekly, QTime(8, 30), {"chbWeeklyMonday", "chbWeeklyFriday"});
        QTreeWidgetItem* weekly = W<QTreeWidget>("twControlScheduleLayout")->topLevelItem(0);
        QCOMPARE(weekly->childCount(), 2);
        QCOMPARE(weekly->child(0)->text(0), QStringLiteral("Monday 08:30"));
        QCOMPARE(weekly->child(0)->text(4), QStringLiteral("2"));
        QCOMPARE(weekly->child(1)->text(0), QStringLiteral("Friday 08:30"));
        QCOMPARE(weekly->child(1)->text(4), QStringLiteral("6"));
        QCOMPARE(weekly->child(1)->text(3), QStringLiteral("08:30"));

        answerer->enqueue(DialogAnswer::accept());
        // A day and time already listed is refused. An Add with no day checked is refused too, and
        // the row count stays 2.
        AddSchedule(Weekly, QTime(8, 30), {"chbWeeklyFriday"});
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text,
                 QStringLiteral("The timestamp is allready assigned to the Weekly schedule."));
        answerer->enqueue(DialogAnswer::accept());
        AddSchedule(Weekly, QTime(8, 30), {});
        QVERIFY(answerer->waitForDialogs(2));
        QCOMPARE(answerer->seen().at(1).text, QStringLiteral("Choose a day for the schedule."));
        QCOMPARE(weekly->childCount(), 2);

        // Enable/Disable flips the mark.
        ClickTreeRow(weekly->child(0));
        // Column 5 is the enabled flag, which reads "0" after the toggle.
        Click("btnControlScheduleEnableDisable");
        QCOMPARE(weekly->child(0)->text(5), QStringLiteral("0"));
    }

    void linkedNotifications()
    {
        Open(false);
        WaitForLookups();
        Choose("cbControlTrigger", "Notification");
        // 31 and 33 are linked; the second site's name shows in row 1, column 2.
        SelectTemplateRows({31, 33});
        Click("btnControlNotifAdd");
        QTableView* linked = W<QTableView>("tbControlNotifications");
        QCOMPARE(linked->model()->rowCount(), 2);
        QCOMPARE(linked->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Notification"));
        QCOMPARE(linked->model()->index(1, 2).data().toString(), QStringLiteral("Harbour (Pty)"));

        answerer->enqueue(DialogAnswer::accept());
        // 32 is added before 31 is refused as a duplicate, leaving three rows: 31, 33, 32.
        SelectTemplateRows({32, 31});
        Click("btnControlNotifAdd");
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text,
                 QStringLiteral("The Tank high notification is allready added."));
        QCOMPARE(linked->model()->rowCount(), 3); // the band before the duplicate stays

        // A site name with pattern characters filters literally.
        // The combo's text signal, as a user's choice sends it.
        QMetaObject::invokeMethod(W<QComboBox>("cbControlNotifOrganisationFilter"), "activated",
                                  Q_ARG(QString, QStringLiteral("Harbour (Pty)")));
        QCOMPARE(W<QTableView>("tbControlNotificationsTemplate")->model()->rowCount(), 1);

        // Rows 2 and 0, 32 and 31, are removed together, leaving 33 as the only row.
        linked->selectionModel()->select(linked->model()->index(2, 1),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        linked->selectionModel()->select(linked->model()->index(0, 1),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Click("btnControlNotifRemove");
        QCOMPARE(linked->model()->rowCount(), 1);
        QCOMPARE(linked->model()->index(0, 0).data().toString(), QStringLiteral("33"));
    }

    void secondSaveWaitsForTheFirst()
    {
        // The first create is held and then refused with the title taken.
        FakeResponse held = FakeResponse::envelope(false, "Title taken.", QJsonValue());
        held.hold = true;
        server.enqueueResponse("/CreateRFControlBand", held);
        Open(false);
        FillNewBand(4, NoTrigger);
        // An empty reason still lets the confirmation through.
        answerer->enqueue(DialogAnswer::reason(""));
        Click("btnControlCreate");
        QVERIFY(server.waitForCount("/CreateRFControlBand", 1));
        // The save button stays disabled while a create is waiting for its reply.
        QVERIFY(!W<QPushButton>("btnControlCreate")->isEnabled());
        answerer->enqueue(DialogAnswer::accept());
        QVERIFY(server.releaseNext("/CreateRFControlBand"));
        QVERIFY(answerer->waitForDialogs(2));
        QCOMPARE(answerer->seen().at(1).text, QStringLiteral("Title taken."));
        QTRY_VERIFY(W<QPushButton>("btnControlCreate")->isEnabled()); // a refused save can be sent again

        QSignalSpy done(editor.get(), &AlterControlBandsWindow::GoToMainScreen);
        // The second save adds its confirmation and success box as dialogs 3 and 4, keeps the
        // button disabled after success, and emits GoToMainScreen once. The create path is hit
        // twice in all.
        QVERIFY(!SaveAndTakeBody("/CreateRFControlBand").isEmpty());
        QVERIFY(answerer->waitForDialogs(4));
        QVERIFY(!W<QPushButton>("btnControlCreate")->isEnabled());
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(server.count("/CreateRFControlBand"), 2);
    }

    void backAndSuccessCloseMeet()
    {
        Open(false);
        FillNewBand(1, NoTrigger);
        // The page is deleted on its done signal, as the list screen does.
        QPointer<AlterControlBandsWindow> page = editor.release();
        QSignalSpy done(page.data(), &AlterControlBandsWindow::GoToMainScreen);
        connect(page.data(), &AlterControlBandsWindow::GoToMainScreen, page.data(), &QObject::deleteLater);

        answerer->enqueue(DialogAnswer::reason("r"));
        // Back while the success box is still open: the page waits for the box and closes once. The poll
        // runs on every pass of the box's loop, so it finds the box before the answerer closes it.
        auto* poll = new QTimer(page.data());
        // The timer is a child of the page, so it dies with it. poll is captured by value and the
        // rest by reference.
        connect(poll, &QTimer::timeout, page.data(), [&, poll] {
            for (QMessageBox* box : page->findChildren<QMessageBox*>()) {
                if (box->isVisible() && box->icon() == QMessageBox::Information) {
                    poll->stop();
                    Child<QPushButton>(page.data(), "btnControlBack")->click();
                    return;
                }
            }
        });
        poll->start(0);
        answerer->enqueue(DialogAnswer::accept());
        // Dialog 0 is the reason prompt and dialog 1 the success box, during which the poll clicks
        // Back.
        Child<QPushButton>(page.data(), "btnControlCreate")->click();
        QVERIFY(answerer->waitForDialogs(2));
        QCOMPARE(answerer->seen().at(1).icon, int(QMessageBox::Information));
        // The page is deleted after both Back and success, and the done signal came only once.
        QTRY_VERIFY(page.isNull());
        QCOMPARE(done.count(), 1);
    }

    void backSendsNothing()
    {
        Open(false);
        QSignalSpy done(editor.get(), &AlterControlBandsWindow::GoToMainScreen);
        Click("btnControlBack");
        // Back disables the window at once.
        QVERIFY(!editor->isEnabled());
        // The page is done a moment later, never inside the click.
        QCOMPARE(done.count(), 0);
        // The done signal follows through the event loop. The extra 200 ms shows it comes only
        // once, and no create request was sent.
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(200);
        QCOMPARE(done.count(), 1);
        for (const char* path : kCreatePaths)
            QCOMPARE(server.count(path), 0);
    }
};

QTEST_MAIN(TestAlterControlBandsWindow)
#include "tst_altercontrolbandswindow.moc"
