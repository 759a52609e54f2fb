/*
 * Tests the device look-up workers directly against a fake API server, with no page involved.
 * LookUps maps each data-row name to a worker factory and that worker's result signal, so the
 * data-driven tests share one body. requests checks the HTTP method, headers and body that each
 * worker sends. bodies and cascadeBodies check the JSON that the request objects produce. tables
 * feeds raw reply bytes to each worker and compares the emitted status and ResultTable, and
 * httpFailure checks that an HTTP error arrives only as WorkerError.
 */
#include "FakeApiServer.h"
#include "WorkerReply.h"
#include "devices/GetConfigNumbersObject.h"
#include "devices/GetConfigNumbersWorker.h"
#include "devices/GetDeviceLatestPostObject.h"
#include "devices/GetDeviceLatestPostWorker.h"
#include "devices/GetDeviceParametersObject.h"
#include "devices/GetDeviceParametersWorker.h"
#include "devices/GetDeviceTypesWorker.h"
#include "devices/GetDevicesInOrganisationObject.h"
#include "devices/GetDevicesInOrganisationWorker.h"
#include "devices/GetDevicesWorker.h"
#include "devices/GetHardwareVersionsWorker.h"
#include "devices/GetHardwareVesionsObject.h"
#include "devices/GetSoftwareVersionsObject.h"
#include "devices/GetSoftwareVersionsWorker.h"
#include "devices/GetTemplateParametersObject.h"
#include "devices/GetTemplateParametersWorker.h"
#include "devices/GetUnitsOfMeasurementsWorker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using Rows = QVector<QVector<QString>>;

namespace {

// One look-up worker with its result signal, as the table rows name them.
struct LookUp
{
    // Returns a new worker with no parent; the caller owns it and holds it in a unique_ptr.
    std::function<ManagementAPIWorker*()> make;
    // A SIGNAL() signature string, so QSignalSpy can connect to it by name. It must match the
    // worker's signal exactly, otherwise the spy is invalid, which tables checks.
    const char* signal;
};

const QHash<QString, LookUp>& LookUps()
{
    // Built once, on the first call. The keys must match the lookUp column of the data rows. Only
    // the device-list worker gets a token, which is why requests expects a JWT header for that row
    // alone.
    static const QHash<QString, LookUp> all{
        {"devices of a site",
         {[] { return new GetDevicesInOrganisationWorker(nullptr); },
          SIGNAL(AllDevicesInOrgReady(bool, ResultTable))}},
        {"device parameters",
         {[] { return new GetDeviceParametersWorker(nullptr); },
          SIGNAL(AllDeviceParametersReady(bool, ResultTable))}},
        {"device list",
         {[] { return new GetDevicesWorker(nullptr, QStringLiteral("token-7")); },
          SIGNAL(AllDevicesReady(bool, ResultTable))}},
        {"device types",
         {[] { return new GetDeviceTypesWorker(nullptr); }, SIGNAL(AllDeviceTypesReady(bool, ResultTable))}},
        {"config numbers",
         {[] { return new GetConfigNumbersWorker(nullptr); },
          SIGNAL(AllConfigNumbersReady(bool, ResultTable))}},
        {"hardware versions",
         {[] { return new GetHardwareVersionsWorker(nullptr); },
          SIGNAL(AllHardwareVerReady(bool, ResultTable))}},
        {"software versions",
         {[] { return new GetSoftwareVersionsWorker(nullptr); },
          SIGNAL(AllSoftwareVerReady(bool, ResultTable))}},
        {"template parameters",
         {[] { return new GetTemplateParametersWorker(nullptr); },
          SIGNAL(AllTemplateParamsReady(bool, ResultTable))}},
        {"units",
         {[] { return new GetUnitsOfMeasurementsWorker(nullptr); },
          SIGNAL(AllUnitsReady(bool, ResultTable))}},
        {"latest post",
         {[] { return new GetDeviceLatestPostWorker(nullptr); }, SIGNAL(LatestPostReady(bool, ResultTable))}},
    };
    return all;
}

} // namespace

