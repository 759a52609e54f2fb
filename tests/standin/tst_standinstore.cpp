// The stand-in server keeps what is created, edited and deleted for its run, from its own sample data.
#include "StandinResponder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

namespace {

// The responder in init is built with this key, and Request sends it in the ApiKey header.
// otherAnswersStay shows that a different key gets 401.
const QString kKey = QStringLiteral("standin-key");

// GET when there is no body and POST otherwise, with the path under /api. An empty body still
// serialises as "{}".
RecordedRequest Request(const QString& path, const QJsonObject& body = {})
{
    RecordedRequest request;
    request.method = body.isEmpty() ? "GET" : "POST";
    request.path = "/api" + path.toUtf8();
    request.headers.append({"ApiKey", kKey.toUtf8()});
    request.body = QJsonDocument(body).toJson();
    return request;
}

// An empty object both when the responder gave no answer and when the body is not a JSON object.
QJsonObject Envelope(const std::optional<FakeResponse>& response)
{
    return response ? QJsonDocument::fromJson(response->body).object() : QJsonObject();
}

// The Info.Status number, or -1 when the envelope has none. Examples from the tests are 0 for
// success, 1 for an unreadable date and 3 for a missing ID on delete.
int ResultCode(const std::optional<FakeResponse>& response)
{
    return Envelope(response).value("Info").toObject().value("Status").toInt(-1);
}

// Text values are kept as they are and others go through toInt. ID 3 becomes "3", and a row
// without the key yields "0".
QStringList Column(const QJsonArray& rows, const QString& key)
{
    QStringList values;
    for (const QJsonValue& row : rows) {
        const QJsonValue value = row.toObject().value(key);
        values << (value.isString() ? value.toString() : QString::number(value.toInt()));
    }
    return values;
}

} // namespace

class TestStandinStore : public QObject
{
    Q_OBJECT

    QJsonObject data;
    // Rebuilt in init from data, so each test starts from the sample records.
    std::unique_ptr<StandinResponder> standin;

    // Sends a GET and returns Info as an array, which is empty when the answer has none.
    QJsonArray List(const QString& path)
    {
        return Envelope(standin->Respond(Request(path))).value("Info").toArray();
    }
    // Posts the single key with the ID and digs out Info.<wrap>. The ID is sent as given, number
    // or text.
    QJsonObject Detail(const QString& path, const QString& key, const QJsonValue& id, const QString& wrap)
    {
        return Envelope(standin->Respond(Request(path, {{key, id}})))
            .value("Info")
            .toObject()
            .value(wrap)
            .toObject();
    }

private slots:
    void initTestCase()
    {
        QString error;
        // Loaded once for all tests. An empty result fails here with the loader's error text.
        data = StandinResponder::LoadData(QStringLiteral(KELVRA_STANDIN_SOURCE_DATA), &error);
        QVERIFY2(!data.isEmpty(), qPrintable(error));
    }

    void init() { standin = std::make_unique<StandinResponder>(kKey, data); }

    void deletedSiteIsGone()
    {
        QCOMPARE(Column(List("/GetOrganisations"), "OrganisationID"), (QStringList{"1", "2", "3", "4"}));
        // Status 0 means the delete was done.
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteOrganisation", {{"OrganisationID", 3}}))), 0);
        QCOMPARE(Column(List("/GetOrganisations"), "OrganisationID"), (QStringList{"1", "2", "4"}));
        const QJsonObject detail =
            Envelope(standin->Respond(Request("/GetOrganisationDetail", {{"OrganisationID", 3}})));
        // A detail of a deleted site answers at the top level with Status false and a message, not
        // with an Info code.
        QCOMPARE(detail.value("Status").toBool(), false);
        QCOMPARE(detail.value("Message").toString(), QStringLiteral("The organisation does not exist."));
        // Deleting it again: the server's "does not exist".
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteOrganisation", {{"OrganisationID", 3}}))), 3);

        // The last site deleted, a new one still does not take its number.
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteOrganisation", {{"OrganisationID", 4}}))), 0);
        // A name alone is enough for the store to accept a create.
        const QJsonObject site{{"Details", QJsonObject{{"Name", "Quarry Office"}}}};
        QCOMPARE(ResultCode(standin->Respond(Request("/CreateOrganisation", {{"OrganisationObject", site}}))),
                 0);
        QCOMPARE(Column(List("/GetOrganisations"), "OrganisationID"), (QStringList{"1", "2", "5"}));
    }

