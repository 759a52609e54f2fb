/*
 * Runs each API worker against a fake server that returns canned raw replies, and checks what the
 * worker emits. WorkerKind indexes both MakeWorker and the path table in PathOf, so their orders
 * must match. List and look-up workers emit a status and a ResultTable. On success the table's
 * first row is the header and each later row is one reply element; on refusal it holds a single
 * cell with the server message. Create, update and delete workers emit a status and a message
 * instead. The rows cover mistyped fields, a missing or non-list Info, and a Status sent as text.
 */
#include "FakeApiServer.h"
#include "solar/AlterOstraneWorker.h"
#include "solar/DeleteOstraneWorker.h"
#include "solar/EnableDisableOstraneWorker.h"
#include "solar/GetOstraneBatteryTypesWorker.h"
#include "solar/GetOstraneDetailsSetupWorker.h"
#include "solar/GetOstraneDetailsWorker.h"
#include "solar/GetOstraneInverterTypesWorker.h"
#include "solar/GetOstraneLatestPostWorker.h"
#include "solar/GetOstraneOccupancyLevelsWorker.h"
#include "solar/GetOstraneWorker.h"
#include "solar/LoadsheddingAreaOstraneWorker.h"
#include "solar/LoadsheddingAreaSearchObject.h"
#include "solar/UpdateOstraneBatteryCapWorker.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Rows = QVector<QVector<QString>>;

namespace {

// Given only to the list worker; the other workers are built without a token.
const QString kToken = QStringLiteral("token-123");
// A refusal carrying a message, one with no Message key at all, and one whose Status is the string
// "true" instead of a boolean.
const QByteArray kRefused = R"({"Status":false,"Message":"Device is offline.","Info":null})";
const QByteArray kRefusedSilently = R"({"Status":false,"Info":null})";
const QByteArray kStatusAsText = R"({"Status":"true","Message":"odd","Info":[]})";

// Values index paths[] in PathOf, so their order must follow that table: e.g. Delete is 8 and maps
// to "/OstraneController/DeleteOstrane".
enum WorkerKind
{
    List,
    Inverters,
    Occupancy,
    Batteries,
    SetupDevices,
    AreaSearch,
    Create,
    Update,
    Delete,
    EnableDisable,
    BatteryCapacity,
    Details,
    LatestPost
};

// Returned through the base class so the tests can call SendRequest on any kind. The default
// branch is the one that serves LatestPost.
std::unique_ptr<ManagementAPIWorker> MakeWorker(int kind)
{
    switch (kind) {
    case List:
        return std::make_unique<GetOstraneWorker>(nullptr, kToken);
    case Inverters:
        return std::make_unique<GetOstraneInverterTypesWorker>(nullptr);
    case Occupancy:
        return std::make_unique<GetOstraneOccupancyLevelsWorker>(nullptr);
    case Batteries:
        return std::make_unique<GetOstraneBatteryTypesWorker>(nullptr);
    case SetupDevices:
        return std::make_unique<GetOstraneDetailsSetupWorker>(nullptr);
    case AreaSearch:
        return std::make_unique<LoadsheddingAreaOstraneWorker>(nullptr);
    case Create:
        return std::make_unique<AlterOstraneWorker>(nullptr, false);
    case Update:
        return std::make_unique<AlterOstraneWorker>(nullptr, true);
    case Delete:
        return std::make_unique<DeleteOstraneWorker>(nullptr);
    case EnableDisable:
        return std::make_unique<EnableDisableOstraneWorker>(nullptr);
    case BatteryCapacity:
        return std::make_unique<UpdateOstraneBatteryCapWorker>(nullptr);
    case Details:
        return std::make_unique<GetOstraneDetailsWorker>(nullptr);
    default:
        return std::make_unique<GetOstraneLatestPostWorker>(nullptr);
    }
}

// The result signal of a list or look-up worker.
std::unique_ptr<QSignalSpy> ListSpy(ManagementAPIWorker* worker, int kind)
{
    // Each cast must match the class MakeWorker builds for the same kind. Only list and look-up
    // kinds are passed here, and the default branch serves LatestPost.
    switch (kind) {
    case List:
        return std::make_unique<QSignalSpy>(static_cast<GetOstraneWorker*>(worker),
                                            &GetOstraneWorker::AllOstraneReady);
    case Inverters:
        return std::make_unique<QSignalSpy>(static_cast<GetOstraneInverterTypesWorker*>(worker),
                                            &GetOstraneInverterTypesWorker::AllInverterTypesReady);
    case Occupancy:
        return std::make_unique<QSignalSpy>(static_cast<GetOstraneOccupancyLevelsWorker*>(worker),
                                            &GetOstraneOccupancyLevelsWorker::AllOccupancyLevelsReady);
    case Batteries:
        return std::make_unique<QSignalSpy>(static_cast<GetOstraneBatteryTypesWorker*>(worker),
                                            &GetOstraneBatteryTypesWorker::AllBatteryTypesReady);
    case SetupDevices:
        return std::make_unique<QSignalSpy>(static_cast<GetOstraneDetailsSetupWorker*>(worker),
                                            &GetOstraneDetailsSetupWorker::DetailsSetupReady);
    case AreaSearch:
        return std::make_unique<QSignalSpy>(static_cast<LoadsheddingAreaOstraneWorker*>(worker),
                                            &LoadsheddingAreaOstraneWorker::Loadsheddingarearetrieved);
    default:
        return std::make_unique<QSignalSpy>(static_cast<GetOstraneLatestPostWorker*>(worker),
                                            &GetOstraneLatestPostWorker::LatestPostReady);
    }
}

// kind must be a WorkerKind value from 0 to 12, as it indexes the table directly.
QString PathOf(int kind)
{
    static const char* const paths[] = {
        "/OstraneController/GetOstraneDevices",      "/OstraneController/GetInverterTypes",
        "/OstraneController/GetOccupancyLevels",     "/OstraneController/GetBatteryTypes",
        "/OstraneController/GetOstraneSetupDevices", "/OstraneController/SearchLoadsheddingAreas",
        "/OstraneController/CreateOstraneMetaData",  "/OstraneController/UpdateOstraneMetaData",
        "/OstraneController/DeleteOstrane",          "/OstraneController/EnableDisableOstrane",
        "/OstraneController/SetBatCapacitySetting",  "/OstraneController/GetOstraneDetails",
        "/OstraneController/GetLatestSettingsPost"};
    return QString::fromLatin1(paths[kind]);
}

// Wraps raw Info text in a successful envelope without checking it, so malformed Info can be
// injected. For example, Listing("[]") gives {"Status":true,"Message":"","Info":[]}.
QByteArray Listing(const QByteArray& info)
{
    return R"({"Status":true,"Message":"","Info":)" + info + "}";
}

} // namespace

class TestSolarWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase()
    {
        // The result tables and the metadata struct travel as QVariant signal arguments, which is
        // how the spies read them back with value<>().
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stOSTRANE_METADATA_OBJECT>();
        QVERIFY(server.start());
    }

    void init()
    {
        // Each test starts from a cleared server before it sets its own replies.
        server.clear();
        server.useForEndpoints();
    }

    void cleanup() { server.releaseAll(); }

    // A search object with no area set still sends the "area" key as an empty string; here the
    // worker is driven through Send with the object.
    void areaSearchSendsEmptyArea()
    {
        server.setResponse(PathOf(AreaSearch), FakeResponse::envelope(true, "", QJsonArray()));
        LoadsheddingAreaOstraneWorker worker(nullptr);
        QSignalSpy results(&worker, &LoadsheddingAreaOstraneWorker::Loadsheddingarearetrieved);
        LoadsheddingAreaSearchObject search;
        worker.Send(search);
        QVERIFY(results.wait());
        QCOMPARE(server.requests(PathOf(AreaSearch)).first().json(), (QJsonObject{{"area", ""}}));
    }

    // Expected rows start with the header. In the systems reply, booleans show as "True"/"False"
    // and "true" as text shows "False". A numeric DeviceUID shows empty, and BatteryQTY 2.5 or "3"
    // shows "0". A missing field shows empty, "0" or "False" by its type.
    void lists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("systems")
            << int(List)
            << Listing(
                   R"([{"DeviceUID":"00451","SerialNumber":"OST-2291","FriendlyName":"Roof",)"
                   R"("Organisation":"Harbour Works","Type":"Hybrid","BatteryType":"LiFePO4","BatteryQTY":2,)"
                   R"("OccupancyLevel":"Home","ControlEnabled":true,"ActiveSubscription":false,)"
                   R"("SetupComplete":"true","IsEnabled":true},)"
                   R"({"DeviceUID":451,"BatteryQTY":2.5},{"BatteryQTY":"3"}])")
            << true
            << Rows{{"DeviceUID", "SerialNumber", "FriendlyName", "Organisation", "Type", "BatteryType",
                     "BatteryQTY", "OccupancyLevel", "ControlEnabled", "ActiveSubscription", "SetupComplete",
                     "IsEnabled"},
                    {"00451", "OST-2291", "Roof", "Harbour Works", "Hybrid", "LiFePO4", "2", "Home", "True",
                     "False", "False", "True"},
                    {"", "", "", "", "", "", "0", "", "False", "False", "False", "False"},
                    {"", "", "", "", "", "", "0", "", "False", "False", "False", "False"}};
        QTest::newRow("inverters") << int(Inverters)
                                   << Listing(R"([{"OstraneTypeID":3,"OstraneType":"Hybrid 8 kW"}])") << true
                                   << Rows{{"OstraneTypeID", "OstraneType"}, {"3", "Hybrid 8 kW"}};
        // A bare number in the list still yields a row, filled with the defaults "0" and "".
        QTest::newRow("occupancy") << int(Occupancy)
                                   << Listing(R"([{"OccupancyLevelID":2,"OccupancyLevel":"Office"},7])")
                                   << true
                                   << Rows{
                                          {"OccupancyLevelID", "OccupancyLevel"}, {"2", "Office"}, {"0", ""}};
        QTest::newRow("batteries") << int(Batteries)
                                   << Listing(R"([{"BatteryTypeID":4,"BatteryType":"LiFePO4 5 kWh"}])")
                                   << true << Rows{{"BatteryTypeID", "BatteryType"}, {"4", "LiFePO4 5 kWh"}};
        // A numeric LoadsheddingAreaID shows empty, as only a string value is taken.
        QTest::newRow("setup devices")
            << int(SetupDevices)
            << Listing(
                   R"([{"DeviceID":"00460","SerialNumber":"OST-3001","OrganisationID":12,)"
                   R"("Organisation":"Harbour Works","LoadsheddingAreaID":"1042","LoadsheddingArea":"Block 7"},)"
                   R"({"DeviceID":"00461","LoadsheddingAreaID":1042}])")
            << true
            << Rows{{"DeviceID", "SerialNumber", "OrganisationID", "Organisation", "LoadsheddingAreaID",
                     "LoadsheddingArea"},
                    {"00460", "OST-3001", "12", "Harbour Works", "1042", "Block 7"},
                    {"00461", "", "0", "", "", ""}};
        // A numeric ID shows empty, like the other string fields fed a number.
        QTest::newRow("areas")
            << int(AreaSearch)
            << Listing(R"([{"ID":"1042","Name":"Block 7","Region":"Cape Town"},{"ID":1043}])") << true
            << Rows{{"ID", "Name", "Region"}, {"1042", "Block 7", "Cape Town"}, {"", "", ""}};
        // A numeric LatestValue shows empty, and the missing string fields in that element show
        // empty too.
        QTest::newRow("latest post")
            << int(LatestPost)
            << Listing(R"([{"ParameterName":"Battery capacity","Parameter":"BATCAP","Formula":"x",)"
                       R"("LatestValue":"80","DesiredValue":"100","MostRecentPost":"2026-12-12 10:00"},)"
                       R"({"ParameterName":"Mode","LatestValue":3}])")
            << true
            << Rows{
                   {"ParameterName", "Parameter", "Formula", "LatestValue", "DesiredValue", "MostRecentPost"},
                   {"Battery capacity", "BATCAP", "x", "80", "100", "2026-12-12 10:00"},
                   {"Mode", "", "", "", "", ""}};

        // Five envelope cases for every list kind. An empty list, a missing Info or an object Info
        // counts as success with no rows at all, not even the header. A missing Message fails with
        // one empty cell, and Status as text fails with the message "odd".
        for (int kind : {int(List), int(Inverters), int(Occupancy), int(Batteries), int(SetupDevices),
                         int(AreaSearch), int(LatestPost)}) {
            // Row names come from the last path segment, e.g. "GetOstraneDevices: empty".
            const QByteArray name = PathOf(kind).section('/', -1).toLatin1();
            QTest::addRow("%s: empty", name.constData()) << kind << Listing("[]") << true << Rows{};
            QTest::addRow("%s: Info missing", name.constData())
                << kind << QByteArray(R"({"Status":true})") << true << Rows{};
            QTest::addRow("%s: Info an object", name.constData()) << kind << Listing("{}") << true << Rows{};
            QTest::addRow("%s: refused without message", name.constData())
                << kind << kRefusedSilently << false << Rows{{""}};
            QTest::addRow("%s: Status as text", name.constData())
                << kind << kStatusAsText << false << Rows{{"odd"}};
        }
    }

    // Exactly one emission is expected per request. The first argument is the status and the
    // second carries the rows.
    void lists()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        server.setResponse(PathOf(kind), FakeResponse::raw(200, reply));

        std::unique_ptr<ManagementAPIWorker> worker = MakeWorker(kind);
        std::unique_ptr<QSignalSpy> results = ListSpy(worker.get(), kind);
        worker->SendRequest();
        QVERIFY(results->wait());
        QCOMPARE(results->count(), 1);
        QTEST(results->at(0).at(0).toBool(), "status");
        QTEST(*results->at(0).at(1).value<ResultTable>(), "rows");
    }

    // The success text comes from the worker, since the reply's Message is empty. A refusal passes
    // the server message through, which is empty when Message is absent.
    void changes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        const QByteArray done = R"({"Status":true,"Message":"","Info":{"Status":0}})";
        // These endpoints answer with the envelope alone: a result code in Info changes nothing.
        const QByteArray doneWithCode = R"({"Status":true,"Message":"","Info":{"Status":3}})";
        const struct
        {
            int kind;
            const char* success;
        } workers[] = {{Create, "Ostrane data successfully created."},
                       {Update, "Ostrane data successfully updated."},
                       {Delete, "Ostrane device(s) deleted successfully."}};
        for (const auto& worker : workers) {
            const QByteArray name = PathOf(worker.kind).section('/', -1).toLatin1();
            auto row = [&](const char* what) { return &QTest::addRow("%s: %s", name.constData(), what); };
            *row("success") << worker.kind << done << true << worker.success;
            *row("success with a code") << worker.kind << doneWithCode << true << worker.success;
            *row("refused without message") << worker.kind << kRefusedSilently << false << "";
            *row("Status as text") << worker.kind << kStatusAsText << false << "odd";
        }
    }

    void changes()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        server.setResponse(PathOf(kind), FakeResponse::raw(200, reply));

        std::unique_ptr<ManagementAPIWorker> worker = MakeWorker(kind);
        std::unique_ptr<QSignalSpy> results;
        // Delete has its own signal, while create and update share
        // AlterOstraneWorker::OstraneAlter.
        if (kind == Delete)
            results = std::make_unique<QSignalSpy>(static_cast<DeleteOstraneWorker*>(worker.get()),
                                                   &DeleteOstraneWorker::OstraneDeleted);
        else
            results = std::make_unique<QSignalSpy>(static_cast<AlterOstraneWorker*>(worker.get()),
                                                   &AlterOstraneWorker::OstraneAlter);
        worker->SendRequest();
        QVERIFY(results->wait());
        QCOMPARE(results->count(), 1);
        QTEST(results->at(0).at(0).toBool(), "status");
        QTEST(results->at(0).at(1).toString(), "message");
    }

    // Success gives an empty table even though Info holds an element whose Status is false. A
    // refusal gives one row holding the message, or an empty cell when there is none.
    void enableDisable_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("success") << QByteArray(R"({"Status":true,"Message":"","Info":[{"Status":false}]})")
                                 << true << Rows{};
        QTest::newRow("refused") << kRefused << false << Rows{{"Device is offline."}};
        QTest::newRow("refused without message") << kRefusedSilently << false << Rows{{""}};
    }

    void enableDisable()
    {
        QFETCH(QByteArray, reply);
        server.setResponse(PathOf(EnableDisable), FakeResponse::raw(200, reply));
        EnableDisableOstraneWorker worker(nullptr);
        // The signal is declared on ManagementAPIWorker, so the spy uses the base-class member.
        QSignalSpy results(&worker, &ManagementAPIWorker::EnableDisableDone);
        worker.SendRequest();
        QVERIFY(results.wait());
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(*results.at(0).at(1).value<ResultTable>(), "rows");
    }

    // A status code in Info still counts as success, while a refusal or a non-JSON body is
    // failure.
    void batteryCapacity_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::newRow("taken") << QByteArray(R"({"Status":true,"Message":"","Info":{"Status":2}})") << true;
        QTest::newRow("refused with a message") << kRefused << false;
        QTest::newRow("not JSON") << QByteArray("oops") << false;
    }

    void batteryCapacity()
    {
        QFETCH(QByteArray, reply);
        server.setResponse(PathOf(BatteryCapacity), FakeResponse::raw(200, reply));
        UpdateOstraneBatteryCapWorker worker(nullptr);
        QSignalSpy results(&worker, &UpdateOstraneBatteryCapWorker::BatteryCapacityReady);
        worker.SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(results.count(), 1);
        // The signal carries only the status, with no message or table.
        QCOMPARE(results.at(0).count(), 1);
        QTEST(results.at(0).at(0).toBool(), "status");
    }

    // Three sends are issued without waiting, and each must get its own emission and its own
    // request. QTRY is used because the replies arrive asynchronously.
    void threeDeletesGiveThreeAnswers()
    {
        server.setResponse(PathOf(Delete), FakeResponse::envelope(true, "", QJsonObject()));
        DeleteOstraneWorker worker(nullptr);
        QSignalSpy results(&worker, &DeleteOstraneWorker::OstraneDeleted);
        for (int i = 0; i < 3; ++i)
            worker.SendRequest();
        QTRY_COMPARE(results.count(), 3);
        QCOMPARE(server.count(PathOf(Delete)), 3);
    }

    // The details signal carries the status, the filled struct and the message "Success".
    void details()
    {
        const QJsonObject info{
            {"OstraneDetails", QJsonObject{{"DeviceID", "00451"},
                                           {"SerialNumber", "OST-2291"},
                                           {"Name", "Roof array"},
                                           {"OrganisationID", 12},
                                           {"OrganisationName", "Harbour Works"},
                                           {"OstraneTypeID", 3},
                                           {"OstraneType", "Hybrid 8 kW"},
                                           {"BatteryTypeID", 4},
                                           {"BatteryType", "LiFePO4"},
                                           {"BatteryQTY", 2},
                                           {"OccupancyLevelID", 2},
                                           {"OccupancyLevel", "Office"},
                                           {"SolarWeatherSiteID", 88},
                                           {"LoadsheddingAreaID", "1042"},
                                           {"LoadsheddingArea", "Block 7"},
                                           {"Latitude", -33.9249},
                                           {"Longitude", 18.4241},
                                           {"SolarStrings", QJsonArray{QJsonObject{{"SolarStringID", 71},
                                                                                   {"StringDirection", 45},
                                                                                   {"StringRating", 5000},
                                                                                   {"Angle", 30}},
                                                                       QJsonObject{{"SolarStringID", 72},
                                                                                   {"StringDirection", -135}},
                                                                       "not an object"}}}}};
        server.setResponse(PathOf(Details), FakeResponse::envelope(true, "", info));

        GetOstraneDetailsWorker worker(nullptr);
        QSignalSpy results(&worker, &GetOstraneDetailsWorker::OstraneDetailsReady);
        worker.SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(results.at(0).at(0).toBool(), true);
        QCOMPARE(results.at(0).at(2).toString(), QStringLiteral("Success"));
        const auto system = results.at(0).at(1).value<stOSTRANE_METADATA_OBJECT>();
        QCOMPARE(system.DeviceID, QStringLiteral("00451"));
        QCOMPARE(system.SerialNumber, QStringLiteral("OST-2291"));
        QCOMPARE(system.Name, QStringLiteral("Roof array"));
        QCOMPARE(system.OrganisationID, 12);
        QCOMPARE(system.OrganisationName, QStringLiteral("Harbour Works"));
        QCOMPARE(system.OstraneTypeID, 3);
        QCOMPARE(system.OstraneType, QStringLiteral("Hybrid 8 kW"));
        QCOMPARE(system.BatteryTypeID, 4);
        QCOMPARE(system.BatteryType, QStringLiteral("LiFePO4"));
        QCOMPARE(system.BatteryQTY, 2);
        QCOMPARE(system.OccupancyLevelID, 2);
        QCOMPARE(system.OccupancyLevel, QStringLiteral("Office"));
        QCOMPARE(system.SolarWeatherSiteID, 88);
        QCOMPARE(system.LoadsheddingAreaID, QStringLiteral("1042"));
        QCOMPARE(system.LoadsheddingArea, QStringLiteral("Block 7"));
        QCOMPARE(system.Latitude, -33.9249);
        QCOMPARE(system.Longitude, 18.4241);
        // A non-object entry still adds a default string, so there are three strings; the second
        // string's missing rating reads 0, and the third string's id is 0.
        QCOMPARE(system.SolarStrings.size(), 3);
        QCOMPARE(system.SolarStrings.at(0).SolarStringID, 71);
        QCOMPARE(system.SolarStrings.at(0).StringDirection, 45);
        QCOMPARE(system.SolarStrings.at(0).StringRating, 5000);
        QCOMPARE(system.SolarStrings.at(0).Angle, 30);
        QCOMPARE(system.SolarStrings.at(1).SolarStringID, 72);
        QCOMPARE(system.SolarStrings.at(1).StringDirection, -135);
        QCOMPARE(system.SolarStrings.at(1).StringRating, 0);
        QCOMPARE(system.SolarStrings.at(2).SolarStringID, 0);
    }

    // Mistyped members fall back to defaults: a numeric area id gives empty, text numbers give 0,
    // 2.5 gives 0, and an object SolarStrings gives no strings. A missing details object or a list
    // Info is still success. A non-JSON body fails with a fixed message, and a refusal passes the
    // server text.
    void detailsWithOddParts_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("mistyped members")
            << QByteArray(R"({"Status":true,"Info":{"OstraneDetails":{"LoadsheddingAreaID":1042,)"
                          R"("Latitude":"-33.9","OrganisationID":"12","BatteryQTY":2.5,"SolarStrings":{}}}})")
            << true << "Success";
        QTest::newRow("no strings") << QByteArray(R"({"Status":true,"Info":{"OstraneDetails":{}}})") << true
                                    << "Success";
        QTest::newRow("no details") << QByteArray(R"({"Status":true,"Info":{}})") << true << "Success";
        QTest::newRow("Info a list") << QByteArray(R"({"Status":true,"Info":[]})") << true << "Success";
        QTest::newRow("refused") << kRefused << false << "Device is offline.";
        QTest::newRow("not JSON") << QByteArray("<html>") << false << "Unexpected reply from the server.";
    }

    void detailsWithOddParts()
    {
        QFETCH(QByteArray, reply);
        server.setResponse(PathOf(Details), FakeResponse::raw(200, reply));
        GetOstraneDetailsWorker worker(nullptr);
        QSignalSpy results(&worker, &GetOstraneDetailsWorker::OstraneDetailsReady);
        worker.SendRequest();
        QVERIFY(results.wait());
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(2).toString(), "message");
        const auto system = results.at(0).at(1).value<stOSTRANE_METADATA_OBJECT>();
        // In every row these fields end at their defaults, whether they were mistyped, missing or
        // never parsed.
        QVERIFY(system.LoadsheddingAreaID.isEmpty() && system.DeviceID.isEmpty());
        QCOMPARE(system.Latitude, 0.0);
        QCOMPARE(system.OrganisationID, 0);
        QCOMPARE(system.BatteryQTY, 0);
        QVERIFY(system.SolarStrings.isEmpty());
    }
};

// Creates the full application object before running the slots.
QTEST_MAIN(TestSolarWorkers)
#include "tst_solarworkers.moc"
