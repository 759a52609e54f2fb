// The report workers: look-ups and list, create/edit, enable/disable and the detail reply.
#include "FakeApiServer.h"
#include "WorkerReply.h"
#include "reports/AlterServiceWorker.h"
#include "reports/EnableDisableServiceWorker.h"
#include "reports/GetBotCategoriesWorker.h"
#include "reports/GetBotInputParametersWorker.h"
#include "reports/GetBotsInCategoryWorker.h"
#include "reports/GetServiceDetailWorker.h"
#include "reports/GetServiceFrequencyTypesWorker.h"
#include "reports/GetServicesWorker.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Rows = QVector<QVector<QString>>;

namespace {

// Runs each report worker against a fake HTTP server and checks the one signal it emits for a
// given reply body. MakeWorker pairs a worker with the signal text it should fire. Answer installs
// the reply on one path, sends the request and returns that signal's arguments, or an empty list
// on a timeout or a second signal. Data-driven slots push list, create/edit, enable/disable and
// detail replies through this path, covering mistyped members, refusals and non-JSON bodies. init
// clears the server before each case, so recorded requests and set responses from one test do not
// reach the next.
enum WorkerKind
{
    Services,
    FrequencyTypes,
    BotCategories,
    BotsInCategory,
    DefaultParameters,
    TimeParameters,
    OtherParameters,
    CreateReport,
    EditReport,
    EnableDisable,
    Detail
};

// Owns a worker together with the SIGNAL() text that QSignalSpy connects to; the text must match
// the worker's signal signature exactly, or the spy is invalid and Answer returns an empty list.
struct Made
{
    // Held through the ManagementAPIWorker base, so Answer can call SetRequestData and SendRequest
    // the same way for every kind.
    std::unique_ptr<ManagementAPIWorker> worker;
    const char* signal;
};

// Each worker is built with no parent, so the returned Made is its only owner. The token reaches
// only the services worker; listWithoutTokenSendsNoHeader passes an empty one. Every kind after
// EnableDisable, Detail included, falls to the default branch.
Made MakeWorker(int kind, const QString& token = QStringLiteral("token-7"))
{
    // The three parameter kinds share one worker class; the type set here picks the endpoint and
    // comes back as the signal's third argument, as botParameterKinds checks.
    auto parameters = [](enSERV_BOT_PARAM_TYPES type) {
        auto worker = std::make_unique<GetBotInputParametersWorker>(nullptr);
        worker->SetParameterType(type);
        return Made{std::move(worker),
                    SIGNAL(AllBotsInputParametersReady(bool, ResultTable, enSERV_BOT_PARAM_TYPES))};
    };
    switch (kind) {
    case Services:
        return {std::make_unique<GetServicesWorker>(nullptr, token),
                SIGNAL(AllServicesReady(bool, ResultTable))};
    case FrequencyTypes:
        return {std::make_unique<GetServiceFrequencyTypesWorker>(nullptr),
                SIGNAL(AllServiceFrequencyTypesReady(bool, ResultTable))};
    case BotCategories:
        return {std::make_unique<GetBotCategoriesWorker>(nullptr),
                SIGNAL(AllBotCategoriesReady(bool, ResultTable))};
    case BotsInCategory:
        return {std::make_unique<GetBotsInCategoryWorker>(nullptr),
                SIGNAL(AllBotsInCategoryReady(bool, ResultTable))};
    case DefaultParameters:
        return parameters(SERV_BOT_PARAM_DEFAULT);
    case TimeParameters:
        return parameters(SERV_BOT_PARAM_TIME);
    case OtherParameters:
        return parameters(SERV_BOT_PARAM_OTHER);
    case CreateReport:
        // false builds the create worker, which alterCodes sends to /CreateReport; the edit worker
        // below goes to /EditReport.
        return {std::make_unique<AlterServiceWorker>(nullptr, false), SIGNAL(ServiceAltered(bool, QString))};
    case EditReport:
        return {std::make_unique<AlterServiceWorker>(nullptr, true), SIGNAL(ServiceAltered(bool, QString))};
    case EnableDisable:
        return {std::make_unique<EnableDisableServiceWorker>(nullptr),
                SIGNAL(EnableDisableDone(bool, ResultTable))};
    default:
        return {std::make_unique<GetServiceDetailWorker>(nullptr),
                SIGNAL(ServcieDetailsReady(bool, stSERV_OBJECT, QString))};
    }
}

// Sends once against a standing answer and waits for the worker's one signal.
QList<QVariant> Answer(FakeApiServer& server, Made& made, const QString& path, const QByteArray& reply)
{
    // A raw 200 reply passes the body to the worker byte for byte, so both InfoReply envelopes and
    // malformed bodies such as "<html>" can be tested.
    server.setResponse(path, FakeResponse::raw(200, reply));
    // The spy is attached before SendRequest so that a signal emitted during the send is recorded
    // too.
    QSignalSpy spy(made.worker.get(), made.signal);
    // Every worker gets the same body with BotID 8; only botParameterKinds looks at a body, and
    // the list checks do not depend on it.
    made.worker->SetRequestData(QStringLiteral("{\n    \"BotID\": 8\n}\n"));
    made.worker->SendRequest();
    // wait() returns false if nothing new arrives during the wait, even when a signal came during
    // SendRequest; the isEmpty check keeps that earlier signal instead of treating it as a
    // timeout.
    if (!spy.wait(5000) && spy.isEmpty())
        return {};
    QTest::qWait(20); // a second signal for one reply would show here
    // Exactly one signal passes; two signals for one reply give an empty list, which makes the
    // caller's QVERIFY fail.
    return spy.count() == 1 ? spy.first() : QList<QVariant>();
}

} // namespace