    void siteDatesAreKeptAsAServerKeepsThem_data()
    {
        // The value put into StartDate. Text and non-text values are both tried.
        QTest::addColumn<QJsonValue>("sent");
        // Empty: the save is refused.
        QTest::addColumn<QString>("kept");
        // The weekday, month, day and year text becomes midnight in ISO form.
        QTest::newRow("client's date text") << QJsonValue("Fri Dec 11 2026") << "2026-12-11T00:00:00";
        QTest::newRow("day of one digit") << QJsonValue("Mon Jan 1 2024") << "2024-01-01T00:00:00";
        QTest::newRow("ISO date") << QJsonValue("2025-03-04") << "2025-03-04T00:00:00";
        QTest::newRow("ISO date-time") << QJsonValue("2025-03-04T10:30:05") << "2025-03-04T10:30:05";
        // A blank may stand for T, and missing seconds become :00.
        QTest::newRow("blank for T, no seconds") << QJsonValue("2024-03-01 10:00") << "2024-03-01T10:00:00";
        // 24:00:00 is midnight of the next day. 2025-12-31 becomes 2026-01-01, across the year.
        QTest::newRow("end of the day") << QJsonValue("2025-12-31T24:00:00") << "2026-01-01T00:00:00";
        // 2024 is a leap year, so 28 February at 24:00 becomes 29 February.
        QTest::newRow("end of the day, no seconds")
            << QJsonValue("2024-02-28 24:00") << "2024-02-29T00:00:00";
        // The wall-clock time stays; a fraction of a second and an offset are dropped.
        QTest::newRow("fraction and offset")
            << QJsonValue("2025-03-04T10:30:00.250+02:00") << "2025-03-04T10:30:00";
        QTest::newRow("UTC") << QJsonValue("2025-03-04T23:59:59Z") << "2025-03-04T23:59:59";
        // The offset is dropped whether or not it has a colon, and the clock time 08:15 stays.
        QTest::newRow("offset without colon") << QJsonValue("2025-03-04T08:15-0530") << "2025-03-04T08:15:00";
        // The fraction after a comma is cut, not rounded, so 30,9 keeps 30 seconds.
        QTest::newRow("comma fraction") << QJsonValue("2025-03-04 08:15:30,9") << "2025-03-04T08:15:30";
        // Only 24:00 with zero seconds and no fraction is read.
        QTest::newRow("after the end of the day") << QJsonValue("2025-12-31T24:00:01") << QString();
        QTest::newRow("end of the day with a fraction") << QJsonValue("2025-12-31T24:00:00.5") << QString();
        QTest::newRow("no such hour") << QJsonValue("2025-03-04T25:00:00") << QString();
        QTest::newRow("no such minute") << QJsonValue("2025-03-04T10:60") << QString();
        QTest::newRow("no leap day") << QJsonValue("2025-02-29") << QString();
        // The ISO form needs two digits each for month and day.
        QTest::newRow("digits left out") << QJsonValue("2025-3-4") << QString();
        QTest::newRow("hour alone") << QJsonValue("2025-03-04T10") << QString();
        QTest::newRow("offset without a time") << QJsonValue("2025-03-04+02:00") << QString();
        QTest::newRow("offset out of range") << QJsonValue("2025-03-04T10:00+24:00") << QString();
        QTest::newRow("text after the date") << QJsonValue("2025-03-04 noon") << QString();
        // The weekday must match the date. Row 299 shows 1 January 2024 read with Mon, so Tue is
        // refused.
        QTest::newRow("day name not the date's") << QJsonValue("Tue Jan 1 2024") << QString();
        QTest::newRow("no such day") << QJsonValue("Fri Feb 30 2024") << QString();
        // The date text needs a four-digit year.
        QTest::newRow("year of two digits") << QJsonValue("Mon Jan 1 24") << QString();
        QTest::newRow("words") << QJsonValue("today") << QString();
        QTest::newRow("empty") << QJsonValue("") << QString();
        // Only strings are read, so a number or null is refused like bad text.
        QTest::newRow("number") << QJsonValue(20240101) << QString();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
    }

    // The editor sends the date text and reads ISO 8601 back: the store keeps every date it can read in one
    // ISO 8601 form, and a save with one it cannot read changes nothing and answers "Something went wrong".
    void siteDatesAreKeptAsAServerKeepsThem()
    {
        QFETCH(QJsonValue, sent);
        QFETCH(QString, kept);
        // Pulls the two contract dates of a site detail, as text, in start and end order.
        const auto dates = [](const QJsonObject& site) {
            const QJsonObject contract = site.value("ContractDetails").toObject();
            return QStringList{contract.value("StartDate").toString(), contract.value("EndDate").toString()};
        };
        QJsonObject site = Detail("/GetOrganisationDetail", "OrganisationID", 2, "OrganisationDetails");
        const QStringList before = dates(site);
        // Site 2's sample dates, which must survive a refused save.
        QCOMPARE(before, (QStringList{"2024-01-01T00:00:00", "2026-12-31T00:00:00"}));
        // The end date is always readable text and becomes 2026-12-31T00:00:00, so only the sent
        // start date decides the outcome.
        site.insert("ContractDetails", QJsonObject{{"StartDate", sent}, {"EndDate", "Thu Dec 31 2026"}});

        // Code 1 is a refusal and 0 a success, following whether the row expects a kept value.
        QCOMPARE(ResultCode(standin->Respond(
                     Request("/EditOrganisation", {{"OrganisationID", 2}, {"OrganisationObject", site}}))),
                 kept.isEmpty() ? 1 : 0);
        // A refused edit leaves both dates as they were, and an accepted one stores the single ISO
        // form.
        QCOMPARE(dates(Detail("/GetOrganisationDetail", "OrganisationID", 2, "OrganisationDetails")),
                 kept.isEmpty() ? before : (QStringList{kept, "2026-12-31T00:00:00"}));

        // The same object is sent as a create, so a new site must obey the same date rule.
        QCOMPARE(ResultCode(standin->Respond(Request("/CreateOrganisation", {{"OrganisationObject", site}}))),
                 kept.isEmpty() ? 1 : 0);
        // Four sites remain when the create is refused. Otherwise the fifth is added with ID 5.
        QCOMPARE(List("/GetOrganisations").size(), kept.isEmpty() ? 4 : 5);
        if (!kept.isEmpty())
            QCOMPARE(
                dates(Detail("/GetOrganisationDetail", "OrganisationID", 5, "OrganisationDetails")).first(),
                kept);
    }

