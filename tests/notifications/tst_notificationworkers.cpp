#include "FakeApiServer.h"
#include "notifications/AlterNotificationWorker.h"
#include "notifications/DeleteNotificationWorker.h"
#include "notifications/EnableDisableNotificationWorker.h"
#include "notifications/GetNotificationDetailObject.h"
#include "notifications/GetNotificationDetailWorker.h"
#include "notifications/GetNotificationTypesWorker.h"
#include "notifications/GetNotificationsWorker.h"
#include "notifications/GetOrganisationNotificationsWorker.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Rows = QVector<QVector<QString>>;

namespace {

const QString kToken = QStringLiteral("token-123");

QByteArray Code(int code)
{
    return "{\"Status\":true,\"Message\":\"\",\"Info\":{\"Status\":" + QByteArray::number(code) + "}}";
}

QByteArray Listed(const QByteArray& info)
{
    return "{\"Status\":true,\"Message\":\"\",\"Info\":" + info + "}";
}

const QByteArray kRefused = R"({"Status":false,"Message":"Band is locked.","Info":null})";

enum WorkerKind
{
    List,
    Types,
    Detail,
    Create,
    Edit,
    Delete,
    EnableDisable,
    SiteBands
};

std::unique_ptr<ManagementAPIWorker> MakeWorker(int kind)
{
    switch (kind) {
    case List:
        return std::make_unique<GetNotificationsWorker>(nullptr, kToken);
    case Types:
        return std::make_unique<GetNotificationTypesWorker>(nullptr);
    case Detail:
        return std::make_unique<GetNotificationDetailWorker>(nullptr);
    case Create:
        return std::make_unique<AlterNotificationWorker>(nullptr, false);
    case Edit:
        return std::make_unique<AlterNotificationWorker>(nullptr, true);
    case Delete:
        return std::make_unique<DeleteNotificationWorker>(nullptr);
    case EnableDisable:
        return std::make_unique<EnableDisableNotificationWorker>(nullptr);
    default:
        return std::make_unique<GetOrganisationNotificationsWorker>(nullptr);
    }
}

} // namespace