// One FakeApiServer serves every test; it is started once in initTestCase and emptied in init.
class TestReportWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    // The argument types must be registered before any spy is built, or QSignalSpy cannot store
    // ResultTable, stSERV_OBJECT or the parameter type in its QVariant lists.
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stSERV_OBJECT>();
        qRegisterMetaType<enSERV_BOT_PARAM_TYPES>();
        QVERIFY(server.start());
    }

    // clear drops earlier responses and recorded requests, and the result-code-0 fallback answers
    // any path that a test leaves unset.
    void init()
    {
        server.clear();
        server.useForEndpoints();
        server.setFallback(FakeResponse::resultCode(0));
    }

    // Endpoints, methods and headers are checked for every worker by the contract test; here only what
    // is particular to the report workers.
    void listWithoutTokenSendsNoHeader()
    {
        // An empty token must leave the JWT header out altogether; the list request is awaited by
        // count because no spy watches this worker.
        Made made = MakeWorker(Services, QString());
        made.worker->SendRequest();
        QVERIFY(server.waitForCount("/GetReports", 1));
        QVERIFY(!server.requests("/GetReports").first().hasHeader("JWT"));
    }

    // Columns and conversions of the list and look-up workers.
    void lists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // These keys make up the first row of each expected table, in column order, ahead of the
        // data rows.
        const QVector<QString> reportKeys{"ServiceGroupID", "GroupName",    "RunType",  "HourOfDayToRun",
                                          "LastRunTime",    "Organisation", "IsEnabled"};
        // Numbers become their text and true becomes "True", so 12 is expected as "12".
        QTest::newRow("reports")
            << int(Services) << "/GetReports"
            << InfoReply(R"([{"ServiceGroupID":12,"GroupName":"Water","RunType":"Daily",)"
                         R"("HourOfDayToRun":"8","LastRunTime":"2026-01-02 08:00",)"
                         R"("Organisation":"North Yard","IsEnabled":true}])")
            << true
            << Rows{reportKeys, {"12", "Water", "Daily", "8", "2026-01-02 08:00", "North Yard", "True"}};
        // Members of the wrong JSON type read as defaults: the text ID "12" gives "0", the numeric
        // hour and the null run time give "", and the missing flag gives "False". The non-object
        // element "odd" still yields a row, all defaults.
        QTest::newRow("reports, mistyped members")
            << int(Services) << "/GetReports"
            << InfoReply(R"([{"ServiceGroupID":"12","HourOfDayToRun":8,"LastRunTime":null},"odd"])") << true
            << Rows{reportKeys, {"0", "", "", "", "", "", "False"}, {"0", "", "", "", "", "", "False"}};
        // A non-integral ID such as 2.5 reads as "0", not "2".
        QTest::newRow("run schedules")
            << int(FrequencyTypes) << "/GetFrequencyTypes"
            << InfoReply(R"([{"FrequencyTypeID":1,"Type":"Daily"},)"
                         R"({"FrequencyTypeID":2.5,"Type":"Weekly"}])")
            << true << Rows{{"FrequencyTypeID", "Type"}, {"1", "Daily"}, {"0", "Weekly"}};
        QTest::newRow("bot categories") << int(BotCategories) << "/GetBotCategories"
                                        << InfoReply(R"([{"CategoryID":3,"Category":"Energy"}])") << true
                                        << Rows{{"CategoryID", "Category"}, {"3", "Energy"}};
        QTest::newRow("bots") << int(BotsInCategory) << "/GetBotsInCategory"
                              << InfoReply(R"([{"BotID":8,"Bot":"Daily usage"}])") << true
                              << Rows{{"BotID", "Bot"}, {"8", "Daily usage"}};
        // Here a boolean IsRequired becomes "" rather than "True", while the numeric unit ID
        // becomes "3".
        QTest::newRow("bot parameters")
            << int(OtherParameters) << "/GetBotOtherParameters"
            << InfoReply(R"([{"ParameterCode":"TH","Name":"Threshold","IsRequired":true,)"
                         R"("DefaultValue":"5","UnitOfMeasurementID":3}])")
            << true
            << Rows{{"ParameterCode", "Name", "IsRequired", "DefaultValue", "UnitOfMeasurementID"},
                    {"TH", "Threshold", "", "5", "3"}};
        // An empty list gives an empty table, with no header row either.
        QTest::newRow("empty list") << int(Services) << "/GetReports" << InfoReply("[]") << true << Rows{};
        // An Info that is an object, or missing as in the next row, is still a success but gives
        // no rows.
        QTest::newRow("Info an object")
            << int(BotCategories) << "/GetBotCategories" << InfoReply("{}") << true << Rows{};
        QTest::newRow("Info missing") << int(FrequencyTypes) << "/GetFrequencyTypes"
                                      << QByteArray(R"({"Status":true})") << true << Rows{};
        // A refusal gives status false and a one-cell table holding the server's message.
        QTest::newRow("refused") << int(BotsInCategory) << "/GetBotsInCategory"
                                 << QByteArray(R"({"Status":false,"Message":"No such category."})") << false
                                 << Rows{{"No such category."}};
        // A body that is not JSON gives status false and a fixed message in place of a server
        // message.
        QTest::newRow("not JSON") << int(Services) << "/GetReports" << QByteArray("<html>") << false
                                  << Rows{{"Unexpected reply from the server."}};
    }

    void lists()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);

        Made made = MakeWorker(kind);
        const QList<QVariant> result = Answer(server, made, path, reply);
        QVERIFY(!result.isEmpty());
        QCOMPARE(result.at(0).toBool(), status);
        // The whole table is compared, header row included, so column order matters.
        QCOMPARE(*result.at(1).value<ResultTable>(), rows);
    }

    // The kind stored when a reply arrives labels it; an unknown kind sends nothing.
    void botParameterKinds()
    {
        GetBotInputParametersWorker worker(nullptr);
        QSignalSpy results(&worker, &GetBotInputParametersWorker::AllBotsInputParametersReady);
        // Both endpoints answer with an empty array; only the label on each reply is checked.
        server.setResponse("/GetBotTimeParameters", FakeResponse::envelope(true, "", QJsonArray()));
        server.setResponse("/GetBotOtherParameters", FakeResponse::envelope(true, "", QJsonArray()));
        worker.SetRequestData("{\n    \"BotID\": 8\n}\n");

        worker.SetParameterType(SERV_BOT_PARAM_TIME);
        worker.SendRequest();
        QVERIFY(results.wait());
        // The third argument carries the type stored when the request was sent.
        QCOMPARE(results.last().at(2).value<enSERV_BOT_PARAM_TYPES>(), SERV_BOT_PARAM_TIME);

        worker.SetParameterType(SERV_BOT_PARAM_OTHER);
        worker.SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(results.last().at(2).value<enSERV_BOT_PARAM_TYPES>(), SERV_BOT_PARAM_OTHER);
        // The request body is the same for both types; only the endpoint path changes with the
        // type.
        QCOMPARE(server.requests("/GetBotOtherParameters").first().body,
                 server.requests("/GetBotTimeParameters").first().body);

        // A value outside the enum's kinds; waiting 50 ms and finding the total still at 2 shows
        // that no request was sent for it.
        worker.SetParameterType(static_cast<enSERV_BOT_PARAM_TYPES>(7));
        worker.SendRequest();
        QTest::qWait(50);
        QCOMPARE(server.total(), 2);
    }

    void alterCodes_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        // The result code is read from Status inside Info, separate from the envelope's own
        // Status.
        auto code = [](int n) { return InfoReply(R"({"Status":)" + QByteArray::number(n) + "}"); };
        // Code 0 gives a success whose text depends on the mode: created for a new report, updated
        // for an edit.
        QTest::newRow("created") << false << code(0) << true << "Report(s) created successfully.";
        QTest::newRow("updated") << true << code(0) << true << "Report updated successfully.";
        // With no Info at all the reply counts as code 0.
        QTest::newRow("no Info") << false << QByteArray(R"({"Status":true})") << true
                                 << "Report(s) created successfully.";
        // Code 1 is the only code here whose text differs between creating and updating.
        QTest::newRow("1 creating") << false << code(1) << false
                                    << "Something went wrong creating the notification.";
        QTest::newRow("1 updating") << true << code(1) << false
                                    << "Something went wrong updating the notification.";
        // Texts for codes 2 to 11 in order, so code n uses texts[n - 2]; they must match the
        // worker's strings character for character.
        const char* texts[] = {"Not all required fields were recevied by the ManagementAPI.",
                               "No special characters are allowed.",
                               "Organisation does not exist.",
                               "The service type does not exist.",
                               "The service frequency does not exist.",
                               "The unit of measurement does not exist.",
                               "A parameter within a data plot does not exist.",
                               "Ensure all attachments has one or more bots and/or data plots present..",
                               "A user that were given does not exist.",
                               "A run time between 0 and 24 should be supplied."};
        // Even codes go to the edit worker and odd ones to create; code 2, for example, is sent to
        // /EditReport and expects the first text.
        for (int n = 2; n <= 11; ++n)
            QTest::addRow("%d", n) << (n % 2 == 0) << code(n) << false << texts[n - 2];
        // Codes outside 0 to 11, negative ones too, give a generic text naming the number.
        QTest::newRow("12 unlisted") << false << code(12) << false << "Unexpected result code 12.";
        QTest::newRow("-1 unlisted") << true << code(-1) << false << "Unexpected result code -1.";
        // An envelope refusal passes the server's message through unchanged.
        QTest::newRow("refused") << true << QByteArray(R"({"Status":false,"Message":"Locked."})") << false
                                 << "Locked.";
        QTest::newRow("not JSON") << false << QByteArray("oops") << false
                                  << "Unexpected reply from the server.";
    }

    void alterCodes()
    {
        QFETCH(bool, isUpdate);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);

        Made made = MakeWorker(isUpdate ? EditReport : CreateReport);
        const QList<QVariant> result =
            Answer(server, made, isUpdate ? "/EditReport" : "/CreateReport", reply);
        QVERIFY(!result.isEmpty());
        QCOMPARE(result.at(0).toBool(), status);
        QCOMPARE(result.at(1).toString(), message);
    }

    void enableDisableReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // A text ID is still reported by its text; only entries with Status false are listed, so
        // 13 gives no message.
        QTest::newRow("one unchanged, ID as text")
            << InfoReply(R"([{"ServiceGroupID":"12","Status":false},{"ServiceGroupID":"13","Status":true}])")
            << true << Rows{{"Report 12 could not be enabled/disabled."}};
        // An entry without Status counts as unchanged, just as Status false does.
        QTest::newRow("IDs as numbers, one without status")
            << InfoReply(R"([{"ServiceGroupID":14,"Status":false},{"ServiceGroupID":15}])") << true
            << Rows{{"Report 14 could not be enabled/disabled.", "Report 15 could not be enabled/disabled."}};
        // When every report changed, the table holds one empty row, unlike the empty table an
        // object Info gives below.
        QTest::newRow("all changed") << InfoReply(R"([{"ServiceGroupID":12,"Status":true}])") << true
                                     << Rows{{}};
        QTest::newRow("Info an object") << InfoReply(R"({"ServiceGroupID":12})") << true << Rows{};
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"Not allowed."})") << false
                                 << Rows{{"Not allowed."}};
    }

    void enableDisableReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);

        Made made = MakeWorker(EnableDisable);
        const QList<QVariant> result = Answer(server, made, "/EnableDisableReports", reply);
        QVERIFY(!result.isEmpty());
        QCOMPARE(result.at(0).toBool(), status);
        QCOMPARE(*result.at(1).value<ResultTable>(), rows);
    }

    void detailWithFullTree()
    {
        // One full report: a service with a bot and two parameters, a service with one data plot
        // of three parameters, and two users, the second with only an ID.
        const QByteArray reply = InfoReply(R"({"ReportDetails":{
            "ServiceGroupID":9,"GroupName":"Weekly water","FrequencyTypeID":2,"FrequencyType":"Weekly",
            "HourOfDayToRun":8,"IntervalInMinutes":60,"OrganisationID":5,"Organisation":"North Yard",
            "ServiceTypeID":1,"ServiceType":"Report","LastRunTime":"2026-01-02T08:00:00","IsEnabled":true,
            "UsersInServiceGroup":[{"UserID":"u-1","Firstname":"Ana","Lastname":"Lima"},{"UserID":"u-2"}],
            "Services":[
              {"ServiceID":21,"ServiceName":"Usage","IsEnabled":true,
               "Bots":[{"BotID":4,"BotName":"Daily usage","BotsInServiceID":41,"BotInputParameters":[
                 {"ParameterCode":"ST","Parameter":"Start time","Value":"06:00","UnitOfMeasurementID":2,
                  "UnitOfMeasurement":"Time"},
                 {"ParameterCode":"ET","Parameter":"End time","Value":"18:00","UnitOfMeasurementID":2}]}],
               "DataPlots":[]},
              {"ServiceID":22,"ServiceName":"Plots",
               "DataPlots":[{"DataPlotID":31,"DataPlotName":"Tank","DataPlotsInServiceID":32,
                 "DataPlotParameters":[{"ParameterID":77,"Name":"Level","UnitOfMeasurement":"m"},
                                       {"ParameterID":78,"Name":"Flow","UnitOfMeasurement":3},
                                       {"ParameterID":79}]}]}]}})");
        Made made = MakeWorker(Detail);
        const QList<QVariant> result = Answer(server, made, "/GetReportDetails", reply);
        QVERIFY(!result.isEmpty());
        QCOMPARE(result.at(0).toBool(), true);
        // On success the third argument is the fixed text "Success".
        QCOMPARE(result.at(2).toString(), QStringLiteral("Success"));
        const stSERV_OBJECT report = result.at(1).value<stSERV_OBJECT>();

        QCOMPARE(report.ServiceGroupID, 9);
        QCOMPARE(report.GroupName, QStringLiteral("Weekly water"));
        QCOMPARE(report.FrequencyTypeID, 2);
        QCOMPARE(report.FrequencyType, QStringLiteral("Weekly"));
        QCOMPARE(report.HourOfDayToRun, 8);
        QCOMPARE(report.IntervalInMinutes, 60);
        QCOMPARE(report.OrganisationID, 5);
        QCOMPARE(report.Organisation, QStringLiteral("North Yard"));
        QCOMPARE(report.ServiceTypeID, 1);
        QCOMPARE(report.ServiceType, QStringLiteral("Report"));
        // For this reply the worker leaves LastRunTime null and IsEnabled false; both are pinned
        // as the worker produces them.
        QVERIFY(report.LastRunTime.isNull());
        QVERIFY(!report.IsEnabled);

        QCOMPARE(report.UsersInServiceGroup.size(), 2);
        QCOMPARE(report.UsersInServiceGroup[0].Lastname, QStringLiteral("Lima"));
        QCOMPARE(report.UsersInServiceGroup[1].UserID, QStringLiteral("u-2"));
        // Missing members of a user read as an empty QString.
        QCOMPARE(report.UsersInServiceGroup[1].Firstname, QString());

        QCOMPARE(report.Services.size(), 2);
        const stSERV_SERVICE_ITEM& usage = report.Services[0];
        QCOMPARE(usage.ServiceID, 21);
        QCOMPARE(usage.ServiceName, QStringLiteral("Usage"));
        // Each service's own IsEnabled is read the same way as the report's and stays false.
        QVERIFY(!usage.IsEnabled);
        // An empty DataPlots array gives no plots, and a service without Bots, as below, gives no
        // bots.
        QCOMPARE(usage.DataPlots.size(), 0);
        QCOMPARE(usage.Bots.size(), 1);
        QCOMPARE(usage.Bots[0].BotID, 4);
        QCOMPARE(usage.Bots[0].BotName, QStringLiteral("Daily usage"));
        QCOMPARE(usage.Bots[0].BotsInServiceID, 41);
        QCOMPARE(usage.Bots[0].BotInputParameters.size(), 2);
        const stSERV_BOT_PARAM_ITEM& start = usage.Bots[0].BotInputParameters[0];
        QCOMPARE(start.ParameterCode, QStringLiteral("ST"));
        QCOMPARE(start.Parameter, QStringLiteral("Start time"));
        QCOMPARE(start.Value, QStringLiteral("06:00"));
        QCOMPARE(start.UnitOfMeasurementID, 2);
        QCOMPARE(start.UnitOfMeasurement, QStringLiteral("Time"));
        QCOMPARE(usage.Bots[0].BotInputParameters[1].ParameterCode, QStringLiteral("ET"));

        const stSERV_SERVICE_ITEM& plots = report.Services[1];
        QCOMPARE(plots.ServiceID, 22);
        QCOMPARE(plots.Bots.size(), 0);
        QCOMPARE(plots.DataPlots.size(), 1);
        const stSERV_DATA_PLOT_ITEM& tank = plots.DataPlots[0];
        QCOMPARE(tank.DataPlotID, 31);
        QCOMPARE(tank.DataPlotName, QStringLiteral("Tank"));
        QCOMPARE(tank.DataPlotsInServiceID, 32);
        QCOMPARE(tank.DataPlotParameters.size(), 3);
        QCOMPARE(tank.DataPlotParameters[0].ParameterID, 77);
        QCOMPARE(tank.DataPlotParameters[0].Name, QStringLiteral("Level"));
        QCOMPARE(tank.DataPlotParameters[0].UnitOfMeasurement, QStringLiteral("m"));
        // A numeric UnitOfMeasurement, 3 here, reads as an empty string rather than "3".
        QCOMPARE(tank.DataPlotParameters[1].UnitOfMeasurement, QString());
        // A parameter holding only its ID is still kept, with its other members left at their
        // defaults.
        QCOMPARE(tank.DataPlotParameters[2].ParameterID, 79);
    }

    void detailWithOddMembers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("firstUserID");
        QTest::addColumn<int>("services");
        QTest::addColumn<int>("firstServiceBots");

        // The text hour "8" reads as 0, a numeric UserID as "", the element 7 still counts as a
        // service, and Bots as an object or DataPlots as text give no items.
        QTest::newRow("mistyped members")
            << InfoReply(R"({"ReportDetails":{"HourOfDayToRun":"8","UsersInServiceGroup":[{"UserID":12}],)"
                         R"("Services":[7,{"Bots":{"BotID":1},"DataPlots":"x"}]}})")
            << true << "Success" << 0 << "" << 2 << 0;
        // Non-object elements still add entries: the null user gives one user with an empty ID,
        // and 1 and "b" give two bots.
        QTest::newRow("non-object elements still count")
            << InfoReply(R"({"ReportDetails":{"UsersInServiceGroup":[null],"Services":[{"Bots":[1,"b"]}]}})")
            << true << "Success" << 0 << "" << 1 << 2;
        // "-" marks that the user list must be empty, as opposed to holding one user with an empty
        // ID.
        QTest::newRow("ReportDetails missing") << InfoReply("{}") << true << "Success" << 0 << "-" << 0 << 0;
        QTest::newRow("Info a list") << InfoReply("[1]") << true << "Success" << 0 << "-" << 0 << 0;
        // A refusal ignores the Info it carries: ServiceGroupID stays 0 and no services are read.
        QTest::newRow("refused")
            << QByteArray(R"({"Status":false,"Message":"No such report.","Info":{"ReportDetails":)"
                          R"({"ServiceGroupID":9,"Services":[{}]}}})")
            << false << "No such report." << 0 << "-" << 0 << 0;
        QTest::newRow("not JSON") << QByteArray("]") << false << "Unexpected reply from the server." << 0
                                  << "-" << 0 << 0;
    }

    void detailWithOddMembers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        QFETCH(int, hour);
        QFETCH(QString, firstUserID);
        QFETCH(int, services);
        QFETCH(int, firstServiceBots);

        Made made = MakeWorker(Detail);
        const QList<QVariant> result = Answer(server, made, "/GetReportDetails", reply);
        QVERIFY(!result.isEmpty());
        QCOMPARE(result.at(0).toBool(), status);
        QCOMPARE(result.at(2).toString(), message);
        const stSERV_OBJECT report = result.at(1).value<stSERV_OBJECT>();
        QCOMPARE(report.HourOfDayToRun, hour);
        // No case sets a usable ServiceGroupID; the refused case carries 9 but it is not read.
        QCOMPARE(report.ServiceGroupID, 0);
        if (firstUserID == "-")
            QVERIFY(report.UsersInServiceGroup.isEmpty());
        else
            QCOMPARE(report.UsersInServiceGroup.value(0).UserID, firstUserID);
        QCOMPARE(report.Services.size(), services);
        if (services > 0) {
            QCOMPARE(report.Services[0].Bots.size(), firstServiceBots);
            QCOMPARE(report.Services[0].DataPlots.size(), 0);
        }
    }
};

// QTEST_MAIN builds the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestReportWorkers)
#include "tst_reportworkers.moc"