    void createdSiteIsListedAndShown()
    {
        // The site is a parent itself and also names site 1 as its parent.
        const QJsonObject site{
            {"Details", QJsonObject{{"Name", "Quarry Office"}, {"ClientNumber", "ZPLKN-20001"}}},
            {"Address", QJsonObject{{"City", "Paarl"}}},
            {"IsParent", true},
            {"ParentID", 1}};
        // The extra UserEmail in the body does not stop the create.
        QCOMPARE(ResultCode(standin->Respond(Request(
                     "/CreateOrganisation", {{"UserEmail", "a@example.com"}, {"OrganisationObject", site}}))),
                 0);
        const QJsonArray rows = List("/GetOrganisations");
        QCOMPARE(Column(rows, "OrganisationID"), (QStringList{"1", "2", "3", "4", "5"}));
        const QJsonObject row = rows.last().toObject();
        QCOMPARE(row.value("Name").toString(), QStringLiteral("Quarry Office"));
        QCOMPARE(row.value("ZPLKNNumber").toString(), QStringLiteral("ZPLKN-20001"));
        // The row names the parent from ParentID 1 instead of showing the number.
        QCOMPARE(row.value("Parent").toString(), QStringLiteral("Harbour Works"));
        QCOMPARE(row.value("OrganisationID").toInt(), 5);

        const QJsonObject detail =
            Detail("/GetOrganisationDetail", "OrganisationID", 5, "OrganisationDetails");
        QCOMPARE(detail.value("Address").toObject().value("City").toString(), QStringLiteral("Paarl"));
        // A new parent joins the parent filter.
        QCOMPARE(Column(List("/GetParents"), "Name"), (QStringList{"Harbour Works", "Quarry Office"}));
    }

    void editedSiteShowsTheChange()
    {
        // The edit sends back the whole detail with two fields changed, so the unchanged fields go
        // through as they were read.
        QJsonObject site = Detail("/GetOrganisationDetail", "OrganisationID", 2, "OrganisationDetails");
        QJsonObject details = site.value("Details").toObject();
        details.insert("Name", "North Yard East");
        site.insert("Details", details);
        // ParentID 4 names a different sample site as the parent.
        site.insert("ParentID", 4);
        QCOMPARE(ResultCode(standin->Respond(
                     Request("/EditOrganisation", {{"OrganisationID", 2}, {"OrganisationObject", site}}))),
                 0);
        // Site 2 is the second row of the list.
        const QJsonObject row = List("/GetOrganisations").at(1).toObject();
        QCOMPARE(row.value("Name").toString(), QStringLiteral("North Yard East"));
        QCOMPARE(row.value("Parent").toString(), QStringLiteral("Dunes Pump Station"));
        // The contact person was not changed, so it must still match the detail the edit sent
        // back.
        QCOMPARE(row.value("ContactPerson").toString(), QStringLiteral("Pieter van Wyk"));
        QCOMPARE(Detail("/GetOrganisationDetail", "OrganisationID", 2, "OrganisationDetails")
                     .value("Details")
                     .toObject()
                     .value("Name")
                     .toString(),
                 QStringLiteral("North Yard East"));
        // An ID the store does not hold.
        QCOMPARE(ResultCode(standin->Respond(
                     Request("/EditOrganisation", {{"OrganisationID", 77}, {"OrganisationObject", site}}))),
                 8);
    }