class NotificationWorkersTest : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stNOTIF_OBJECT>();
        QVERIFY(server.start());
    }

    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    void cleanup() { server.releaseAll(); }

    void endpointMethodAndToken_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("withToken");

        QTest::newRow("list") << int(List) << "/GetNotifications" << QByteArray("GET") << true;
        QTest::newRow("types") << int(Types) << "/GetNotificationTypes" << QByteArray("GET") << false;
        QTest::newRow("detail") << int(Detail) << "/GetNotificationDetail" << QByteArray("POST") << false;
        QTest::newRow("create") << int(Create) << "/CreateNotification" << QByteArray("POST") << false;
        QTest::newRow("edit") << int(Edit) << "/EditNotification" << QByteArray("POST") << false;
        QTest::newRow("delete") << int(Delete) << "/DeleteNotification" << QByteArray("POST") << false;
        QTest::newRow("enable/disable")
            << int(EnableDisable) << "/EnableDisableNotifications" << QByteArray("POST") << false;
        QTest::newRow("site bands") << int(SiteBands) << "/GetOrganisationNotifications" << QByteArray("POST")
                                    << false;
    }

    void endpointMethodAndToken()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        QFETCH(bool, withToken);
        server.setFallback(FakeResponse::resultCode(0));

        std::unique_ptr<ManagementAPIWorker> worker = MakeWorker(kind);
        const QByteArray body = "{\n    \"NotificationBandID\": 4\n}\n";
        worker->SetRequestData(QString::fromUtf8(body));
        worker->SendRequest();
        QVERIFY(server.waitForCount(path, 1));

        const RecordedRequest request = server.requests(path).first();
        QCOMPARE(request.method, method);
        QCOMPARE(request.header("ApiKey"), QByteArray("test-api-key"));
        QCOMPARE(request.hasHeader("JWT"), withToken);
        if (withToken)
            QCOMPARE(request.header("JWT"), kToken.toUtf8());
        // A GET never carries the stored body; a POST carries it byte for byte.
        QCOMPARE(request.body, method == "GET" ? QByteArray() : body);
    }

    void lists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        const QVector<QString> bandKeys{"NotificationBandID", "Notification",     "Message",
                                        "Organisation",       "Hysteresis",       "Ignore",
                                        "MaxNotifications",   "NotificationType", "FirstNotificationTime",
                                        "IsEnabled"};
        QTest::newRow("bands")
            << int(List)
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
        QTest::newRow("bands: empty list") << int(List) << Listed("[]") << true << Rows{};
        QTest::newRow("bands: Info an object") << int(List) << Listed("{}") << true << Rows{};
        QTest::newRow("bands: refused") << int(List) << kRefused << false << Rows{{"Band is locked."}};
        QTest::newRow("bands: not JSON") << int(List) << QByteArray("<html>") << false << Rows{{""}};

        QTest::newRow("types")
            << int(Types)
            << Listed(R"([{"NotificationTypeID":1,"Type":"E-mail"},{"NotificationTypeID":2,"Type":"SMS"}])")
            << true << Rows{{"NotificationTypeID", "Type"}, {"1", "E-mail"}, {"2", "SMS"}};
        QTest::newRow("types: refused") << int(Types) << kRefused << false << Rows{{"Band is locked."}};

        QTest::newRow("site bands")
            << int(SiteBands)
            << Listed(R"([{"NotificationBandID":4,"Notification":"Cold room","Hysteresis":5,"Ignore":1,)"
                      R"("NotificationType":"SMS"}])")
            << true
            << Rows{{"NotificationBandID", "Notification", "Hysteresis", "Ignore", "NotificationType"},
                    {"4", "Cold room", "5", "1", "SMS"}};
        QTest::newRow("site bands: refused")
            << int(SiteBands) << kRefused << false << Rows{{"Band is locked."}};
    }

    void lists()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        server.setFallback(FakeResponse::raw(200, reply));

        std::unique_ptr<ManagementAPIWorker> worker = MakeWorker(kind);
        QSignalSpy results(worker.get(), kind == List ? SIGNAL(AllNotificationsReady(bool, ResultTable))
                                         : kind == Types
                                             ? SIGNAL(AllNotificationTypesReady(bool, ResultTable))
                                             : SIGNAL(OrganisationNotificationsReady(bool, ResultTable)));
        worker->SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(results.count(), 1);
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(*results.at(0).at(1).value<ResultTable>(), "rows");
    }

    void changeResults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        const QString recevied = "Not all required fields were recevied by the ManagementAPI.";
        for (int kind : {int(Create), int(Edit)}) {
            const bool isUpdate = kind == Edit;
            const char* mode = isUpdate ? "edit" : "create";
            auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", mode, name) << kind;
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
            // An unlisted code still answers, so the editor's count of replies stays whole.
            row("14") << Code(14) << false << "Unexpected result code 14.";
            row("-1") << Code(-1) << false << "Unexpected result code -1.";
            row("refused") << kRefused << false << "Band is locked.";
        }
        auto row = [](const char* name) -> QTestData& {
            return QTest::addRow("delete: %s", name) << int(Delete);
        };
        row("0") << Code(0) << true << "Notification(s) deleted successfully.";
        row("1") << Code(1) << false << "Something went wrong deleting the notification.";
        row("2") << Code(2) << false << recevied;
        row("3") << Code(3) << false << "The notification does not exist.";
        row("14") << Code(14) << false << "Unexpected result code 14.";
        row("-1") << Code(-1) << false << "Unexpected result code -1.";
        row("refused") << kRefused << false << "Band is locked.";
    }

    void changeResults()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        server.setFallback(FakeResponse::raw(200, reply));

        std::unique_ptr<ManagementAPIWorker> worker = MakeWorker(kind);
        QSignalSpy results(worker.get(), kind == Delete ? SIGNAL(NotificationDeleted(bool, QString))
                                                        : SIGNAL(NotificationAltered(bool, QString)));
        worker->SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(results.count(), 1);
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(1).toString(), "message");
    }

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
        QTest::newRow("all changed") << Listed(R"([{"NotificationBandID":7,"Status":true}])") << true
                                     << Rows{QVector<QString>()};
        QTest::newRow("empty array") << Listed("[]") << true << Rows{QVector<QString>()};
        QTest::newRow("Info not an array") << Listed("{}") << true << Rows{};
        QTest::newRow("refused") << kRefused << false << Rows{{"Band is locked."}};
    }

    void enableDisableResults()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/EnableDisableNotifications", FakeResponse::raw(200, reply));

        EnableDisableNotificationWorker worker(nullptr);
        QSignalSpy done(&worker, &ManagementAPIWorker::EnableDisableDone);
        worker.SendRequest();
        QVERIFY(done.wait());
        QCOMPARE(done.count(), 1);
        QTEST(done.at(0).at(0).toBool(), "status");
        QTEST(*done.at(0).at(1).value<ResultTable>(), "rows");
    }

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
        request.SetNotificationBandID(41);
        worker.Send(request);
        QVERIFY(results.wait());
        QCOMPARE(server.requests("/GetNotificationDetail").first().json(),
                 (QJsonObject{{"NotificationBandID", 41}}));

        QCOMPARE(results.at(0).at(0).toBool(), true);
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
        QCOMPARE(band.Severities.at(1).CountBeforeNextSeverity, 0);
        QVERIFY(band.Severities.at(1).UsersInSeverity.isEmpty());
    }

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
        QTest::newRow("refused") << kRefused << false << "Band is locked.";
    }

    void detailsWithoutParts()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/GetNotificationDetail", FakeResponse::raw(200, reply));

        GetNotificationDetailWorker worker(nullptr);
        QSignalSpy results(&worker, &GetNotificationDetailWorker::NotificationDetailsReady);
        worker.SendRequest();
        QVERIFY(results.wait());
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(2).toString(), "message");
        const stNOTIF_OBJECT band = results.at(0).at(1).value<stNOTIF_OBJECT>();
        QCOMPARE(band.NotificationBandID, 0);
        QVERIFY(band.Title.isEmpty() && band.TriggerZones.isEmpty() && band.Severities.isEmpty());
    }

    void httpFailureGivesOnlyWorkerError()
    {
        server.setResponse("/GetNotificationDetail", FakeResponse::raw(500, "boom"));
        GetNotificationDetailWorker worker(nullptr);
        QSignalSpy results(&worker, &GetNotificationDetailWorker::NotificationDetailsReady);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        worker.SendRequest();
        QVERIFY(errors.wait());
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Internal server error."));
        QCOMPARE(results.count(), 0);
    }
};

QTEST_MAIN(NotificationWorkersTest)
#include "tst_notificationworkers.moc"