class TestDeviceLookUps : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase()
    {
        // Registered before any spy is made, so QSignalSpy can keep the ResultTable argument that
        // tables later reads back with qvariant_cast.
        RegisterResultTableMetaTypes();
        QVERIFY(server.start());
    }

    void init()
    {
        // Clears recorded requests and replies so that counts such as total() start from zero in
        // every test.
        server.clear();
        server.useForEndpoints();
    }

    // Each row names a look-up, the path and HTTP method it must use, and whether it sends the JWT
    // header.
    void requests_data()
    {
        QTest::addColumn<QString>("lookUp");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("withToken");

        QTest::newRow("devices of a site") << "devices of a site"
                                           << "/GetDevicesInOrganisation" << QByteArray("POST") << false;
        QTest::newRow("device parameters") << "device parameters"
                                           << "/GetDeviceParameters" << QByteArray("POST") << false;
        QTest::newRow("device list") << "device list"
                                     << "/GetDevices" << QByteArray("GET") << true;
        QTest::newRow("device types") << "device types"
                                      << "/GetDeviceTypes" << QByteArray("GET") << false;
        QTest::newRow("config numbers") << "config numbers"
                                        << "/GetConfigNumbers" << QByteArray("POST") << false;
        QTest::newRow("hardware versions") << "hardware versions"
                                           << "/GetHardwareVersions" << QByteArray("POST") << false;
        QTest::newRow("software versions") << "software versions"
                                           << "/GetSoftwareVersions" << QByteArray("POST") << false;
        QTest::newRow("template parameters") << "template parameters"
                                             << "/GetTemplateParameters" << QByteArray("POST") << false;
        QTest::newRow("units") << "units"
                               << "/GetUnitsOfMeasurements" << QByteArray("GET") << false;
        QTest::newRow("latest post") << "latest post"
                                     << "/GetDeviceLatestPost" << QByteArray("POST") << false;
    }

    // Endpoint and token rule; a GET never carries the stored body, and a second send repeats the request.
    void requests()
    {
        QFETCH(QString, lookUp);
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        QFETCH(bool, withToken);
        // The fallback answers any path with a successful empty list, so both sends get an answer.
        server.setFallback(FakeResponse::envelope(true, QString(), QJsonArray()));

        const std::unique_ptr<ManagementAPIWorker> worker(LookUps().value(lookUp).make());
        // One body is used for every worker, whether or not it fits the endpoint. It tests that a
        // POST sends the stored text byte for byte.
        const QString body = QStringLiteral("{\n    \"OrganisationID\": 7\n}\n");
        worker->SetRequestData(body);
        // The second send must repeat the request and not be ignored.
        worker->SendRequest();
        worker->SendRequest();
        QVERIFY(server.waitForCount(path, 2));

        // A total of exactly two proves that no worker also calls a second endpoint.
        QCOMPARE(server.total(), 2);
        for (const RecordedRequest& seen : server.requests(path)) {
            QCOMPARE(seen.method, method);
            // Every request carries this ApiKey header, whatever the endpoint.
            QCOMPARE(seen.header("ApiKey"), QByteArray("test-api-key"));
            QCOMPARE(seen.hasHeader("JWT"), withToken);
            if (withToken)
                QCOMPARE(seen.header("JWT"), QByteArray("token-7"));
            // For GET the body is empty even though request data was set; for POST it is the UTF-8
            // form of the stored text.
            QCOMPARE(seen.body, method == "GET" ? QByteArray() : body.toUtf8());
        }
    }

    void bodies()
    {
        GetDevicesInOrganisationObject site;
        // A new object sends OrganisationID 0, and the setter replaces it, giving 42.
        QCOMPARE(Parsed(site.ToJson()), (QJsonObject{{"OrganisationID", 0}}));
        site.SetOrganisationID(42);
        QCOMPARE(Parsed(site.ToJson()), (QJsonObject{{"OrganisationID", 42}}));

        // A device is named by its UID: the ID is a JSON string, not a number.
        GetDeviceParametersObject device;
        // An unset device ID is sent as an empty string, not left out.
        QCOMPARE(Parsed(device.ToJson()), (QJsonObject{{"DeviceID", ""}}));
        device.SetDeviceID("D-0042");
        QCOMPARE(Parsed(device.ToJson()), (QJsonObject{{"DeviceID", "D-0042"}}));

        GetDeviceLatestPostObject post;
        // The latest-post body has the same shape as the parameters body: a single DeviceID
        // string.
        QCOMPARE(Parsed(post.ToJson()), (QJsonObject{{"DeviceID", ""}}));
        post.SetDeviceID("0042");
        QCOMPARE(Parsed(post.ToJson()), (QJsonObject{{"DeviceID", "0042"}}));
    }

    // The cascade's bodies: one integer each, 0 until set.
    void cascadeBodies()
    {
        GetConfigNumbersObject config;
        GetHardwareVesionsObject hardware;
        GetSoftwareVersionsObject software;
        GetTemplateParametersObject templates;
        // Each body carries a single key: the device type for config numbers, the config number
        // for hardware versions, the hardware version for software versions, and the software
        // version for template parameters.
        QCOMPARE(Parsed(config.ToJson()), (QJsonObject{{"DeviceTypeID", 0}}));
        QCOMPARE(Parsed(hardware.ToJson()), (QJsonObject{{"ConfigNumberID", 0}}));
        QCOMPARE(Parsed(software.ToJson()), (QJsonObject{{"HardwareVersionID", 0}}));
        QCOMPARE(Parsed(templates.ToJson()), (QJsonObject{{"SoftwareVersionID", 0}}));
        config.SetDeviceTypeID(3);
        hardware.SetConfigNumberID(4);
        software.SetHardwareVersionID(5);
        templates.SetSoftwareVersionID(6);
        // Each setter changes only its own key, and the value stays a JSON integer.
        QCOMPARE(Parsed(config.ToJson()), (QJsonObject{{"DeviceTypeID", 3}}));
        QCOMPARE(Parsed(hardware.ToJson()), (QJsonObject{{"ConfigNumberID", 4}}));
        QCOMPARE(Parsed(software.ToJson()), (QJsonObject{{"HardwareVersionID", 5}}));
        QCOMPARE(Parsed(templates.ToJson()), (QJsonObject{{"SoftwareVersionID", 6}}));
    }

    // The expected rows hold the fixed column names first and then one row per record. An empty or
    // wrongly shaped Info gives no rows at all, not even the header row. A refusal gives one
    // single-cell row holding the Message, and a reply that is not JSON gives a fixed text.
    void tables_data()
    {
        QTest::addColumn<QString>("lookUp");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // Extra is dropped because the columns come from a fixed key list; the second record,
        // which has no Extra, reads the same way as the first.
        QTest::newRow("site with two devices")
            << "devices of a site"
            << InfoReply(R"([{"DeviceID":"D-1","Name":"Pump","Extra":1},{"DeviceID":"D-2","Name":"Tank"}])")
            << true << Rows{{"DeviceID", "Name"}, {"D-1", "Pump"}, {"D-2", "Tank"}};
        QTest::newRow("site without devices") << "devices of a site" << InfoReply("[]") << true << Rows{};
        // DeviceID 17 is a number and reads as an empty cell. The bare 5 is not an object, yet it
        // still yields a row, with every cell empty.
        QTest::newRow("numeric DeviceID reads empty")
            << "devices of a site" << InfoReply(R"([{"DeviceID":17,"Name":"Pump"}, 5])") << true
            << Rows{{"DeviceID", "Name"}, {"", "Pump"}, {"", ""}};
        // An Info of the wrong JSON type is not an error: the status stays true and the table is
        // empty.
        QTest::newRow("devices Info an object")
            << "devices of a site" << InfoReply(R"({"DeviceID":"D-1"})") << true << Rows{};
        QTest::newRow("devices Info a text")
            << "devices of a site" << InfoReply(R"("D-1")") << true << Rows{};
        QTest::newRow("devices refused")
            << "devices of a site" << QByteArray(R"({"Status":false,"Message":"No such site.","Info":[]})")
            << false << Rows{{"No such site."}};
        // Bytes that do not parse as JSON give status false with a fixed message.
        QTest::newRow("devices reply not JSON") << "devices of a site" << QByteArray("<html>") << false
                                                << Rows{{"Unexpected reply from the server."}};

        // Parameters sit under Info.Parameters. Only ParameterID and Name are kept, and the number
        // 12 is written out as the text 12.
        QTest::newRow("one parameter, code dropped")
            << "device parameters"
            << InfoReply(R"({"Parameters":[{"ParameterID":12,"Name":"Flow","Code":"F1","Formula":"x",)"
                         R"("UnitOfMeasurementID":3,"UnitOfMeasurement":"l/s"}]})")
            << true << Rows{{"ParameterID", "Name"}, {"12", "Flow"}};
        // A missing ID, 2.5 and the string 7 all read as 0, because only whole JSON numbers are
        // taken.
        QTest::newRow("missing or fractional ParameterID reads 0")
            << "device parameters"
            << InfoReply(R"({"Parameters":[{"Name":"Level"},{"ParameterID":2.5,"Name":"Temp"},)"
                         R"({"ParameterID":"7","Name":"Volt"}]})")
            << true << Rows{{"ParameterID", "Name"}, {"0", "Level"}, {"0", "Temp"}, {"0", "Volt"}};
        QTest::newRow("parameters Info empty") << "device parameters" << InfoReply("{}") << true << Rows{};
        // The parameters reply wants an object in Info, so a list there gives an empty table.
        QTest::newRow("parameters Info a list")
            << "device parameters" << InfoReply(R"([{"ParameterID":1,"Name":"Flow"}])") << true << Rows{};
        QTest::newRow("Parameters not a list")
            << "device parameters" << InfoReply(R"({"Parameters":{"ParameterID":1}})") << true << Rows{};
        QTest::newRow("parameters refused")
            << "device parameters" << QByteArray(R"({"Status":false,"Message":"Unknown device."})") << false
            << Rows{{"Unknown device."}};

        // Every device-list column is read as text, so the numbers 77 and 5 in the second record
        // read empty, just like its missing keys.
        QTest::newRow("device list, every column text")
            << "device list"
            << InfoReply(R"([{"UID":"D-1","SerialNumber":"SN1","Name":"Pump","Organisation":"North",)"
                         R"("DeviceType":"Flow","ConfigNumber":"C1","HardwareVersion":"H1",)"
                         R"("SoftwareVersion":"S1","NextPostingTime":"2024-03-10 14:00"},)"
                         R"({"UID":"D-2","SerialNumber":77,"NextPostingTime":5}])")
            << true
            << Rows{{"UID", "SerialNumber", "Name", "Organisation", "DeviceType", "ConfigNumber",
                     "HardwareVersion", "SoftwareVersion", "NextPostingTime"},
                    {"D-1", "SN1", "Pump", "North", "Flow", "C1", "H1", "S1", "2024-03-10 14:00"},
                    {"D-2", "", "", "", "", "", "", "", ""}};
        QTest::newRow("device list Info an object") << "device list" << InfoReply("{}") << true << Rows{};
        // Rows keep the server's order, ID 2 before ID 1; nothing is sorted.
        QTest::newRow("two device types")
            << "device types"
            << InfoReply(R"([{"DeviceTypeID":2,"Type":"Flow"},{"DeviceTypeID":1,"Type":"Level"}])") << true
            << Rows{{"DeviceTypeID", "Type"}, {"2", "Flow"}, {"1", "Level"}};
        // PrimaryParameterCode 12 is a number in a text column and reads empty, while ID 5 is
        // written out as text.
        QTest::newRow("config numbers, numeric code reads empty")
            << "config numbers"
            << InfoReply(R"([{"ConfigNumberID":5,"ConfigNumber":"C-5","PrimaryParameterCode":12,)"
                         R"("SecondaryParameterCode":"B"}])")
            << true
            << Rows{{"ConfigNumberID", "ConfigNumber", "PrimaryParameterCode", "SecondaryParameterCode"},
                    {"5", "C-5", "", "B"}};
        QTest::newRow("hardware versions")
            << "hardware versions" << InfoReply(R"([{"HardwareVersionID":7,"Version":"H7"}])") << true
            << Rows{{"HardwareVersionID", "Version"}, {"7", "H7"}};
        QTest::newRow("software versions")
            << "software versions" << InfoReply(R"([{"SoftwareVersionID":8,"Version":"S8"}])") << true
            << Rows{{"SoftwareVersionID", "Version"}, {"8", "S8"}};
        // IsUsed true becomes True, while the string true and a missing IsUsed both become False.
        // UnitOfMeasurementID given as the string 4 reads 0, just like a missing one.
        QTest::newRow("template parameters, flags and a text unit ID")
            << "template parameters"
            << InfoReply(
                   R"([{"Code":"F1","Name":"Flow","Unit":"l/s","UnitOfMeasurementID":3,"Formula":"x*2",)"
                   R"("IsUsed":true},{"Code":"L1","UnitOfMeasurementID":"4","IsUsed":"true"},{"Code":"T1"}])")
            << true
            << Rows{{"Code", "Name", "Unit", "UnitOfMeasurementID", "Formula", "IsUsed"},
                    {"F1", "Flow", "l/s", "3", "x*2", "True"},
                    {"L1", "", "", "0", "", "False"},
                    {"T1", "", "", "0", "", "False"}};
        QTest::newRow("units") << "units" << InfoReply(R"([{"UnitOfMeasurementID":3,"Unit":"l/s"}])") << true
                               << Rows{{"UnitOfMeasurementID", "Unit"}, {"3", "l/s"}};
        QTest::newRow("units empty") << "units" << InfoReply("[]") << true << Rows{};
        QTest::newRow("templates refused")
            << "template parameters" << QByteArray(R"({"Status":false,"Message":"No templates."})") << false
            << Rows{{"No templates."}};
        // LatestValue 12.5 is a number and reads empty, while the string 3 is kept. Keys missing
        // from the second record read empty.
        QTest::newRow("latest post, a number value reads empty")
            << "latest post"
            << InfoReply(R"([{"Parameter":"Flow","Unit":"l/s","Formula":"","LatestValue":12.5,)"
                         R"("MostRecentPost":"2024-03-10 14:00"},{"Parameter":"Level","LatestValue":"3"}])")
            << true
            << Rows{{"Parameter", "Unit", "Formula", "LatestValue", "MostRecentPost"},
                    {"Flow", "l/s", "", "", "2024-03-10 14:00"},
                    {"Level", "", "", "3", ""}};
        QTest::newRow("no posts") << "latest post" << InfoReply("[]") << true << Rows{};
        // Status 1 is not the JSON value true, so the reply counts as refused and its Message
        // becomes the single cell.
        QTest::newRow("Status not exactly true")
            << "device parameters" << QByteArray(R"({"Status":1,"Message":"odd","Info":{}})") << false
            << Rows{{"odd"}};
    }

    void tables()
    {
        QFETCH(QString, lookUp);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        // The same raw 200 reply answers whatever path the worker uses.
        server.setFallback(FakeResponse::raw(200, reply));

        const std::unique_ptr<ManagementAPIWorker> worker(LookUps().value(lookUp).make());
        // The spy is connected through the signature string from LookUps, so one body serves every
        // worker.
        QSignalSpy ready(worker.get(), LookUps().value(lookUp).signal);
        QSignalSpy failed(worker.get(), &ManagementAPIWorker::WorkerError);
        QVERIFY(ready.isValid());
        worker->SendRequest();
        // A parsed reply must arrive as exactly one result and no worker error, even when the
        // reply is a refusal or is not JSON.
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ready.at(0).at(0).toBool(), status);
        // The second argument holds a ResultTable, which is dereferenced to compare its rows with
        // the expected Rows.
        QCOMPARE(*qvariant_cast<ResultTable>(ready.at(0).at(1)), rows);
    }

    // An HTTP failure reaches the caller as a worker error only, never as a result.
    void httpFailure()
    {
        // A 500 reply is reported with a fixed text of its own; the body is not passed on to the
        // caller.
        server.setFallback(FakeResponse::raw(500, "boom"));
        GetDevicesInOrganisationWorker worker(nullptr);
        QSignalSpy ready(&worker, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady);
        QSignalSpy failed(&worker, &ManagementAPIWorker::WorkerError);
        worker.SendRequest();
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Internal server error."));
        QCOMPARE(ready.count(), 0);
    }
};

QTEST_MAIN(TestDeviceLookUps)
#include "tst_devicelookups.moc"