    void usersKeepTheirChanges()
    {
        // The user belongs to site 2 with role 3, both given by ID only.
        const QJsonObject user{
            {"FirstName", "Lindiwe"},
            {"Lastname", "Dube"},
            {"Email", "l.dube@example.com"},
            {"Title", "Ms"},
            {"ContactNumber", "0825550000"},
            {"Organisations", QJsonArray{QJsonObject{{"OrganisationID", 2},
                                                     {"Roles", QJsonArray{QJsonObject{{"RoleID", 3}}}}}}}};
        QCOMPARE(ResultCode(standin->Respond(Request("/CreateUser", {{"UserObject", user}}))), 0);
        const QJsonObject row = List("/GetUsers").last().toObject();
        // The new user's ID follows the sample users and is kept as text.
        QCOMPARE(row.value("UserID").toString(), QStringLiteral("1006"));
        QCOMPARE(row.value("Firstname").toString(), QStringLiteral("Lindiwe"));
        QCOMPARE(row.value("Phone").toString(), QStringLiteral("0825550000"));
        // The list row joins the names of the user's sites, here only site 2's name.
        QCOMPARE(row.value("Organisations").toString(), QStringLiteral("North Yard"));

        // The detail names the sites and roles the request gave by ID.
        const QJsonObject detail = Detail("/GetUserDetail", "UserID", "1006", "UserDetails");
        QCOMPARE(detail.value("UserID").toString(), QStringLiteral("1006"));
        const QJsonObject site = detail.value("Organisations").toArray().first().toObject();
        QCOMPARE(site.value("Organisation").toString(), QStringLiteral("North Yard"));
        // Role 3 comes back by its name.
        QCOMPARE(site.value("Roles").toArray().first().toObject().value("Name").toString(),
                 QStringLiteral("Technician"));

        // The edit sends the whole user again, now with its UserID, which identifies the record.
        QJsonObject edited = user;
        edited.insert("UserID", "1006");
        edited.insert("FirstName", "Lindi");
        QCOMPARE(ResultCode(standin->Respond(Request("/EditUser", {{"UserObject", edited}}))), 0);
        QCOMPARE(List("/GetUsers").last().toObject().value("Firstname").toString(), QStringLiteral("Lindi"));

        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteUser", {{"UserID", "1006"}}))), 0);
        QVERIFY(!Column(List("/GetUsers"), "UserID").contains("1006"));
        // Deleting the same user a second time answers 3, as for sites.
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteUser", {{"UserID", "1006"}}))), 3);
    }

    // A device is named by the UID its creator types: the store keeps that name and refuses it twice.
    void createdDeviceKeepsItsUid()
    {
        // The UID is sent in DeviceID, and the parameter unit 4 is given by ID only.
        const QJsonObject device{
            {"DeviceID", "TL-0009"},
            {"SerialNumber", "SN-9"},
            {"Name", "Spare tank"},
            {"PrimaryCode", "LEVEL"},
            {"SecondaryCode", "TEMP"},
            {"PostingTimeInMinutes", 10},
            {"SoftwareVersionID", 2111},
            {"OrganisationID", 2},
            {"Parameters",
             QJsonArray{QJsonObject{
                 {"Code", "LEVEL"}, {"Name", "Tank level"}, {"Formula", ""}, {"UnitOfMeasurementID", 4}}}}};
        // An empty reason is accepted.
        const QJsonObject body{{"UserEmail", "a@example.com"}, {"Reason", ""}, {"DeviceObject", device}};
        QCOMPARE(ResultCode(standin->Respond(Request("/CreateDevice", body))), 0);
        // The same UID a second time answers 4 and adds nothing.
        QCOMPARE(ResultCode(standin->Respond(Request("/CreateDevice", body))), 4);
        QVERIFY(Column(List("/GetDevices"), "UID").contains("TL-0009"));

        const QJsonObject detail = Detail("/GetDeviceDetail", "DeviceID", "TL-0009", "DeviceDetails");
        // The description was not sent, so the store fills it in.
        QCOMPARE(detail.value("Description").toString(), QStringLiteral("Tank Level Sensor"));
        QCOMPARE(detail.value("Organisation").toString(), QStringLiteral("North Yard"));
        // Unit 4 comes back under its name.
        QCOMPARE(detail.value("Parameters").toArray().at(0).toObject().value("UnitOfMeasurement").toString(),
                 QStringLiteral("m"));

        QJsonObject unknown = body;
        unknown.insert("DeviceObject", QJsonObject{{"DeviceID", "NOPE"}});
        // An unknown device on edit answers 6.
        QCOMPARE(ResultCode(standin->Respond(Request("/EditDevice", unknown))), 6);
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteDevice", {{"DeviceID", "TL-0009"}}))), 0);
        QVERIFY(!Column(List("/GetDevices"), "UID").contains("TL-0009"));
    }

