/*
 * Exercises each control-band API worker against the fake server: the path and HTTP method it
 * uses, its headers and body, what a not-found reply yields, and how it turns JSON replies into
 * its result signal. MakeWorker maps a short test name to a new worker and the string signature of
 * its result signal, so data-driven rows can spy on any worker by name. OneResult installs a raw
 * reply at a path, sends once and returns the arguments of the single emitted result. List workers
 * report a flag and a ResultTable with a header row of keys, then one row of text per element;
 * change workers report a flag and a message.
 */
#include "FakeApiServer.h"
#include "control/AlterConfigControlBandWorker.h"
#include "control/AlterIOControlBandWorker.h"
#include "control/AlterRFControlBandWorker.h"
#include "control/AlterSunSynkDeyeControlBandWorker.h"
#include "control/AlterTimeControlBandWorker.h"
#include "control/DeleteControlBandWorker.h"
#include "control/EnableDisableControlBandWorker.h"
#include "control/GetControlBandDetailWorker.h"
#include "control/GetControlBandsWorker.h"
#include "control/GetControlCommandsWorker.h"
#include "control/GetControlDevicesInOrganisationWorker.h"
#include "control/GetControlGatewaysInOrganisationWorker.h"
#include "control/GetControlPeripheralsWorker.h"
#include "control/GetControlScheduleTypesWorker.h"
#include "control/GetControlTargetsWorker.h"
#include "control/GetControlTriggersWorker.h"
#include "control/GetControlTypesWorker.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Rows = QVector<QVector<QString>>;

namespace {

// A worker under test and the signature of its result signal.
struct Made
{
    // Owns the worker, so it is deleted when the Made goes out of scope at the end of a test.
    std::unique_ptr<ManagementAPIWorker> worker;
    // Kept in the string form the SIGNAL macro produces, with a leading "2", so it can be handed
    // to QSignalSpy's const char* constructor.
    QByteArray signal;
};

// Exact names are checked first. A name ending in " IO", " config", " time", " RF" or " inverter"
// picks a change worker, and it edits when the name starts with "edit" and creates otherwise. Any
// other name is read as "detail N": the text after seven characters becomes the control type, and
// text that is not a number gives 0.
Made MakeWorker(const QString& name)
{
    // Takes ownership of the raw worker and pairs it with a (bool,ResultTable) signature.
    auto list = [](ManagementAPIWorker* worker, const char* signal) {
        return Made{std::unique_ptr<ManagementAPIWorker>(worker),
                    QByteArray("2") + signal + "(bool,ResultTable)"};
    };
    // Same as `list`, but for workers that report a (bool,QString) result.
    auto change = [](ManagementAPIWorker* worker, const char* signal) {
        return Made{std::unique_ptr<ManagementAPIWorker>(worker),
                    QByteArray("2") + signal + "(bool,QString)"};
    };
    if (name == "bands")
        return list(new GetControlBandsWorker(nullptr), "AllControlBandsReady");
    if (name == "targets")
        return list(new GetControlTargetsWorker(nullptr), "AllControlTargetsReady");
    if (name == "triggers")
        return list(new GetControlTriggersWorker(nullptr), "AllControlTriggersReady");
    if (name == "types")
        return list(new GetControlTypesWorker(nullptr), "AllControlTypesReady");
    if (name == "schedule types")
        return list(new GetControlScheduleTypesWorker(nullptr), "AllControlScheduleTypesReady");
    if (name == "peripherals")
        return list(new GetControlPeripheralsWorker(nullptr), "AllControlPeriphReady");
    if (name == "commands")
        return list(new GetControlCommandsWorker(nullptr), "AllControlCommandsReady");
    if (name == "gateways")
        return list(new GetControlGatewaysInOrganisationWorker(nullptr), "AllControlGatewaysInOrgReady");
    if (name == "devices")
        return list(new GetControlDevicesInOrganisationWorker(nullptr), "AllControlDevicesInOrgReady");
    const bool isUpdate = name.startsWith("edit");
    if (name.endsWith(" IO"))
        return change(new AlterIOControlBandWorker(nullptr, isUpdate), "IOControlBandAltered");
    if (name.endsWith(" config"))
        return change(new AlterConfigControlBandWorker(nullptr, isUpdate), "ConfControlBandAltered");
    if (name.endsWith(" time"))
        return change(new AlterTimeControlBandWorker(nullptr, isUpdate), "TimeControlBandAltered");
    if (name.endsWith(" RF"))
        return change(new AlterRFControlBandWorker(nullptr, isUpdate), "RFControlBandAltered");
    if (name.endsWith(" inverter"))
        return change(new AlterSunSynkDeyeControlBandWorker(nullptr, isUpdate),
                      "SunSynkDeyeControlBandAltered");
    if (name == "delete")
        return change(new DeleteControlBandWorker(nullptr), "ControlBandDeleted");
    // Enable/disable reports a table like the list workers, under its own signal name.
    if (name == "enable/disable")
        return Made{std::make_unique<EnableDisableControlBandWorker>(nullptr),
                    "2EnableDisableDone(bool,ResultTable)"};
    const int type = name.mid(QStringLiteral("detail ").size()).toInt();
    // For detail workers the spied signal is GetDetailsError, so the not-found test checks that a
    // 404 does not raise it.
    return Made{std::make_unique<GetControlBandDetailWorker>(nullptr, type), "2GetDetailsError(QString)"};
}

// A successful reply wrapping `info`, as compact JSON.
QByteArray Envelope(const QJsonValue& info)
{
    return QJsonDocument(QJsonObject{{"Status", true}, {"Message", ""}, {"Info", info}})
        .toJson(QJsonDocument::Compact);
}

// A refusal whose message is what workers must pass on; Info is null.
const QByteArray kRefused = R"({"Status":false,"Message":"Band is locked.","Info":null})";

} // namespace

class TestControlWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

    // Sends once through the named worker with `reply` standing at `path`: the arguments of its one result
    // signal, empty when none or more than one came.
    QList<QVariant> OneResult(const QString& worker, const QString& path, const QByteArray& reply)
    {
        server.setResponse(path, FakeResponse::raw(200, reply));
        Made made = MakeWorker(worker);
        QSignalSpy results(made.worker.get(), made.signal.constData());
        // An invalid spy means the worker has no signal with that signature; returning empty then
        // fails the caller's check.
        if (!results.isValid())
            return {};
        made.worker->SendRequest();
        // QSignalSpy::wait gives up after its default timeout. It also returns empty when more
        // than one result came by the time the wait ended.
        if (!results.wait() || results.count() != 1)
            return {};
        return results.first();
    }

private slots:
    // Registers the band object types with Qt's meta-type system, together with the result table
    // types, before any worker is made.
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

    // Clears earlier requests and replies. With no reply set, a path answers not found, which the
    // not-found test relies on.
    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    // Frees any held reply so no request outlives its test.
    void cleanup() { server.releaseAll(); }

    // Each row gives the worker name, the path it must hit and the HTTP method. Most lists are
    // GETs; commands, gateways, devices, all changes and all detail look-ups are POSTs, and detail
    // types 1 to 5 each have their own path.
    void endpointAndMethod_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");

        const QByteArray get("GET");
        const QByteArray post("POST");
        QTest::newRow("bands") << "bands"
                               << "/GetControlBands" << get;
        QTest::newRow("targets") << "targets"
                                 << "/GetControlTargets" << get;
        QTest::newRow("triggers") << "triggers"
                                  << "/GetControlTriggers" << get;
        QTest::newRow("types") << "types"
                               << "/GetControlTypes" << get;
        QTest::newRow("schedule types") << "schedule types"
                                        << "/GetControlScheduleTypes" << get;
        QTest::newRow("peripherals") << "peripherals"
                                     << "/GetControlPeripherals" << get;
        QTest::newRow("commands") << "commands"
                                  << "/GetTemplateCommands" << post;
        QTest::newRow("gateways") << "gateways"
                                  << "/GetControlGatewaysInOrganisation" << post;
        QTest::newRow("devices") << "devices"
                                 << "/GetControlDevicesInOrganisation" << post;
        QTest::newRow("create IO") << "create IO"
                                   << "/CreateIOControlBand" << post;
        QTest::newRow("edit IO") << "edit IO"
                                 << "/EditIOControlBand" << post;
        QTest::newRow("create config") << "create config"
                                       << "/CreateConfigControlBand" << post;
        QTest::newRow("edit config") << "edit config"
                                     << "/EditConfigControlBand" << post;
        QTest::newRow("create time") << "create time"
                                     << "/CreateTimeControlBand" << post;
        QTest::newRow("edit time") << "edit time"
                                   << "/EditTimeControlBand" << post;
        QTest::newRow("create RF") << "create RF"
                                   << "/CreateRFControlBand" << post;
        QTest::newRow("edit RF") << "edit RF"
                                 << "/EditRFControlBand" << post;
        QTest::newRow("create inverter") << "create inverter"
                                         << "/SunSynkControl/CreateSunSynkControlBandDetails" << post;
        QTest::newRow("edit inverter") << "edit inverter"
                                       << "/SunSynkControl/EditSunSynkControlBandDetails" << post;
        QTest::newRow("delete") << "delete"
                                << "/DeleteControlBand" << post;
        QTest::newRow("enable/disable") << "enable/disable"
                                        << "/EnableDisableControlBand" << post;
        QTest::newRow("detail 1") << "detail 1"
                                  << "/GetIOControlBandDetails" << post;
        QTest::newRow("detail 2") << "detail 2"
                                  << "/GetConfControlBandDetails" << post;
        QTest::newRow("detail 3") << "detail 3"
                                  << "/GetTimeControlBandDetails" << post;
        QTest::newRow("detail 4") << "detail 4"
                                  << "/GetRFControlBandDetails" << post;
        QTest::newRow("detail 5") << "detail 5"
                                  << "/SunSynkControl/GetSunSynkControlBandDetails" << post;
    }

    void endpointAndMethod()
    {
        QFETCH(QString, worker);
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        // The fallback answers any path, so only the path and count decide the test, not a missing
        // reply.
        server.setFallback(FakeResponse::envelope(true, "", QJsonArray()));

        Made made = MakeWorker(worker);
        const QString body = QStringLiteral("{\n    \"OrganisationID\": 4\n}\n");
        made.worker->SetRequestData(body);
        made.worker->SendRequest();
        made.worker->SendRequest(); // without a new body the stored one goes again
        // Two requests on the expected path and two in total, so the worker hit no other path.
        QVERIFY(server.waitForCount(path, 2));
        QCOMPARE(server.total(), 2);

        for (const RecordedRequest& request : server.requests(path)) {
            QCOMPARE(request.method, method);
            // Every worker sends this ApiKey header value and no JWT header.
            QCOMPARE(request.header("ApiKey"), QByteArray("test-api-key"));
            QVERIFY(!request.hasHeader("JWT"));
            // A body stored in a GET worker is never sent.
            QCOMPARE(request.body, method == "GET" ? QByteArray() : body.toUtf8());
        }
    }

    void notFoundIsOnlyAWorkerError_data()
    {
        QTest::addColumn<QString>("worker");
        for (const char* name : {"bands", "gateways", "create RF", "delete", "enable/disable", "detail 3"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // No reply is set, so the server answers not found. The worker must report that through
    // WorkerError with this text, and must emit no result signal within the following 50 ms.
    void notFoundIsOnlyAWorkerError()
    {
        QFETCH(QString, worker);
        Made made = MakeWorker(worker);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        QSignalSpy results(made.worker.get(), made.signal.constData());
        QVERIFY(results.isValid());
        made.worker->SendRequest();
        QVERIFY(errors.wait());
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("The request returned not found."));
        QTest::qWait(50);
        QCOMPARE(results.count(), 0);
    }

    // Each row gives the worker, its path, the raw reply, and the expected flag and table. A table
    // starts with a header row of the worker's keys in a fixed order. Each element then becomes
    // one row of text, where true and false read "True" and "False". A reply that is refused or
    // cannot be parsed gives a single row holding the message.
    void listTables_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("table");

        const QJsonObject band{{"ControlBandID", 12},       {"ControlTypeID", 3},
                               {"ControlBand", "Pump on"},  {"Organisation", "Dunes"},
                               {"TargetDevice", "GW 17"},   {"SerialNumber", "SN-17"},
                               {"TargetType", "Gateway"},   {"ControlType", "Time"},
                               {"TriggerType", "Schedule"}, {"IsEnabled", true}};
        const QVector<QString> bandKeys{"ControlBandID", "ControlTypeID", "ControlBand", "Organisation",
                                        "TargetDevice",  "SerialNumber",  "TargetType",  "ControlType",
                                        "TriggerType",   "IsEnabled"};
        QTest::newRow("bands") << "bands"
                               << "/GetControlBands" << Envelope(QJsonArray{band}) << true
                               << Rows{bandKeys,
                                       {"12", "3", "Pump on", "Dunes", "GW 17", "SN-17", "Gateway", "Time",
                                        "Schedule", "True"}};
        // A numeric key stored as text reads "0", a text key stored as a number reads "", and a
        // missing flag reads "False". The bare number 7 in the array still yields a row, filled
        // with these defaults.
        QJsonObject mistyped = band;
        mistyped["ControlBandID"] = "12";
        mistyped["ControlBand"] = 5;
        mistyped.remove("IsEnabled");
        QTest::newRow("bands, mistyped members and a number for an element")
            << "bands"
            << "/GetControlBands" << Envelope(QJsonArray{mistyped, 7}) << true
            << Rows{bandKeys,
                    {"0", "3", "", "Dunes", "GW 17", "SN-17", "Gateway", "Time", "Schedule", "False"},
                    {"0", "0", "", "", "", "", "", "", "", "False"}};
        QTest::newRow("bands, empty list") << "bands"
                                           << "/GetControlBands" << Envelope(QJsonArray()) << true << Rows{};
        // An Info that is not an array gives an empty table, with not even the header row.
        QTest::newRow("bands, Info an object")
            << "bands"
            << "/GetControlBands" << Envelope(QJsonObject{{"a", 1}}) << true << Rows{};
        QTest::newRow("bands, Info missing")
            << "bands"
            << "/GetControlBands" << QByteArray(R"({"Status":true})") << true << Rows{};
        QTest::newRow("bands, refused")
            << "bands"
            << "/GetControlBands" << kRefused << false << Rows{{"Band is locked."}};
        // Only the JSON boolean true counts as success: 1 and the text "true" both fail. A missing
        // Message yields an empty message row.
        QTest::newRow("bands, Status 1")
            << "bands"
            << "/GetControlBands" << QByteArray(R"({"Status":1,"Message":"No.","Info":[]})") << false
            << Rows{{"No."}};
        QTest::newRow("bands, Status the text true")
            << "bands"
            << "/GetControlBands" << QByteArray(R"({"Status":"true","Info":[]})") << false << Rows{{""}};
        // A reply that is not JSON fails with a fixed message instead of the body.
        QTest::newRow("bands, not JSON") << "bands"
                                         << "/GetControlBands" << QByteArray("<html>") << false
                                         << Rows{{"Unexpected reply from the server."}};

        // The second element has only the ID, which is one higher, so each row also checks that a
        // missing name reads as an empty string.
        auto pair = [](const char* idKey, const char* nameKey, int id, const char* name) {
            return Envelope(
                QJsonArray{QJsonObject{{idKey, id}, {nameKey, name}}, QJsonObject{{idKey, id + 1}}});
        };
        QTest::newRow("targets") << "targets"
                                 << "/GetControlTargets"
                                 << pair("ControlTargetID", "ControlTarget", 1, "Gateway") << true
                                 << Rows{{"ControlTargetID", "ControlTarget"}, {"1", "Gateway"}, {"2", ""}};
        QTest::newRow("triggers") << "triggers"
                                  << "/GetControlTriggers"
                                  << pair("TriggerTypeID", "TriggerType", 2, "Notification") << true
                                  << Rows{{"TriggerTypeID", "TriggerType"}, {"2", "Notification"}, {"3", ""}};
        QTest::newRow("types") << "types"
                               << "/GetControlTypes" << pair("ControlTypeID", "ControlType", 4, "RF") << true
                               << Rows{{"ControlTypeID", "ControlType"}, {"4", "RF"}, {"5", ""}};
        QTest::newRow("schedule types")
            << "schedule types"
            << "/GetControlScheduleTypes" << pair("ScheduleTypeID", "ScheduleType", 1, "Once-off") << true
            << Rows{{"ScheduleTypeID", "ScheduleType"}, {"1", "Once-off"}, {"2", ""}};
        QTest::newRow("peripherals") << "peripherals"
                                     << "/GetControlPeripherals"
                                     << pair("ControlPeripheralID", "Peripheral", 3, "Relay 3") << true
                                     << Rows{{"ControlPeripheralID", "Peripheral"},
                                             {"3", "Relay 3"},
                                             {"4", ""}};
        QTest::newRow("commands") << "commands"
                                  << "/GetTemplateCommands"
                                  << pair("ControlCommandID", "ControlCommand", 7, "Switch on") << true
                                  << Rows{{"ControlCommandID", "ControlCommand"},
                                          {"7", "Switch on"},
                                          {"8", ""}};
        // DeviceID is read as text here, so the numeric 18 reads empty, unlike the number-to-text
        // fallbacks of the other ID keys.
        QTest::newRow("gateways, a numeric ID reads empty")
            << "gateways"
            << "/GetControlGatewaysInOrganisation"
            << Envelope(QJsonArray{QJsonObject{{"DeviceID", "GW-17"}, {"Name", "Gateway 17"}},
                                   QJsonObject{{"DeviceID", 18}, {"Name", "Gateway 18"}}})
            << true << Rows{{"DeviceID", "Name"}, {"GW-17", "Gateway 17"}, {"", "Gateway 18"}};
        QTest::newRow("devices")
            << "devices"
            << "/GetControlDevicesInOrganisation"
            << Envelope(QJsonArray{
                   QJsonObject{{"DeviceID", "WSN-3"}, {"Name", "Tank sensor"}, {"GatewayID", "GW-17"}}})
            << true << Rows{{"DeviceID", "Name", "GatewayID"}, {"WSN-3", "Tank sensor", "GW-17"}};
    }

    void listTables()
    {
        QFETCH(QString, worker);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        const QList<QVariant> result = OneResult(worker, path, reply);
        QVERIFY(!result.isEmpty());
        QTEST(result.at(0).toBool(), "status");
        // The ResultTable is dereferenced so its rows are compared with the expected rows.
        QTEST(*result.at(1).value<ResultTable>(), "table");
    }

    // Each of the eleven change workers gets five rows. Success gives the fixed message for its
    // kind: delete, create or update. A refusal gives the server's message, and a reply that is
    // not JSON gives the fixed fallback text.
    void changeResults_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        const QVector<QPair<QString, QString>> workers{
            {"create IO", "/CreateIOControlBand"},
            {"edit IO", "/EditIOControlBand"},
            {"create config", "/CreateConfigControlBand"},
            {"edit config", "/EditConfigControlBand"},
            {"create time", "/CreateTimeControlBand"},
            {"edit time", "/EditTimeControlBand"},
            {"create RF", "/CreateRFControlBand"},
            {"edit RF", "/EditRFControlBand"},
            {"create inverter", "/SunSynkControl/CreateSunSynkControlBandDetails"},
            {"edit inverter", "/SunSynkControl/EditSunSynkControlBandDetails"},
            {"delete", "/DeleteControlBand"}};
        for (const auto& worker : workers) {
            const QString success = worker.first == "delete" ? "Control Band(s) deleted successfully."
                                    : worker.first.startsWith("create")
                                        ? "Control band created successfully."
                                        : "Control band updated successfully.";
            // Returns a pointer to the row being added so further values can be streamed into it;
            // returning the row by value would copy it.
            auto row = [&](const char* name) {
                return &(QTest::addRow("%s: %s", qPrintable(worker.first), name)
                         << worker.first << worker.second);
            };
            *row("success") << Envelope(QJsonObject{{"Status", 0}}) << true << success;
            // Only the envelope decides: a result code in Info is not read.
            *row("success with a non-zero code") << Envelope(QJsonObject{{"Status", 3}}) << true << success;
            *row("refused") << kRefused << false << "Band is locked.";
            *row("Status 1") << QByteArray(R"({"Status":1,"Message":"No."})") << false << "No.";
            *row("not JSON") << QByteArray("<html>") << false << "Unexpected reply from the server.";
        }
    }

    void changeResults()
    {
        QFETCH(QString, worker);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        const QList<QVariant> result = OneResult(worker, path, reply);
        QVERIFY(!result.isEmpty());
        QTEST(result.at(0).toBool(), "status");
        QTEST(result.at(1).toString(), "message");
    }

    // The table holds one row with a message for each band whose Status is not the boolean true,
    // in reply order. The ID is read whether it is text or a number, and a Status of "no" counts
    // as unchanged.
    void enableDisableResults_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("table");

        QTest::newRow("one of two unchanged, ID as text")
            << Envelope(QJsonArray{QJsonObject{{"ControlBandID", "7"}, {"Status", false}},
                                   QJsonObject{{"ControlBandID", "9"}, {"Status", true}}})
            << true << Rows{{"Control band 7 could not be enabled/disabled."}};
        // The ID names the band whatever its JSON type.
        QTest::newRow("IDs as numbers")
            << Envelope(QJsonArray{QJsonObject{{"ControlBandID", 7}, {"Status", false}},
                                   QJsonObject{{"ControlBandID", 9}, {"Status", "no"}}})
            << true
            << Rows{{"Control band 7 could not be enabled/disabled.",
                     "Control band 9 could not be enabled/disabled."}};
        // When every band changed, the table holds one empty row, not zero rows.
        QTest::newRow("all changed") << Envelope(
                                            QJsonArray{QJsonObject{{"ControlBandID", 7}, {"Status", true}}})
                                     << true << Rows{{}};
        // A missing Info gives a table with no rows at all, while the envelope's status stays
        // true.
        QTest::newRow("Info missing") << QByteArray(R"({"Status":true})") << true << Rows{};
        QTest::newRow("refused") << kRefused << false << Rows{{"Band is locked."}};
    }

    void enableDisableResults()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/EnableDisableControlBand", FakeResponse::raw(200, reply));

        // Built directly rather than through MakeWorker, and spied through the member-function
        // pointer of its signal.
        EnableDisableControlBandWorker worker(nullptr);
        QSignalSpy results(&worker, &ManagementAPIWorker::EnableDisableDone);
        worker.SendRequest();
        QVERIFY(results.wait());
        // A single reply must yield exactly one result signal.
        QCOMPARE(results.count(), 1);
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(*results.at(0).at(1).value<ResultTable>(), "table");
    }
};

QTEST_MAIN(TestControlWorkers)
#include "tst_controlworkers.moc"
