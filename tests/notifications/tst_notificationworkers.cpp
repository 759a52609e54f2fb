/*
 * Tests the notification API workers one at a time against FakeApiServer, with no window involved.
 * Each test loads a canned JSON reply, either for one endpoint or as the fallback for any path. It
 * builds a worker directly or by its name in WorkerTable, sends, waits for its single result
 * signal and compares the decoded arguments. Replies use the envelope of Status, Message and Info
 * that Code and Listed build. The cases cover list parsing into tables, the text for each create,
 * edit and delete result code, per-band enable/disable failures, and the nested detail object,
 * including members that are missing or have the wrong JSON type.
 */
#include "FakeApiServer.h"
#include "WorkerTable.h"
#include "notifications/EnableDisableNotificationWorker.h"
#include "notifications/GetNotificationDetailObject.h"
#include "notifications/GetNotificationDetailWorker.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Rows = QVector<QVector<QString>>;

namespace {

// Envelope whose Info is an object holding a result code; Code(3) gives Info {"Status":3}.
QByteArray Code(int code)
{
    return "{\"Status\":true,\"Message\":\"\",\"Info\":{\"Status\":" + QByteArray::number(code) + "}}";
}

// Inserts the Info text as it is, so callers must pass valid JSON; Listed("[]") gives an empty
// Info array.
QByteArray Listed(const QByteArray& info)
{
    return "{\"Status\":true,\"Message\":\"\",\"Info\":" + info + "}";
}

} // namespace

class TestNotificationWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    // Registers WorkerTable's types and starts the server once; a failed start stops the whole
    // run.
    void initTestCase()
    {
        RegisterWorkerTableTypes();
        QVERIFY(server.start());
    }

    // Each test starts from a cleared server.
    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    void cleanup() { server.releaseAll(); }

    // worker is a name looked up in WorkerTable; rows expects the keys as the first row and then
    // one row per list item, every value as text.
    void lists_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        const QVector<QString> bandKeys{"NotificationBandID", "Notification",     "Message",
                                        "Organisation",       "Hysteresis",       "Ignore",
                                        "MaxNotifications",   "NotificationType", "FirstNotificationTime",
                                        "IsEnabled"};
        // Numbers come out as decimal text and the boolean as True or False.
        QTest::newRow("bands")
            << "notification list"
            << Listed(
                   R"([{"NotificationBandID":4,"Notification":"Cold room","Message":"Too warm",)"
                   R"("Organisation":"North Yard","Hysteresis":5,"Ignore":10,"MaxNotifications":3,)"
                   R"("NotificationType":"E-mail","FirstNotificationTime":"2026-01-02 08:00","IsEnabled":true},)"
                   R"({"NotificationBandID":"5","Notification":7}])")
            << true
            << Rows{bandKeys,
                    {"4", "Cold room", "Too warm", "North Yard", "5", "10", "3", "E-mail", "2026-01-02 08:00",
                     "True"},
                    // Missing or mistyped members read as their empty values.
                    {"0", "", "", "", "0", "0", "0", "", "", "False"}};
        // An empty list and an Info that is not an array both give no rows at all, not even the
        // key row.
        QTest::newRow("bands: empty list") << "notification list" << Listed("[]") << true << Rows{};
        QTest::newRow("bands: Info an object") << "notification list" << Listed("{}") << true << Rows{};

        // Each worker has its own key set; the types worker keeps only NotificationTypeID and
        // Type.
        QTest::newRow("types")
            << "notification types"
            << Listed(R"([{"NotificationTypeID":1,"Type":"E-mail"},{"NotificationTypeID":2,"Type":"SMS"}])")
            << true << Rows{{"NotificationTypeID", "Type"}, {"1", "E-mail"}, {"2", "SMS"}};

        QTest::newRow("site bands")
            << "notifications of a site"
            << Listed(R"([{"NotificationBandID":4,"Notification":"Cold room","Hysteresis":5,"Ignore":1,)"
                      R"("NotificationType":"SMS"}])")
            << true
            << Rows{{"NotificationBandID", "Notification", "Hysteresis", "Ignore", "NotificationType"},
                    {"4", "Cold room", "5", "1", "SMS"}};
    }

    // The fallback answers whatever path the worker uses, so the test needs only the worker's
    // name. The signal's second argument is a ResultTable, dereferenced to get the rows.
    void lists()
    {
        QFETCH(QString, worker);
        QFETCH(QByteArray, reply);
        server.setFallback(FakeResponse::raw(200, reply));

        const WorkerRow& row = WorkerNamed(worker);
        const std::unique_ptr<ManagementAPIWorker> made = row.make(QStringLiteral("jwt-1"));
        QSignalSpy results(made.get(), row.resultSignal);
        made->SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(results.count(), 1);
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(*results.at(0).at(1).value<ResultTable>(), "rows");
    }

    // Each result code with its text; codes outside the lists and refusals are the workers' shared rules.
    void changeResults_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        const QString recevied = "Not all required fields were recevied by the ManagementAPI.";
        // Create and edit share the texts for codes 2 to 13 word for word and differ only for 0
        // and 1; 14 lies outside both lists and falls to the generic text.
        for (const bool isUpdate : {false, true}) {
            const QString worker = isUpdate ? "notification edit" : "notification create";
            // Names each row as worker and code, for example "notification edit: 3", and fills the
            // worker column; the caller chains the other columns onto the returned row.
            auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", qPrintable(worker), name) << worker;
            };
            row("0") << Code(0) << true
                     << (isUpdate ? "Notification updated successfully."
                                  : "Notification(s) created successfully.");
            row("1") << Code(1) << false
                     << (isUpdate ? "Something went wrong updating the notification."
                                  : "Something went wrong creating the notification.");
            row("2") << Code(2) << false << recevied;
            row("3") << Code(3) << false << "No special characters are allowed.";
            row("4") << Code(4) << false << "All severities must have users linked.";
            row("5") << Code(5) << false << "Invalid user supplied.";
            row("6") << Code(6) << false << "Invalid parameter supplied.";
            row("7") << Code(7) << false << "Severity names must be unique.";
            row("8") << Code(8) << false << "Users within a severity must be unique.";
            row("9") << Code(9) << false << "Levels of severities must be unique.";
            row("10") << Code(10) << false << "A final severity must be supplied.";
            row("11") << Code(11) << false
                      << "A severity level that is not the final severity cannot have a Count Before Next "
                         "Severity = 0.";
            row("12") << Code(12) << false << "The notification does not exist.";
            row("13") << Code(13) << false << "Nothing to be updated.";
            row("14") << Code(14) << false << "Unexpected result code 14.";
        }
        const QString remove = "notification delete";
        // Delete has its own shorter list: 3 means the band does not exist, and 4 is already
        // outside the list.
        QTest::newRow("delete: 0") << remove << Code(0) << true << "Notification(s) deleted successfully.";
        QTest::newRow("delete: 1") << remove << Code(1) << false
                                   << "Something went wrong deleting the notification.";
        QTest::newRow("delete: 2") << remove << Code(2) << false << recevied;
        QTest::newRow("delete: 3") << remove << Code(3) << false << "The notification does not exist.";
        QTest::newRow("delete: 4") << remove << Code(4) << false << "Unexpected result code 4.";
    }

    // Same flow as lists, but the second signal argument is the message text.
    void changeResults()
    {
        QFETCH(QString, worker);
        QFETCH(QByteArray, reply);
        server.setFallback(FakeResponse::raw(200, reply));

        const WorkerRow& row = WorkerNamed(worker);
        const std::unique_ptr<ManagementAPIWorker> made = row.make(QString());
        QSignalSpy results(made.get(), row.resultSignal);
        made->SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(results.count(), 1);
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(1).toString(), "message");
    }

    // rows holds a single row with one message per band whose Status is false or missing; a band
    // whose Status is true adds nothing.
    void enableDisableResults_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("one unchanged, by text ID")
            << Listed(
                   R"([{"NotificationBandID":"7","Status":false},{"NotificationBandID":"8","Status":true}])")
            << true << Rows{{"Notification 7 could not be enabled/disabled."}};
        // The server may send the ID as a number: it must still show, with a blank before the text.
        QTest::newRow("unchanged by number ID, missing status")
            << Listed(R"([{"NotificationBandID":12,"Status":false},{"NotificationBandID":13}])") << true
            << Rows{{"Notification 12 could not be enabled/disabled.",
                     "Notification 13 could not be enabled/disabled."}};
        // With no failures the table still has one empty row; only an Info that is not an array
        // gives no rows.
        QTest::newRow("all changed") << Listed(R"([{"NotificationBandID":7,"Status":true}])") << true
                                     << Rows{QVector<QString>()};
        QTest::newRow("empty array") << Listed("[]") << true << Rows{QVector<QString>()};
        QTest::newRow("Info not an array") << Listed("{}") << true << Rows{};
    }

    void enableDisableResults()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/EnableDisableNotifications", FakeResponse::raw(200, reply));

        // Built directly with no parent; its done signal is the one declared on
        // ManagementAPIWorker.
        EnableDisableNotificationWorker worker(nullptr);
        QSignalSpy done(&worker, &ManagementAPIWorker::EnableDisableDone);
        worker.SendRequest();
        QVERIFY(done.wait());
        QCOMPARE(done.count(), 1);
        QTEST(done.at(0).at(0).toBool(), "status");
        QTEST(*done.at(0).at(1).value<ResultTable>(), "rows");
    }

    // One full detail object with two trigger zones and two severities. The second zone, the
    // second severity and the second user each carry only a partial or mistyped member, to check
    // the defaults.
    void details()
    {
        const QJsonObject info{
            {"NotificationDetails",
             QJsonObject{
                 {"NotificationBandID", 41},
                 {"Title", "Cold room"},
                 {"Message", "Too warm"},
                 {"Hysteresis", 5},
                 {"Ignore", 10},
                 {"MaxNotifications", 3},
                 {"NotificationTypeID", 2},
                 {"OrganisationID", 7},
                 {"Organisation", "North Yard"},
                 {"NotificationType", "SMS"},
                 {"TriggerZones", QJsonArray{QJsonObject{{"TriggerZoneID", 11},
                                                         {"ParameterID", 301},
                                                         {"Parameter", "Temperature"},
                                                         {"DeviceName", "Logger 1"},
                                                         {"TriggerBelow", 12.5},
                                                         {"TriggerAbove", 12.3}},
                                             QJsonObject{{"ParameterID", "302"}}}},
                 {"Severities",
                  QJsonArray{QJsonObject{{"SeverityID", 21},
                                         {"Level", 1},
                                         {"Name", "Warning"},
                                         {"NextSeverityID", 22},
                                         {"CountBeforeNextSeverity", 2},
                                         {"UsersInSeverity", QJsonArray{QJsonObject{{"UserID", "u-1"},
                                                                                    {"Firstname", "Ann"},
                                                                                    {"Lastname", "Lee"}},
                                                                        QJsonObject{{"UserID", 9}}}}},
                             QJsonObject{{"SeverityID", 22}, {"Level", 2}, {"Name", "Critical"}}}}}}};
        server.setResponse("/GetNotificationDetail", FakeResponse::envelope(true, "", info));

        GetNotificationDetailWorker worker(nullptr);
        QSignalSpy results(&worker, &GetNotificationDetailWorker::NotificationDetailsReady);
        GetNotificationDetailObject request;
        // The request body carries only the band ID.
        request.SetNotificationBandID(41);
        worker.Send(request);
        QVERIFY(results.wait());
        QCOMPARE(server.requests("/GetNotificationDetail").first().json(),
                 (QJsonObject{{"NotificationBandID", 41}}));

        QCOMPARE(results.at(0).at(0).toBool(), true);
        // The third argument is the message; with an empty Message in the envelope it reads
        // Success.
        QCOMPARE(results.at(0).at(2).toString(), QStringLiteral("Success"));
        const stNOTIF_OBJECT band = results.at(0).at(1).value<stNOTIF_OBJECT>();
        QCOMPARE(band.NotificationBandID, 41);
        QCOMPARE(band.Title, QStringLiteral("Cold room"));
        QCOMPARE(band.Message, QStringLiteral("Too warm"));
        QCOMPARE(band.Hysteresis, 5);
        QCOMPARE(band.Ignore, 10);
        QCOMPARE(band.MaxNotifications, 3);
        QCOMPARE(band.NotificationTypeID, 2);
        QCOMPARE(band.OrganisationID, 7);
        QCOMPARE(band.Organisation, QStringLiteral("North Yard"));
        QCOMPARE(band.NotificationType, QStringLiteral("SMS"));

        QCOMPARE(band.TriggerZones.size(), 2);
        const stNOTIF_TRIGGER_ZONE_ITEM zone = band.TriggerZones.at(0);
        QCOMPARE(zone.TriggerZoneID, 11);
        QCOMPARE(zone.ParameterID, 301);
        QCOMPARE(zone.Parameter, QStringLiteral("Temperature"));
        QCOMPARE(zone.DeviceName, QStringLiteral("Logger 1"));
        // Compared as float, so the JSON 12.3 must equal 12.3f after conversion; TriggerAbove and
        // TriggerBelow are kept as sent, even though Above is lower here.
        QCOMPARE(zone.TriggerAbove, 12.3f);
        QCOMPARE(zone.TriggerBelow, 12.5f);
        // A text where a number belongs reads as 0.
        QCOMPARE(band.TriggerZones.at(1).ParameterID, 0);

        QCOMPARE(band.Severities.size(), 2);
        const stNOTIF_SEVERITY_ITEM warning = band.Severities.at(0);
        QCOMPARE(warning.SeverityID, 21);
        QCOMPARE(warning.Level, 1);
        QCOMPARE(warning.Name, QStringLiteral("Warning"));
        QCOMPARE(warning.NextSeverityID, 22);
        QCOMPARE(warning.CountBeforeNextSeverity, 2);
        QCOMPARE(warning.UsersInSeverity.size(), 2);
        QCOMPARE(warning.UsersInSeverity.at(0).UserID, QStringLiteral("u-1"));
        QCOMPARE(warning.UsersInSeverity.at(0).Firstname, QStringLiteral("Ann"));
        QCOMPARE(warning.UsersInSeverity.at(0).Lastname, QStringLiteral("Lee"));
        QCOMPARE(warning.UsersInSeverity.at(1).UserID, QString()); // user IDs are texts
        // A severity without CountBeforeNextSeverity or UsersInSeverity gets 0 and an empty list.
        QCOMPARE(band.Severities.at(1).CountBeforeNextSeverity, 0);
        QVERIFY(band.Severities.at(1).UsersInSeverity.isEmpty());
    }

    // Missing or mistyped parts of Info still report success with an empty band; a refusal passes
    // the server's Message through with status false.
    void detailsWithoutParts_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("no details") << Listed("{}") << true << "Success";
        QTest::newRow("details not an object")
            << Listed(R"({"NotificationDetails":[1]})") << true << "Success";
        QTest::newRow("lists not arrays")
            << Listed(R"({"NotificationDetails":{"TriggerZones":{},"Severities":"x"}})") << true << "Success";
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"Band is locked."})") << false
                                 << "Band is locked.";
    }

    void detailsWithoutParts()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/GetNotificationDetail", FakeResponse::raw(200, reply));

        GetNotificationDetailWorker worker(nullptr);
        QSignalSpy results(&worker, &GetNotificationDetailWorker::NotificationDetailsReady);
        // Sent without a request object, unlike details; in every case, including the refusal, the
        // band stays at its defaults.
        worker.SendRequest();
        QVERIFY(results.wait());
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(2).toString(), "message");
        const stNOTIF_OBJECT band = results.at(0).at(1).value<stNOTIF_OBJECT>();
        QCOMPARE(band.NotificationBandID, 0);
        QVERIFY(band.Title.isEmpty() && band.TriggerZones.isEmpty() && band.Severities.isEmpty());
    }
};

QTEST_MAIN(TestNotificationWorkers)
#include "tst_notificationworkers.moc"