    // Enable/disable turns the flag of each named record the other way; the list shows it; an unknown ID
    // changes nothing.
    void enableDisableTurnsTheFlag_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("idsKey");
        QTest::addColumn<QJsonArray>("ids");
        // ID 99 is not held, so only band 3 turns.
        QTest::newRow("notification bands") << "/GetNotifications"
                                            << "NotificationBandID"
                                            << "/EnableDisableNotifications"
                                            << "NotificationBandIDs" << QJsonArray{3, 99};
        QTest::newRow("control bands") << "/GetControlBands"
                                       << "ControlBandID"
                                       << "/EnableDisableControlBand"
                                       << "ControlBandIDs" << QJsonArray{101, 104};
        QTest::newRow("reports") << "/GetReports"
                                 << "ServiceGroupID"
                                 << "/EnableDisableReports"
                                 << "ServiceGroupIDs" << QJsonArray{1, 3};
        // Solar system IDs are text with leading zeros.
        QTest::newRow("solar systems") << "/OstraneController/GetOstraneDevices"
                                       << "DeviceUID"
                                       << "/OstraneController/EnableDisableOstrane"
                                       << "DeviceIDs" << QJsonArray{"00453"};
    }

    void enableDisableTurnsTheFlag()
    {
        QFETCH(QString, list);
        QFETCH(QString, idKey);
        QFETCH(QString, path);
        QFETCH(QString, idsKey);
        QFETCH(QJsonArray, ids);
        // Maps each row's ID, as Column gives it, to its IsEnabled flag, read fresh from the list
        // on every call.
        auto flags = [&] {
            QHash<QString, bool> byId;
            const QJsonArray rows = List(list);
            const QStringList keys = Column(rows, idKey);
            for (int row = 0; row < rows.size(); ++row)
                byId.insert(keys.at(row), rows.at(row).toObject().value("IsEnabled").toBool());
            return byId;
        };
        const QHash<QString, bool> before = flags();
        // An empty list would make the checks below pass while testing nothing.
        QVERIFY(!before.isEmpty());
        const QJsonObject reply = Envelope(standin->Respond(
            Request(path, {{"UserEmail", "a@example.com"}, {"Reason", "walk"}, {idsKey, ids}})));
        // The reply is a plain success with an empty Info array, not a status code.
        QCOMPARE(reply.value("Status").toBool(), true);
        QCOMPARE(reply.value("Info").toArray(), QJsonArray());

        // Only IDs that the list holds are turned. An unknown one such as 99 is skipped, as the
        // store skips it.
        QHash<QString, bool> expected = before;
        for (const QJsonValue& id : ids) {
            const QString text = id.isString() ? id.toString() : QString::number(id.toInt());
            if (expected.contains(text))
                expected[text] = !expected[text];
        }
        QCOMPARE(flags(), expected);
        // At least one flag must differ, so a data row whose IDs all miss fails.
        QVERIFY(flags() != before);
    }

    // A renamed site shows its new name in every list, and every detail, that names it; deleted, it stays
    // named so there, and leaves the parent filter.
    void renamedSiteShowsEverywhere_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        // Where the record's detail names the site: path, ID key, wrap, field ("a/0/b" steps into arrays).
        QTest::addColumn<QStringList>("detail");

        // Site 2 shows its parent by name in the site list.
        QTest::newRow("child site") << "/GetOrganisations"
                                    << "OrganisationID"
                                    << "2"
                                    << "Parent"
                                    << "Harbour Front" << QStringList();
        QTest::newRow("parent filter") << "/GetParents"
                                       << "OrganisationID"
                                       << "1"
                                       << "Name"
                                       << "Harbour Front" << QStringList();
        // A user list row joins all its site names, with the renamed site first here.
        QTest::newRow("user") << "/GetUsers"
                              << "UserID"
                              << "1001"
                              << "Organisations"
                              << "Harbour Front, North Yard"
                              << QStringList{"/GetUserDetail", "UserID", "UserDetails",
                                             "Organisations/0/Organisation"};
        QTest::newRow("device") << "/GetDevices"
                                << "UID"
                                << "FM-0002"
                                << "Organisation"
                                << "Harbour Front"
                                << QStringList{"/GetDeviceDetail", "DeviceID", "DeviceDetails",
                                               "Organisation"};
        QTest::newRow("dashboard group") << "/GetDashboardGroups"
                                         << "DashboardGroupID"
                                         << "1"
                                         << "Organisation"
                                         << "Harbour Front"
                                         << QStringList{"/GetDashboardGroupDetail", "DashboardGroupID",
                                                        "DashboardGroupDetails", "Organisation"};
        QTest::newRow("report") << "/GetReports"
                                << "ServiceGroupID"
                                << "1"
                                << "Organisation"
                                << "Harbour Front"
                                << QStringList{"/GetReportDetails", "ServiceGroupID", "ReportDetails",
                                               "Organisation"};
        QTest::newRow("solar system") << "/OstraneController/GetOstraneDevices"
                                      << "DeviceUID"
                                      << "00451"
                                      << "Organisation"
                                      << "Harbour Front"
                                      << QStringList{"/OstraneController/GetOstraneDetails", "DeviceID",
                                                     "OstraneDetails", "OrganisationName"};
    }

    // Site 1 is renamed once. Each row then checks one list, and where given one detail, before
    // and after the site is deleted.
    void renamedSiteShowsEverywhere()
    {
        QFETCH(QString, list);
        QFETCH(QString, idKey);
        QFETCH(QString, id);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QStringList, detail);

        QJsonObject site = Detail("/GetOrganisationDetail", "OrganisationID", 1, "OrganisationDetails");
        QJsonObject details = site.value("Details").toObject();
        QCOMPARE(details.value("Name").toString(), QStringLiteral("Harbour Works"));
        details.insert("Name", "Harbour Front");
        site.insert("Details", details);
        QCOMPARE(ResultCode(standin->Respond(
                     Request("/EditOrganisation", {{"OrganisationID", 1}, {"OrganisationObject", site}}))),
                 0);

        // The first pass runs right after the rename. The second runs after site 1 is deleted,
        // when the record still shows the last name.
        for (const bool deleted : {false, true}) {
            if (deleted)
                QCOMPARE(
                    ResultCode(standin->Respond(Request("/DeleteOrganisation", {{"OrganisationID", 1}}))), 0);
            const QJsonArray rows = List(list);
            const int row = Column(rows, idKey).indexOf(id);
            // A deleted site leaves the parent filter instead of keeping its name there.
            if (deleted && list == "/GetParents") {
                QCOMPARE(row, -1);
                continue;
            }
            QVERIFY(row >= 0);
            QCOMPARE(rows.at(row).toObject().value(field).toString(), shown);
            if (detail.isEmpty())
                continue;
            // IDs that read back unchanged as numbers are sent as numbers, so "1" becomes 1.
            // "00451" reads back as "451", so it stays text, as does "FM-0002".
            const QJsonValue key =
                QString::number(id.toInt()) == id ? QJsonValue(id.toInt()) : QJsonValue(id);
            QJsonValue value = Detail(detail.at(0), detail.at(1), key, detail.at(2));
            // Each step indexes an array by number or an object by key. For example
            // "Organisations/0/Organisation" takes the first site's name.
            for (const QString& step : detail.at(3).split('/'))
                value = value.isArray() ? value.toArray().at(step.toInt()) : value.toObject().value(step);
            QCOMPARE(value.toString(), QStringLiteral("Harbour Front"));
        }
    }

    // A new report lists its run hour as the sample rows do, and an edit moves it.
    void reportListsItsRunHour()
    {
        // The hour is sent as a number and frequency type 1 as an ID.
        QJsonObject report{{"GroupName", "Night water"},
                           {"FrequencyTypeID", 1},
                           {"HourOfDayToRun", 7},
                           {"IntervalInMinutes", 0},
                           {"OrganisationID", 2},
                           {"ServiceTypeID", 1},
                           {"UsersInServiceGroup", QJsonArray()},
                           {"Services", QJsonArray()}};
        QCOMPARE(ResultCode(standin->Respond(
                     Request("/CreateReport", {{"UserEmail", "a@example.com"}, {"ReportObject", report}}))),
                 0);
        QJsonObject row = List("/GetReports").last().toObject();
        QCOMPARE(row.value("GroupName").toString(), QStringLiteral("Night water"));
        // The list shows the hour as two-digit text, so 7 appears as "07".
        QCOMPARE(row.value("HourOfDayToRun").toString(), QStringLiteral("07"));
        QCOMPARE(row.value("RunType").toString(), QStringLiteral("Daily"));
        QCOMPARE(row.value("Organisation").toString(), QStringLiteral("North Yard"));

        // The edit names the report by the ServiceGroupID from its list row.
        report.insert("ServiceGroupID", row.value("ServiceGroupID"));
        report.insert("HourOfDayToRun", 23);
        QCOMPARE(ResultCode(standin->Respond(
                     Request("/EditReport", {{"UserEmail", "a@example.com"}, {"ReportObject", report}}))),
                 0);
        QCOMPARE(List("/GetReports").last().toObject().value("HourOfDayToRun").toString(),
                 QStringLiteral("23"));
    }

    // The report editor names bots, their parameters and the recipients by ID, their names empty, and data
    // plot parameters by ID alone: the detail names each from the records and look-ups the server holds,
    // as they are called now; an ID that nothing holds leaves the name as it came.
    void reportDetailNamesWhatWasSentById()
    {
        // Builds one bot input parameter by code with an empty name. Unit 0 is given for a
        // parameter with no unit.
        const auto parameter = [](const char* code, int unit) {
            return QJsonObject{
                {"ParameterCode", code}, {"Parameter", ""}, {"Value", "1"}, {"UnitOfMeasurementID", unit}};
        };
        // Bot 12's first three codes are its own. "TAR" belongs to another bot, so its name must
        // stay empty.
        const QJsonObject bot{{"BotID", 12},
                              {"BotName", ""},
                              {"BotInputParameters", QJsonArray{parameter("TZ", 0), parameter("ST", 2),
                                                                parameter("LIM", 3), parameter("TAR", 4)}}};
        // Parameter 512 is held and 999 is not.
        const QJsonObject plot{{"DataPlotName", "Reservoir"},
                               {"DataPlotParameters", QJsonArray{QJsonObject{{"ParameterID", 512}},
                                                                 QJsonObject{{"ParameterID", 999}}}}};
        // Recipient 1099 and bot 99 are not held, so their names come back empty.
        const QJsonObject report{
            {"GroupName", "Dunes peaks"},
            {"FrequencyTypeID", 3},
            {"HourOfDayToRun", 5},
            {"IntervalInMinutes", 0},
            {"OrganisationID", 4},
            {"ServiceTypeID", 1},
            {"UsersInServiceGroup",
             QJsonArray{QJsonObject{{"UserID", "1005"}}, QJsonObject{{"UserID", "1099"}}}},
            {"Services",
             QJsonArray{QJsonObject{{"ServiceName", "Peaks"},
                                    {"Bots", QJsonArray{bot, QJsonObject{{"BotID", 99}, {"BotName", ""}}}},
                                    {"DataPlots", QJsonArray{plot}}}}}};
        QCOMPARE(ResultCode(standin->Respond(
                     Request("/CreateReport", {{"UserEmail", "a@example.com"}, {"ReportObject", report}}))),
                 0);
        // The report just created is the last row of the list.
        const int id = List("/GetReports").last().toObject().value("ServiceGroupID").toInt();
        const auto detail = [&] {
            return Detail("/GetReportDetails", "ServiceGroupID", id, "ReportDetails");
        };
        // Walks a slash path and flattens the arrays at each step. "Services/Bots" yields every
        // bot of every service in order.
        const auto items = [](const QJsonObject& object, const QString& path) {
            QJsonArray found{object};
            for (const QString& step : path.split('/')) {
                QJsonArray next;
                for (const QJsonValue& item : found)
                    for (const QJsonValue& inner : item.toObject().value(step).toArray())
                        next.append(inner);
                found = next;
            }
            return found;
        };
        // A name not found reads as no text, as the client reads it.
        const auto texts = [](const QJsonArray& rows, const QString& key) {
            // A missing key or a non-text value gives an empty string.
            QStringList values;
            for (const QJsonValue& row : rows)
                values << row.toObject().value(key).toString();
            return values;
        };

        QJsonObject shown = detail();
        QCOMPARE(shown.value("ServiceType").toString(), QStringLiteral("Report"));
        // Frequency type 3 reads as "Monthly", where type 1 read as "Daily" in the run-hour test.
        QCOMPARE(shown.value("FrequencyType").toString(), QStringLiteral("Monthly"));
        const QJsonArray recipients = items(shown, "UsersInServiceGroup");
        QCOMPARE(texts(recipients, "Firstname"), (QStringList{"Thabo", ""}));
        QCOMPARE(texts(recipients, "Lastname"), (QStringList{"Mokoena", ""}));
        QCOMPARE(texts(items(shown, "Services/Bots"), "BotName"), (QStringList{"Peak demand", ""}));
        // Each parameter by its own bot's code: "TAR" is a parameter of another bot.
        const QJsonArray parameters = items(shown, "Services/Bots/BotInputParameters");
        QCOMPARE(texts(parameters, "Parameter"),
                 (QStringList{"Time zone", "Start time", "Demand limit", ""}));
        // Unit 0 has no name, so it reads empty, while 2 and 3 are named. The unmatched "TAR" also
        // stays empty.
        QCOMPARE(texts(parameters, "UnitOfMeasurement"), (QStringList{"", "Time", "kW", ""}));
        const QJsonArray plotted = items(shown, "Services/DataPlots/DataPlotParameters");
        // A plot parameter is named from its device and parameter together.
        QCOMPARE(texts(plotted, "Name"), (QStringList{"Dunes reservoir - Tank level", ""}));
        QCOMPARE(texts(plotted, "UnitOfMeasurement"), (QStringList{"m", ""}));

        // Renamed recipients and devices show in the next detail.
        QCOMPARE(
            ResultCode(standin->Respond(Request(
                "/EditUser", {{"UserObject", QJsonObject{{"UserID", "1005"}, {"Lastname", "Molefe"}}}}))),
            0);
        // A partial device edit also passes, and only the name changes.
        QCOMPARE(ResultCode(standin->Respond(Request(
                     "/EditDevice",
                     {{"DeviceObject", QJsonObject{{"DeviceID", "TL-0002"}, {"Name", "Dunes tank"}}}}))),
                 0);
        // The detail is built from the current records each time, so the renames made after the
        // create appear.
        shown = detail();
        QCOMPARE(texts(items(shown, "UsersInServiceGroup"), "Lastname"), (QStringList{"Molefe", ""}));
        QCOMPARE(texts(items(shown, "Services/DataPlots/DataPlotParameters"), "Name"),
                 (QStringList{"Dunes tank - Tank level", ""}));
    }

    // A solar system set up on a free device joins the list and leaves the free devices; its battery
    // capacity, as any system's, is what the next settings look shows.
    void solarSystemIsKept()
    {
        const QString setup = QStringLiteral("/OstraneController/GetOstraneSetupDevices");
        const QString posts = QStringLiteral("/OstraneController/GetLatestSettingsPost");
        const QString capacity = QStringLiteral("/OstraneController/SetBatCapacitySetting");
        // The device is given by its ID only. Its serial, name and the load-shedding area's name
        // come back filled in.
        const QJsonObject system{
            {"DeviceID", "00461"},  {"OrganisationID", 4}, {"OstraneTypeID", 2},
            {"BatteryTypeID", 2},   {"BatteryQTY", 3},     {"LoadsheddingAreaID", "1051"},
            {"Latitude", -33.6},    {"Longitude", 18.4},   {"SolarStrings", QJsonArray()},
            {"OccupancyLevelID", 2}};
        const QJsonObject body{{"UserEmail", "a@example.com"}, {"OstraneMetaDataObject", system}};
        // Devices not yet set up, offered for a new system.
        QCOMPARE(Column(List(setup), "DeviceID"), (QStringList{"00460", "00461", "00462"}));
        QCOMPARE(Envelope(standin->Respond(Request("/OstraneController/CreateOstraneMetaData", body)))
                     .value("Status")
                     .toBool(),
                 true);

        const QJsonObject row = List("/OstraneController/GetOstraneDevices").last().toObject();
        QCOMPARE(row.value("DeviceUID").toString(), QStringLiteral("00461"));
        QCOMPARE(row.value("SerialNumber").toString(), QStringLiteral("OST-3002"));
        QCOMPARE(row.value("Organisation").toString(), QStringLiteral("Dunes Pump Station"));
        QCOMPARE(row.value("Type").toString(), QStringLiteral("Hybrid 8 kW"));
        QCOMPARE(row.value("BatteryQTY").toInt(), 3);
        // Once set up, the device leaves the free list.
        QCOMPARE(Column(List(setup), "DeviceID"), (QStringList{"00460", "00462"}));
        const QJsonObject detail =
            Detail("/OstraneController/GetOstraneDetails", "DeviceID", "00461", "OstraneDetails");
        QCOMPARE(detail.value("SerialNumber").toString(), QStringLiteral("OST-3002"));
        // The device's name, which the set-up does not send.
        QCOMPARE(detail.value("Name").toString(), QStringLiteral("Dunes pump house array"));
        // The list row carries the device's name as well.
        QCOMPARE(
            List("/OstraneController/GetOstraneDevices").last().toObject().value("FriendlyName").toString(),
            QStringLiteral("Dunes pump house array"));
        QCOMPARE(detail.value("LoadsheddingArea").toString(), QStringLiteral("Cape Town Block 16"));
        // The same device twice: refused, and said so.
        const QJsonObject again =
            Envelope(standin->Respond(Request("/OstraneController/CreateOstraneMetaData", body)));
        // A second set-up of the same device answers with Status false and a message, not a code.
        QCOMPARE(again.value("Status").toBool(), false);
        QCOMPARE(again.value("Message").toString(), QStringLiteral("The Ostrane device is already set up."));

        // Capacity: a system with posted settings changes the asked-for value only; one without gains it.
        QCOMPARE(ResultCode(standin->Respond(Request(capacity, {{"DeviceID", "00451"}, {"Capacity", 120}}))),
                 0);
        QCOMPARE(ResultCode(standin->Respond(Request(capacity, {{"DeviceID", "00461"}, {"Capacity", 90}}))),
                 0);
        const QJsonArray kept =
            Envelope(standin->Respond(Request(posts, {{"DeviceID", "00451"}}))).value("Info").toArray();
        // Only the desired value of the first post changes, to 120. The latest value stays 96 and
        // the other three posts stay.
        QCOMPARE(kept.size(), 4);
        QCOMPARE(kept.at(0).toObject().value("DesiredValue").toString(), QStringLiteral("120"));
        QCOMPARE(kept.at(0).toObject().value("LatestValue").toString(), QStringLiteral("96"));
        const QJsonArray gained =
            Envelope(standin->Respond(Request(posts, {{"DeviceID", "00461"}}))).value("Info").toArray();
        QCOMPARE(gained.size(), 1);
        QCOMPARE(gained.at(0).toObject().value("Parameter").toString(), QStringLiteral("BatCap"));
        QCOMPARE(gained.at(0).toObject().value("DesiredValue").toString(), QStringLiteral("90"));
        const QJsonObject unknown =
            Envelope(standin->Respond(Request(capacity, {{"DeviceID", "00999"}, {"Capacity", 5}})));
        // An unknown device gets Status false, with no capacity post made.
        QCOMPARE(unknown.value("Status").toBool(), false);

        // Deleted: gone from the list and its settings, free for a set-up again.
        QCOMPARE(ResultCode(
                     standin->Respond(Request("/OstraneController/DeleteOstrane", {{"DeviceID", "00461"}}))),
                 0);
        QVERIFY(!Column(List("/OstraneController/GetOstraneDevices"), "DeviceUID").contains("00461"));
        // The deleted system's device is offered for set-up again, in its old place in the list.
        QCOMPARE(Column(List(setup), "DeviceID"), (QStringList{"00460", "00461", "00462"}));
        // The deleted system's settings posts are gone as well.
        QCOMPARE(Envelope(standin->Respond(Request(posts, {{"DeviceID", "00461"}}))).value("Status").toBool(),
                 false);
    }

    // Each run starts again from the sample data.
    void runsDoNotShareChanges()
    {
        // The store holds five sample users, and 1001 is one of them.
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteUser", {{"UserID", "1001"}}))), 0);
        // A second responder on the same data still shows all five. Changes live in one responder
        // and not in the shared data.
        StandinResponder fresh(kKey, data);
        QCOMPARE(
            Column(Envelope(fresh.Respond(Request("/GetUsers"))).value("Info").toArray(), "UserID").size(),
            5);
    }

    // What no record kind covers answers as before.
    void otherAnswersStay()
    {
        // No answer means the path is left to handlers outside the store.
        QVERIFY(!standin->Respond(Request("/GetUserRoles")));
        QCOMPARE(
            Column(Envelope(standin->Respond(Request("/GetUsersInOrganisation", {{"OrganisationID", 3}})))
                       .value("Info")
                       .toArray(),
                   "UserID"),
            QStringList{"1004"});
        // The capacity path without the solar controller prefix still answers 0.
        QCOMPARE(
            ResultCode(standin->Respond(Request("/SetBatCapacitySetting", {{"UserEmail", "a@example.com"}}))),
            0);
        RecordedRequest wrongKey = Request("/GetUsers");
        wrongKey.headers = {{"ApiKey", "other"}};
        // A wrong key gets HTTP 401, not an envelope.
        QCOMPARE(standin->Respond(wrongKey)->status, 401);
    }
};

QTEST_GUILESS_MAIN(TestStandinStore)
#include "tst_standinstore.moc"
