/*
 * Tests the device request workers and request objects against FakeApiServer, without any window.
 * Each worker posts its stored body to its own path with the API key. ToJson of each request
 * object is checked against the exact JSON expected. Each worker turns a reply into one signal
 * carrying a status and a message, across result codes, refusals and replies that are not JSON.
 * The device detail parsing, including odd payloads, and the parameter table model are also
 * checked. init clears the server, routes Endpoints to it and sets a fallback reply of code 0.
 */
#include "FakeApiServer.h"
#include "WorkerReply.h"
#include "devices/AlterDeviceObject.h"
#include "devices/AlterDeviceWorker.h"
#include "devices/DeleteDeviceObject.h"
#include "devices/DeleteDeviceWorker.h"
#include "devices/DeviceDataExportObject.h"
#include "devices/DeviceDataExportWorker.h"
#include "devices/DeviceParametersModel.h"
#include "devices/GetDeviceDetailObject.h"
#include "devices/GetDeviceDetailWorker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Used as the int in data rows; MakeWorker turns it back into a worker.
enum WorkerKind
{
    Delete,
    Detail,
    Create,
    Edit,
    Export
};

// Create and Edit differ only in the second AlterDeviceWorker argument. The default branch also
// catches any unlisted value.
std::unique_ptr<ManagementAPIWorker> MakeWorker(int kind)
{
    switch (kind) {
    case Delete:
        return std::make_unique<DeleteDeviceWorker>(nullptr);
    case Detail:
        return std::make_unique<GetDeviceDetailWorker>(nullptr);
    case Create:
        return std::make_unique<AlterDeviceWorker>(nullptr, false);
    case Edit:
        return std::make_unique<AlterDeviceWorker>(nullptr, true);
    default:
        return std::make_unique<DeviceDataExportWorker>(nullptr);
    }
}

// Two parameters: the second has an empty formula and ParameterID 0, to check that 0 is still sent
// in an edit.
stDEVICE_OBJECT SampleDevice()
{
    stDEVICE_OBJECT device;
    device.DeviceID = "0042";
    device.SerialNumber = "SN-9";
    device.Name = "Pump";
    device.Description = "Flow meter";
    device.ConfigNumber = "C-5";
    device.PrimaryCode = "F1";
    device.SecondaryCode = "L1";
    device.PostingTimeInMinutes = 15;
    device.SoftwareVersionID = 8;
    device.SoftwareVersion = "S8";
    device.HardwareVersion = "H7";
    device.OrganisationID = 3;
    device.Organisation = "North";
    device.Parameters = {{"F1", "Flow", "x*2", 3, "l/s", 101}, {"L1", "Level", "", 4, "m", 0}};
    return device;
}

} // namespace

class TestDeviceWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    // stDEVICE_OBJECT is registered so it can travel in a QVariant through QSignalSpy and be read
    // back with qvariant_cast.
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stDEVICE_OBJECT>();
        QVERIFY(server.start());
    }

    // Tests that need another reply replace the fallback themselves.
    void init()
    {
        server.clear();
        server.useForEndpoints();
        server.setFallback(FakeResponse::resultCode(0));
    }

    void requests_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");

        QTest::newRow("delete") << int(Delete) << "/DeleteDevice";
        QTest::newRow("detail") << int(Detail) << "/GetDeviceDetail";
        QTest::newRow("create") << int(Create) << "/CreateDevice";
        QTest::newRow("edit") << int(Edit) << "/EditDevice";
        QTest::newRow("export") << int(Export) << "/ReportingController/DeviceDataExport";
    }

    // Every one of them posts the stored body with the key and without the token.
    void requests()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);

        const std::unique_ptr<ManagementAPIWorker> worker = MakeWorker(kind);
        // A body with its own spacing and newlines, so the check below proves the bytes are sent
        // unchanged.
        const QString body = QStringLiteral("{\n    \"DeviceID\": \"D-1\"\n}\n");
        worker->SetRequestData(body);
        worker->SendRequest();
        QVERIFY(server.waitForCount(path, 1));

        const RecordedRequest seen = server.requests(path).value(0);
        // A total of one shows that the worker made no other request.
        QCOMPARE(server.total(), 1);
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.header("ApiKey"), QByteArray("test-api-key"));
        // The request carries the ApiKey header but no JWT header.
        QVERIFY(!seen.hasHeader("JWT"));
        QCOMPARE(seen.body, body.toUtf8());
    }

    void deleteAndDetailBodies()
    {
        DeleteDeviceObject remove;
        // Unset fields go out as empty strings, and the user email falls back to
        // RequestObject::PlaceholderEmail.
        QCOMPARE(Parsed(remove.ToJson()),
                 (QJsonObject{
                     {"DeviceID", ""}, {"UserEmail", RequestObject::PlaceholderEmail()}, {"Reason", ""}}));
        remove.SetDeviceID("0042");
        remove.SetUserEmail("ann@example.com");
        remove.SetReason("Scrapped");
        QCOMPARE(
            Parsed(remove.ToJson()),
            (QJsonObject{{"DeviceID", "0042"}, {"UserEmail", "ann@example.com"}, {"Reason", "Scrapped"}}));

        GetDeviceDetailObject detail;
        QCOMPARE(Parsed(detail.ToJson()), (QJsonObject{{"DeviceID", ""}}));
        detail.SetDeviceID("0042");
        QCOMPARE(Parsed(detail.ToJson()), (QJsonObject{{"DeviceID", "0042"}}));
    }

    // Only the sent members travel; ParameterID only in an edit, 0 included.
    void alterBodies_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::newRow("create") << false;
        QTest::newRow("edit") << true;
    }

    void alterBodies()
    {
        QFETCH(bool, isUpdate);
        AlterDeviceObject request(nullptr, isUpdate);
        request.SetUserEmail("ann@example.com");
        request.SetReason("New pump");
        request.SetDeviceObject(SampleDevice());

        // In each parameter the unit name stays out of the body; only its ID is sent.
        QJsonObject first{{"Code", "F1"}, {"Name", "Flow"}, {"Formula", "x*2"}, {"UnitOfMeasurementID", 3}};
        QJsonObject second{{"Code", "L1"}, {"Name", "Level"}, {"Formula", ""}, {"UnitOfMeasurementID", 4}};
        if (isUpdate) {
            first.insert("ParameterID", 101);
            second.insert("ParameterID", 0);
        }
        // Description, ConfigNumber, the version texts and the organisation name are set on the
        // device but absent here, because only the sent members travel.
        const QJsonObject expected{{"UserEmail", "ann@example.com"},
                                   {"Reason", "New pump"},
                                   {"DeviceObject", QJsonObject{{"DeviceID", "0042"},
                                                                {"SerialNumber", "SN-9"},
                                                                {"Name", "Pump"},
                                                                {"PrimaryCode", "F1"},
                                                                {"SecondaryCode", "L1"},
                                                                {"PostingTimeInMinutes", 15},
                                                                {"SoftwareVersionID", 8},
                                                                {"OrganisationID", 3},
                                                                {"Parameters", QJsonArray{first, second}}}}};
        QCOMPARE(Parsed(request.ToJson()), expected);
    }

    void alterBodyWithoutParameters()
    {
        AlterDeviceObject request(nullptr, false);
        const QJsonObject body = Parsed(request.ToJson());
        // Without parameters the body still carries an empty Parameters array, not a missing key.
        QCOMPARE(body.value("DeviceObject").toObject().value("Parameters"), QJsonValue(QJsonArray()));
        QCOMPARE(body.value("UserEmail").toString(), RequestObject::PlaceholderEmail());
    }

    void exportBody()
    {
        DeviceDataExportObject request;
        // Unlike the other request objects, the export's default UserEmail is empty, not the
        // placeholder.
        QCOMPARE(Parsed(request.ToJson()),
                 (QJsonObject{{"DeviceID", ""}, {"UserEmail", ""}, {"StartDate", ""}, {"EndDate", ""}}));
        // The start has 999 ms; the text drops them instead of rounding, so 14:05:30.999 becomes
        // 14:05:30.
        request.SetExportDetails("0042", "ann@example.com",
                                 QDateTime(QDate(2024, 3, 3), QTime(14, 5, 30, 999)),
                                 QDateTime(QDate(2024, 3, 10), QTime(4, 0, 1)));
        QCOMPARE(Parsed(request.ToJson()), (QJsonObject{{"DeviceID", "0042"},
                                                        {"UserEmail", "ann@example.com"},
                                                        {"StartDate", "2024-03-03T14:05:30"},
                                                        {"EndDate", "2024-03-10T04:00:01"}}));
    }

    // Codes 4 to 7 name the record of which the device is the only device, and delete nothing.
    void deleteCodes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("message");

        QTest::newRow("0") << InfoReply(R"({"Status":0})") << "DeviceDeleted" << true << 0
                           << "Device(s) deleted successfully.";
        // A Status of true with no Info at all counts as a success.
        QTest::newRow("no Info is success") << QByteArray(R"({"Status":true})") << "DeviceDeleted" << true
                                            << 0 << "Device(s) deleted successfully.";
        QTest::newRow("1") << InfoReply(R"({"Status":1})") << "DeviceDeleted" << false << 0
                           << "Something went wrong deleting the device.";
        QTest::newRow("2") << InfoReply(R"({"Status":2})") << "DeviceDeleted" << false << 0
                           << "Not all required fields were recevied by the ManagementAPI.";
        QTest::newRow("3") << InfoReply(R"({"Status":3})") << "DeviceDeleted" << false << 0
                           << "The device does not exist.";
        // For codes 4 to 7 the id comes from ItemID, and the message is the description followed
        // by the question for that kind.
        QTest::newRow("4 notification") << InfoReply(R"({"Status":4,"ItemID":17,"ItemDescription":"Band A"})")
                                        << "SoleDeviceInNotification" << false << 17
                                        << "Band A\n\rDo you want to also want to delete this notification?";
        QTest::newRow("5 plot") << InfoReply(R"({"Status":5,"ItemID":12,"ItemDescription":"Plot P"})")
                                << "SoleDeviceInPlot" << false << 12
                                << "Plot P\n\rDo you want to also want to delete this plot?";
        QTest::newRow("6 attachment")
            << InfoReply(R"({"Status":6,"ItemID":9,"ItemDescription":"Att"})") << "SoleDeviceInService"
            << false << 9 << "Att\n\rDo you want to also want to delete this attachement?";
        QTest::newRow("7 report") << InfoReply(R"({"Status":7,"ItemID":23,"ItemDescription":"Weekly"})")
                                  << "SoleDeviceInServiceGroup" << false << 23
                                  << "Weekly\n\rDo you want to also want to delete this report?";
        // Without ItemID and ItemDescription the id is 0 and the message starts at the line break.
        QTest::newRow("7 without item") << InfoReply(R"({"Status":7})") << "SoleDeviceInServiceGroup" << false
                                        << 0 << "\n\rDo you want to also want to delete this report?";
        QTest::newRow("8 unlisted") << InfoReply(R"({"Status":8})") << "DeviceDeleted" << false << 0
                                    << "Unexpected result code 8.";
        QTest::newRow("-1 unlisted") << InfoReply(R"({"Status":-1})") << "DeviceDeleted" << false << 0
                                     << "Unexpected result code -1.";
        // A refused reply passes its Message through as the text.
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"Locked."})") << "DeviceDeleted"
                                 << false << 0 << "Locked.";
    }

    void deleteCodes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, signal);
        QFETCH(bool, status);
        QFETCH(int, id);
        QFETCH(QString, message);
        // The server sends this exact body for every request.
        server.setFallback(FakeResponse::raw(200, reply));

        DeleteDeviceWorker worker(nullptr);
        QSignalSpy deleted(&worker, &DeleteDeviceWorker::DeviceDeleted);
        QSignalSpy notification(&worker, &DeleteDeviceWorker::SoleDeviceInNotification);
        QSignalSpy plot(&worker, &DeleteDeviceWorker::SoleDeviceInPlot);
        QSignalSpy service(&worker, &DeleteDeviceWorker::SoleDeviceInService);
        QSignalSpy group(&worker, &DeleteDeviceWorker::SoleDeviceInServiceGroup);
        worker.SendRequest();
        // Exactly one signal among the five must fire.
        QTRY_COMPARE(deleted.count() + notification.count() + plot.count() + service.count() + group.count(),
                     1);

        // Picks the spy named by the row. DeviceDeleted carries a bool first, the other four
        // signals the item id.
        QSignalSpy& emitted = signal == "DeviceDeleted"              ? deleted
                              : signal == "SoleDeviceInNotification" ? notification
                              : signal == "SoleDeviceInPlot"         ? plot
                              : signal == "SoleDeviceInService"      ? service
                                                                     : group;
        QCOMPARE(emitted.count(), 1);
        if (signal == "DeviceDeleted")
            QCOMPARE(emitted.at(0).at(0).toBool(), status);
        else
            QCOMPARE(emitted.at(0).at(0).toInt(), id);
        QCOMPARE(emitted.at(0).at(1).toString(), message);
    }

    void alterCodes_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        // Codes 0 and 1 give different texts for create and update; the other codes read the same
        // for both.
        QTest::newRow("created") << false << InfoReply(R"({"Status":0})") << true
                                 << "Device created successfully.";
        QTest::newRow("updated") << true << InfoReply(R"({"Status":0})") << true
                                 << "Device updated successfully.";
        // An Info object without a Status counts as a success.
        QTest::newRow("Info without Status")
            << true << InfoReply(R"({"Other":1})") << true << "Device updated successfully.";
        QTest::newRow("1 create") << false << InfoReply(R"({"Status":1})") << false
                                  << "Something went wrong creating the device.";
        QTest::newRow("1 edit") << true << InfoReply(R"({"Status":1})") << false
                                << "Something went wrong updating the device.";
        QTest::newRow("2") << false << InfoReply(R"({"Status":2})") << false
                           << "Not all required fields were recevied by the ManagementAPI.";
        QTest::newRow("3") << true << InfoReply(R"({"Status":3})") << false
                           << "No special characters are allowed.";
        QTest::newRow("4") << false << InfoReply(R"({"Status":4})") << false
                           << "The UID allready exists in the database.";
        QTest::newRow("5") << false << InfoReply(R"({"Status":5})") << false
                           << "The serial number allready exists in the database.";
        QTest::newRow("6") << true << InfoReply(R"({"Status":6})") << false
                           << "The device being updated does not exist in the database.";
        QTest::newRow("7") << true << InfoReply(R"({"Status":7})") << false << "Nothing to be updated.";
        QTest::newRow("8 unlisted") << false << InfoReply(R"({"Status":8})") << false
                                    << "Unexpected result code 8.";
        QTest::newRow("refused") << true << QByteArray(R"({"Status":false,"Message":"Not allowed."})")
                                 << false << "Not allowed.";
        // A body that is not JSON gives one general message.
        QTest::newRow("not JSON") << false << QByteArray("<html>") << false
                                  << "Unexpected reply from the server.";
    }

    void alterCodes()
    {
        QFETCH(bool, isUpdate);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        AlterDeviceWorker worker(nullptr, isUpdate);
        // value() gives an empty QVariant when an argument is absent, so a missing result fails
        // the compare instead of crashing.
        const QList<QVariant> result = ResultOf(server, worker, &AlterDeviceWorker::DeviceAltered, reply);
        QCOMPARE(result.value(0).toBool(), status);
        QCOMPARE(result.value(1).toString(), message);
    }

    void detail()
    {
        // Every field of a device, plus a Parameters array whose second element is a plain string.
        server.setFallback(FakeResponse::raw(
            200,
            InfoReply(R"({"DeviceDetails":{"DeviceID":"0042","SerialNumber":"SN-9","Name":"Pump",)"
                      R"("Description":"Flow meter","ConfigNumber":"C-5","PrimaryCode":"F1",)"
                      R"("SecondaryCode":"L1","PostingTimeInMinutes":15,"SoftwareVersionID":8,)"
                      R"("SoftwareVersion":"S8","HardwareVersion":"H7","OrganisationID":3,)"
                      R"("Organisation":"North","Parameters":[{"Code":"F1","Name":"Flow","Formula":"x*2",)"
                      R"("UnitOfMeasurementID":3,"UnitOfMeasurement":"l/s","ParameterID":101},"junk"]}})")));
        GetDeviceDetailWorker worker(nullptr);
        QSignalSpy ready(&worker, &GetDeviceDetailWorker::DeviceDetailsReady);
        worker.SendRequest();
        QTRY_COMPARE(ready.count(), 1);

        // The status is argument 0, the device argument 1 and the message argument 2.
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        QCOMPARE(ready.at(0).at(2).toString(), QStringLiteral("Success"));
        const stDEVICE_OBJECT device = qvariant_cast<stDEVICE_OBJECT>(ready.at(0).at(1));
        QCOMPARE(QStringList({device.DeviceID, device.SerialNumber, device.Name, device.Description,
                              device.ConfigNumber, device.PrimaryCode, device.SecondaryCode,
                              device.SoftwareVersion, device.HardwareVersion, device.Organisation}),
                 QStringList({"0042", "SN-9", "Pump", "Flow meter", "C-5", "F1", "L1", "S8", "H7", "North"}));
        QCOMPARE(device.PostingTimeInMinutes, 15);
        QCOMPARE(device.SoftwareVersionID, 8);
        QCOMPARE(device.OrganisationID, 3);
        QCOMPARE(device.Parameters.size(), 2);
        const stDEVICE_PARAM_ITEM& flow = device.Parameters.at(0);
        QCOMPARE(QStringList({flow.Code, flow.Name, flow.Formula, flow.UnitOfMeasurement}),
                 QStringList({"F1", "Flow", "x*2", "l/s"}));
        QCOMPARE(flow.UnitOfMeasurementID, 3);
        QCOMPARE(flow.ParameterID, 101);
        // An element that is not an object gives an empty item, not a dropped one.
        const stDEVICE_PARAM_ITEM& junk = device.Parameters.at(1);
        QVERIFY(junk.Code.isEmpty() && junk.Name.isEmpty() && junk.ParameterID == 0 &&
                junk.UnitOfMeasurementID == 0);
    }

    void detailOddPayloads_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("deviceID");
        QTest::addColumn<int>("postingTime");
        QTest::addColumn<int>("parameters");

        // Without DeviceDetails the call still succeeds, with an empty device.
        QTest::newRow("no DeviceDetails") << InfoReply("{}") << true << "Success"
                                          << "" << 0 << 0;
        // Fields of the wrong type are left at their defaults; Parameters as an object gives no
        // parameters.
        QTest::newRow("wrong types")
            << InfoReply(R"({"DeviceDetails":{"DeviceID":42,"PostingTimeInMinutes":"15","Parameters":{}}})")
            << true << "Success"
            << "" << 0 << 0;
        // 4294967296 is 2^32, beyond int: the posting time stays 0 while the DeviceID is still
        // read.
        QTest::newRow("posting time beyond int")
            << InfoReply(R"({"DeviceDetails":{"DeviceID":"D","PostingTimeInMinutes":4294967296}})") << true
            << "Success"
            << "D" << 0 << 0;
        // A refusal reports its Message; a body that is not JSON gives the general message.
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"No such device."})") << false
                                 << "No such device."
                                 << "" << 0 << 0;
        QTest::newRow("not JSON") << QByteArray("<html>") << false << "Unexpected reply from the server."
                                  << "" << 0 << 0;
    }

    void detailOddPayloads()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        QFETCH(QString, deviceID);
        QFETCH(int, postingTime);
        QFETCH(int, parameters);
        server.setFallback(FakeResponse::raw(200, reply));

        GetDeviceDetailWorker worker(nullptr);
        QSignalSpy ready(&worker, &GetDeviceDetailWorker::DeviceDetailsReady);
        worker.SendRequest();
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toBool(), status);
        QCOMPARE(ready.at(0).at(2).toString(), message);
        const stDEVICE_OBJECT device = qvariant_cast<stDEVICE_OBJECT>(ready.at(0).at(1));
        QCOMPARE(device.DeviceID, deviceID);
        QCOMPARE(device.PostingTimeInMinutes, postingTime);
        QCOMPARE(device.Parameters.size(), parameters);
    }

    // The editor's parameter table of a stored device: IDs in decimal, the unit name beside its ID.
    void parametersModel()
    {
        const std::unique_ptr<QStandardItemModel> model(
            CreateDeviceParametersModel(SampleDevice().Parameters));
        // The model has no parent, so the caller owns it; the unique_ptr deletes it.
        QVERIFY(!model->parent());
        QStringList headers;
        for (int column = 0; column < model->columnCount(); ++column)
            headers.append(model->headerData(column, Qt::Horizontal).toString());
        QCOMPARE(headers, QStringList({"Code", "Name", "UnitOfMeasurement", "UnitOfMeasurementID", "Formula",
                                       "ParameterID"}));
        QCOMPARE(model->rowCount(), 2);
        QStringList first;
        for (int column = 0; column < model->columnCount(); ++column)
            first.append(model->index(0, column).data().toString());
        // The columns hold the unit name beside its ID and show the IDs as decimal text.
        QCOMPARE(first, QStringList({"F1", "Flow", "l/s", "3", "x*2", "101"}));
        // ParameterID 0 is shown as "0", not left blank.
        QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("0"));

        // An empty list still gives all six columns, with no rows.
        const std::unique_ptr<QStandardItemModel> empty(CreateDeviceParametersModel({}));
        QCOMPARE(empty->rowCount(), 0);
        QCOMPARE(empty->columnCount(), 6);
    }

    void exportReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        // An Info text becomes the message; Info of another type gives success with an empty
        // message.
        QTest::newRow("accepted") << InfoReply(R"("Export queued; it will be e-mailed.")") << true
                                  << "Export queued; it will be e-mailed.";
        QTest::newRow("Info not a text") << InfoReply(R"({"a":1})") << true << "";
        // On a refusal the Message is reported and Info is ignored.
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"Period too long.","Info":"x"})")
                                 << false << "Period too long.";
    }

    void exportReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        DeviceDataExportWorker worker(nullptr);
        const QList<QVariant> result =
            ResultOf(server, worker, &DeviceDataExportWorker::DeviceDataExported, reply);
        QCOMPARE(result.value(0).toBool(), status);
        QCOMPARE(result.value(1).toString(), message);
    }
};

// Generates a main function that runs every private slot of the class in declaration order.
QTEST_MAIN(TestDeviceWorkers)
#include "tst_deviceworkers.moc"
