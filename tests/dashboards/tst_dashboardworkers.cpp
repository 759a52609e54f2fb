/*
 * Tests four dashboard-group workers against a local fake API server. Each test sets the reply a
 * path gives, runs a worker and waits for its one signal with a QSignalSpy. It then compares the
 * emitted status, payload and message. initTestCase starts the server once and registers the
 * signal argument types, and init resets the server before every test so responses from one case
 * cannot leak into the next. Data-driven cases pair raw reply bodies with the outcome the worker
 * must report, covering success, empty or wrongly shaped payloads, server refusals and every
 * numbered result code, including unlisted ones.
 */
#include "FakeApiServer.h"
#include "WorkerReply.h"
#include "dashboards/AlterDashboardGroupWorker.h"
#include "dashboards/DeleteDashboardGroupWorker.h"
#include "dashboards/GetDashboardGroupDetailWorker.h"
#include "dashboards/GetDashboardGroupsWorker.h"

#include <QSignalSpy>
#include <QtTest>

using Rows = QVector<QVector<QString>>;

// One FakeApiServer serves every test function; only init resets it between them.
class TestDashboardWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariants, so the custom result types must be
        // registered before any spy is created or qvariant_cast would yield empty values.
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stDASH_OBJECT>();
        // The server is started once for the whole test case; a failure here aborts all tests.
        QVERIFY(server.start());
    }

    void init()
    {
        // Responses set by the previous test are dropped, and any path a test does not set answers
        // result code 0.
        server.clear();
        server.useForEndpoints();
        server.setFallback(FakeResponse::resultCode(0));
    }

    void list_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // Header row first, then one row per object, with booleans rendered as "True"/"False". The
        // second object shows that missing fields become empty or 0, and that a string ID "4" and
        // an integer IsMain 1 are not coerced: they read as 0 and False.
        QTest::newRow("groups")
            << InfoReply(R"([{"DashboardGroupID":3,"Name":"Main","Organisation":"North Yard",)"
                         R"("ContactPerson":"Pieter","TotalDevices":4,"TotalUsers":2,"IsMain":true,)"
                         R"("IsEnabled":false},{"DashboardGroupID":"4","IsMain":1}])")
            << true
            << Rows{{"DashboardGroupID", "Name", "Organisation", "ContactPerson", "TotalDevices",
                     "TotalUsers", "IsMain", "IsEnabled"},
                    {"3", "Main", "North Yard", "Pieter", "4", "2", "True", "False"},
                    {"0", "", "", "", "0", "0", "False", "False"}};
        // An empty array and a non-array payload both count as success but yield no rows at all,
        // not even the header row.
        QTest::newRow("empty") << InfoReply("[]") << true << Rows{};
        QTest::newRow("not a list") << InfoReply(R"({"DashboardGroupID":3})") << true << Rows{};
        // A refusal is sent as a bare envelope with Status false; the worker reports false and a
        // one-cell table holding the server's message.
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"No access."})") << false
                                 << Rows{{"No access."}};
    }

    void list()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        // Only this path gets the case's body; it is served with HTTP 200 even for refusals, so
        // the status comes from the body.
        server.setResponse("/GetDashboardGroups", FakeResponse::raw(200, reply));

        GetDashboardGroupsWorker worker(nullptr, QStringLiteral("t"));
        QSignalSpy ready(&worker, &GetDashboardGroupsWorker::AllDashboardGroupsReady);
        worker.SendRequest();
        // The reply arrives asynchronously, so QTRY_COMPARE spins the event loop until exactly one
        // emission is recorded or the timeout ends.
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toBool(), status);
        // The second signal argument is a ResultTable; it is dereferenced so its rows compare
        // against the expected grid.
        QCOMPARE(*qvariant_cast<ResultTable>(ready.at(0).at(1)), rows);
    }

    void alterCodes_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        // The success text depends on the worker's mode: create gives the plural wording, update
        // the singular.
        QTest::newRow("created") << false << InfoReply(R"({"Status":0})") << true
                                 << "Dashboard group(s) created successfully.";
        QTest::newRow("updated") << true << InfoReply(R"({"Status":0})") << true
                                 << "Dashboard group updated successfully.";
        // A reply without any Status field is treated like code 0.
        QTest::newRow("no code is success")
            << false << InfoReply("{}") << true << "Dashboard group(s) created successfully.";
        // Code 1 is the only code whose message differs between create and edit; codes 2 to 11 map
        // to one shared text each.
        QTest::newRow("1 create") << false << InfoReply(R"({"Status":1})") << false
                                  << "Something went wrong creating the dashboard group.";
        QTest::newRow("1 edit") << true << InfoReply(R"({"Status":1})") << false
                                << "Something went wrong updating the dashboard group.";
        QTest::newRow("2") << false << InfoReply(R"({"Status":2})") << false
                           << "Not all required fields were recevied by the ManagementAPI.";
        QTest::newRow("3") << false << InfoReply(R"({"Status":3})") << false
                           << "No special characters are allowed.";
        QTest::newRow("4") << false << InfoReply(R"({"Status":4})") << false
                           << "Invalid organisation supplied.";
        QTest::newRow("5") << false << InfoReply(R"({"Status":5})") << false
                           << "A device within the group does not exist.";
        QTest::newRow("6") << false << InfoReply(R"({"Status":6})") << false << "Invalid user supplied.";
        QTest::newRow("7") << false << InfoReply(R"({"Status":7})") << false
                           << "Devices must be unique within the group.";
        QTest::newRow("8") << false << InfoReply(R"({"Status":8})") << false
                           << "Users must be unique within the group.";
        QTest::newRow("9") << false << InfoReply(R"({"Status":9})") << false
                           << "Device positions must be unique within the group.";
        QTest::newRow("10") << true << InfoReply(R"({"Status":10})") << false
                            << "The dashboard group does not exist.";
        QTest::newRow("11") << true << InfoReply(R"({"Status":11})") << false << "Nothing to be updated.";
        // Any code outside 0 to 11, negative ones included, is reported as "Unexpected result code
        // N".
        QTest::newRow("12 unlisted") << false << InfoReply(R"({"Status":12})") << false
                                     << "Unexpected result code 12.";
        QTest::newRow("-1 unlisted") << true << InfoReply(R"({"Status":-1})") << false
                                     << "Unexpected result code -1.";
        // The refusal's Message is passed through unchanged as the worker's message.
        QTest::newRow("refused") << false << QByteArray(R"({"Status":false,"Message":"Locked."})") << false
                                 << "Locked.";
    }

    void alterCodes()
    {
        QFETCH(bool, isUpdate);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        AlterDashboardGroupWorker worker(nullptr, isUpdate);
        // QList::value returns an empty QVariant for a missing index, so a signal with too few
        // arguments fails the comparisons instead of crashing.
        const QList<QVariant> result =
            ResultOf(server, worker, &AlterDashboardGroupWorker::DashboardGroupAltered, reply);
        QCOMPARE(result.value(0).toBool(), status);
        QCOMPARE(result.value(1).toString(), message);
    }

    void deleteCodes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("0") << InfoReply(R"({"Status":0})") << true
                           << "Dashboard group(s) deleted successfully.";
        QTest::newRow("1") << InfoReply(R"({"Status":1})") << false
                           << "Something went wrong deleting the dashboard group.";
        QTest::newRow("2") << InfoReply(R"({"Status":2})") << false
                           << "Not all required fields were recevied by the ManagementAPI.";
        // Delete reuses the numbering with its own meanings: here 3 is the main-group refusal, not
        // the special-character error of alter.
        QTest::newRow("3 main group") << InfoReply(R"({"Status":3})") << false
                                      << "The main group of an organisation cannot be deleted.";
        QTest::newRow("4") << InfoReply(R"({"Status":4})") << false << "The dashboard group does not exist.";
        // Delete lists codes 0 to 4 only, so 5 already falls into the unexpected-code text.
        QTest::newRow("5 unlisted") << InfoReply(R"({"Status":5})") << false << "Unexpected result code 5.";
    }

    void deleteCodes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        DeleteDashboardGroupWorker worker(nullptr);
        const QList<QVariant> result =
            ResultOf(server, worker, &DeleteDashboardGroupWorker::DashboardGroupDeleted, reply);
        QCOMPARE(result.value(0).toBool(), status);
        QCOMPARE(result.value(1).toString(), message);
    }

    void detail()
    {
        // One reply exercises nested parsing: the detail object, a users array and a devices array
        // whose second entry carries values of the wrong JSON type.
        server.setResponse(
            "/GetDashboardGroupDetail",
            FakeResponse::raw(
                200,
                InfoReply(R"({"DashboardGroupDetails":{"DashboardGroupID":5,"GroupName":"Pumps",)"
                          R"("OrganisationID":2,"Organisation":"North Yard","IsMain":true,"IsEnabled":true,)"
                          R"("UsersInDashboardGroup":[{"UserID":"u-1","Firstname":"Ann","Lastname":"Lee"}],)"
                          R"("DevicesInDashboardGroup":[{"DeviceID":"D-9","DevicePosition":2,"Name":"Pump"},)"
                          R"({"DeviceID":10,"DevicePosition":"3"}]}})")));
        GetDashboardGroupDetailWorker worker(nullptr);
        QSignalSpy ready(&worker, &GetDashboardGroupDetailWorker::DashboardGroupDetailsReady);
        worker.SendRequest();
        QTRY_COMPARE(ready.count(), 1);

        // Signal argument order is status, detail object, message.
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        QCOMPARE(ready.at(0).at(2).toString(), QStringLiteral("Success"));
        const stDASH_OBJECT group = qvariant_cast<stDASH_OBJECT>(ready.at(0).at(1));
        QCOMPARE(group.DashboardGroupID, 5);
        QCOMPARE(group.GroupName, QStringLiteral("Pumps"));
        QCOMPARE(group.OrganisationID, 2);
        QCOMPARE(group.Organisation, QStringLiteral("North Yard"));
        QVERIFY(group.IsMain && group.IsEnabled);
        QCOMPARE(group.UsersInDashboardGroup.size(), 1);
        QCOMPARE(group.UsersInDashboardGroup.at(0).UserID, QStringLiteral("u-1"));
        QCOMPARE(group.UsersInDashboardGroup.at(0).Lastname, QStringLiteral("Lee"));
        QCOMPARE(group.DevicesInDashboardGroup.size(), 2);
        QCOMPARE(group.DevicesInDashboardGroup.at(0).DeviceID, QStringLiteral("D-9"));
        QCOMPARE(group.DevicesInDashboardGroup.at(0).DevicePosition, 2);
        QCOMPARE(group.DevicesInDashboardGroup.at(0).Name, QStringLiteral("Pump"));
        // Values of another JSON type read as empty or 0.
        QCOMPARE(group.DevicesInDashboardGroup.at(1).DeviceID, QString());
        // A string "3" for DevicePosition is not converted to 3.
        QCOMPARE(group.DevicesInDashboardGroup.at(1).DevicePosition, 0);
    }

    void detailEmptyAndRefused_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        // A missing device list and a details value that is not an object both still count as
        // success with message "Success".
        QTest::newRow("no device list")
            << InfoReply(R"({"DashboardGroupDetails":{"GroupName":""}})") << true << "Success";
        QTest::newRow("details not an object")
            << InfoReply(R"({"DashboardGroupDetails":[1]})") << true << "Success";
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"No such group."})") << false
                                 << "No such group.";
    }

    void detailEmptyAndRefused()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        server.setResponse("/GetDashboardGroupDetail", FakeResponse::raw(200, reply));
        GetDashboardGroupDetailWorker worker(nullptr);
        QSignalSpy ready(&worker, &GetDashboardGroupDetailWorker::DashboardGroupDetailsReady);
        worker.SendRequest();
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toBool(), status);
        QCOMPARE(ready.at(0).at(2).toString(), message);
        const stDASH_OBJECT group = qvariant_cast<stDASH_OBJECT>(ready.at(0).at(1));
        // Every case, success or refusal, yields a default object with ID 0 and no users or
        // devices.
        QVERIFY(group.DashboardGroupID == 0 && group.DevicesInDashboardGroup.isEmpty() &&
                group.UsersInDashboardGroup.isEmpty());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDashboardWorkers)
#include "tst_dashboardworkers.moc"
