#include "FakeApiServer.h"
#include "devices/GetDeviceParametersObject.h"
#include "devices/GetDeviceParametersWorker.h"
#include "devices/GetDevicesInOrganisationObject.h"
#include "devices/GetDevicesInOrganisationWorker.h"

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
    std::function<ManagementAPIWorker*()> make;
    const char* signal;
};

const QHash<QString, LookUp>& LookUps()
{
    static const QHash<QString, LookUp> all{
        {"devices of a site",
         {[] { return new GetDevicesInOrganisationWorker(nullptr); },
          SIGNAL(AllDevicesInOrgReady(bool, ResultTable))}},
        {"device parameters",
         {[] { return new GetDeviceParametersWorker(nullptr); },
          SIGNAL(AllDeviceParametersReady(bool, ResultTable))}},
    };
    return all;
}

QByteArray Envelope(const QByteArray& info)
{
    return R"({"Status":true,"Message":"","Info":)" + info + "}";
}

QJsonObject Parsed(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

class DeviceLookUpsTest : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        QVERIFY(server.start());
    }

    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    void requests_data()
    {
        QTest::addColumn<QString>("lookUp");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");

        QTest::newRow("devices of a site") << "devices of a site"
                                           << "/GetDevicesInOrganisation" << QByteArray("POST");
        QTest::newRow("device parameters") << "device parameters"
                                           << "/GetDeviceParameters" << QByteArray("POST");
    }

    // Endpoint and method; these look-ups never send the token, and a second send repeats the body.
    void requests()
    {
        QFETCH(QString, lookUp);
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        server.setFallback(FakeResponse::envelope(true, QString(), QJsonArray()));

        const std::unique_ptr<ManagementAPIWorker> worker(LookUps().value(lookUp).make());
        const QString body = QStringLiteral("{\n    \"OrganisationID\": 7\n}\n");
        worker->SetRequestData(body);
        worker->SendRequest();
        worker->SendRequest();
        QVERIFY(server.waitForCount(path, 2));

        QCOMPARE(server.total(), 2);
        for (const RecordedRequest& seen : server.requests(path)) {
            QCOMPARE(seen.method, method);
            QCOMPARE(seen.header("ApiKey"), QByteArray("test-api-key"));
            QVERIFY(!seen.hasHeader("JWT"));
            QCOMPARE(seen.body, body.toUtf8());
        }
    }

    void bodies()
    {
        GetDevicesInOrganisationObject site;
        QCOMPARE(Parsed(site.ToJson()), (QJsonObject{{"OrganisationID", 0}}));
        site.SetOrganisationID(42);
        QCOMPARE(Parsed(site.ToJson()), (QJsonObject{{"OrganisationID", 42}}));

        // A device is named by its UID: the ID is a JSON string, not a number.
        GetDeviceParametersObject device;
        QCOMPARE(Parsed(device.ToJson()), (QJsonObject{{"DeviceID", ""}}));
        device.SetDeviceID("D-0042");
        QCOMPARE(Parsed(device.ToJson()), (QJsonObject{{"DeviceID", "D-0042"}}));
    }

    void tables_data()
    {
        QTest::addColumn<QString>("lookUp");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("site with two devices")
            << "devices of a site"
            << Envelope(R"([{"DeviceID":"D-1","Name":"Pump","Extra":1},{"DeviceID":"D-2","Name":"Tank"}])")
            << true << Rows{{"DeviceID", "Name"}, {"D-1", "Pump"}, {"D-2", "Tank"}};
        QTest::newRow("site without devices") << "devices of a site" << Envelope("[]") << true << Rows{};
        QTest::newRow("numeric DeviceID reads empty")
            << "devices of a site" << Envelope(R"([{"DeviceID":17,"Name":"Pump"}, 5])") << true
            << Rows{{"DeviceID", "Name"}, {"", "Pump"}, {"", ""}};
        QTest::newRow("devices Info an object")
            << "devices of a site" << Envelope(R"({"DeviceID":"D-1"})") << true << Rows{};
        QTest::newRow("devices Info a text") << "devices of a site" << Envelope(R"("D-1")") << true << Rows{};
        QTest::newRow("devices refused")
            << "devices of a site" << QByteArray(R"({"Status":false,"Message":"No such site.","Info":[]})")
            << false << Rows{{"No such site."}};
        QTest::newRow("devices reply not JSON")
            << "devices of a site" << QByteArray("<html>") << false << Rows{{""}};

        QTest::newRow("one parameter, code dropped")
            << "device parameters"
            << Envelope(R"({"Parameters":[{"ParameterID":12,"Name":"Flow","Code":"F1","Formula":"x",)"
                        R"("UnitOfMeasurementID":3,"UnitOfMeasurement":"l/s"}]})")
            << true << Rows{{"ParameterID", "Name"}, {"12", "Flow"}};
        QTest::newRow("missing or fractional ParameterID reads 0")
            << "device parameters"
            << Envelope(R"({"Parameters":[{"Name":"Level"},{"ParameterID":2.5,"Name":"Temp"},)"
                        R"({"ParameterID":"7","Name":"Volt"}]})")
            << true << Rows{{"ParameterID", "Name"}, {"0", "Level"}, {"0", "Temp"}, {"0", "Volt"}};
        QTest::newRow("parameters Info empty") << "device parameters" << Envelope("{}") << true << Rows{};
        QTest::newRow("parameters Info a list")
            << "device parameters" << Envelope(R"([{"ParameterID":1,"Name":"Flow"}])") << true << Rows{};
        QTest::newRow("Parameters not a list")
            << "device parameters" << Envelope(R"({"Parameters":{"ParameterID":1}})") << true << Rows{};
        QTest::newRow("parameters refused")
            << "device parameters" << QByteArray(R"({"Status":false,"Message":"Unknown device."})") << false
            << Rows{{"Unknown device."}};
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
        server.setFallback(FakeResponse::raw(200, reply));

        const std::unique_ptr<ManagementAPIWorker> worker(LookUps().value(lookUp).make());
        QSignalSpy ready(worker.get(), LookUps().value(lookUp).signal);
        QSignalSpy failed(worker.get(), &ManagementAPIWorker::WorkerError);
        QVERIFY(ready.isValid());
        worker->SendRequest();
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ready.at(0).at(0).toBool(), status);
        QCOMPARE(*qvariant_cast<ResultTable>(ready.at(0).at(1)), rows);
    }

    // An HTTP failure reaches the caller as a worker error only, never as a result.
    void httpFailure()
    {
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

QTEST_MAIN(DeviceLookUpsTest)
#include "tst_devicelookups.moc"
