// The stand-in server keeps what is created, edited and deleted for its run, from its own sample data.
#include "StandinResponder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

namespace {

const QString kKey = QStringLiteral("standin-key");

RecordedRequest Request(const QString& path, const QJsonObject& body = {})
{
    RecordedRequest request;
    request.method = body.isEmpty() ? "GET" : "POST";
    request.path = "/api" + path.toUtf8();
    request.headers.append({"ApiKey", kKey.toUtf8()});
    request.body = QJsonDocument(body).toJson();
    return request;
}

QJsonObject Envelope(const std::optional<FakeResponse>& response)
{
    return response ? QJsonDocument::fromJson(response->body).object() : QJsonObject();
}

int ResultCode(const std::optional<FakeResponse>& response)
{
    return Envelope(response).value("Info").toObject().value("Status").toInt(-1);
}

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
    std::unique_ptr<StandinResponder> standin;

    QJsonArray List(const QString& path)
    {
        return Envelope(standin->Respond(Request(path))).value("Info").toArray();
    }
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
        data = StandinResponder::LoadData(QStringLiteral(KELVRA_STANDIN_SOURCE_DATA), &error);
        QVERIFY2(!data.isEmpty(), qPrintable(error));
    }

    void init() { standin = std::make_unique<StandinResponder>(kKey, data); }

    void deletedSiteIsGone()
    {
        QCOMPARE(Column(List("/GetOrganisations"), "OrganisationID"), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteOrganisation", {{"OrganisationID", 3}}))), 0);
        QCOMPARE(Column(List("/GetOrganisations"), "OrganisationID"), (QStringList{"1", "2", "4"}));
        const QJsonObject detail =
            Envelope(standin->Respond(Request("/GetOrganisationDetail", {{"OrganisationID", 3}})));
        QCOMPARE(detail.value("Status").toBool(), false);
        QCOMPARE(detail.value("Message").toString(), QStringLiteral("The organisation does not exist."));
        // Deleting it again: the server's "does not exist".
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteOrganisation", {{"OrganisationID", 3}}))), 3);
    }

    void createdSiteIsListedAndShown()
    {
        const QJsonObject site{
            {"Details", QJsonObject{{"Name", "Quarry Office"}, {"ClientNumber", "ZPLKN-20001"}}},
            {"Address", QJsonObject{{"City", "Paarl"}}},
            {"IsParent", true},
            {"ParentID", 1}};
        QCOMPARE(ResultCode(standin->Respond(Request(
                     "/CreateOrganisation", {{"UserEmail", "a@example.com"}, {"OrganisationObject", site}}))),
                 0);
        const QJsonArray rows = List("/GetOrganisations");
        QCOMPARE(Column(rows, "OrganisationID"), (QStringList{"1", "2", "3", "4", "5"}));
        const QJsonObject row = rows.last().toObject();
        QCOMPARE(row.value("Name").toString(), QStringLiteral("Quarry Office"));
        QCOMPARE(row.value("ZPLKNNumber").toString(), QStringLiteral("ZPLKN-20001"));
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
        QJsonObject site = Detail("/GetOrganisationDetail", "OrganisationID", 2, "OrganisationDetails");
        QJsonObject details = site.value("Details").toObject();
        details.insert("Name", "North Yard East");
        site.insert("Details", details);
        site.insert("ParentID", 4);
        QCOMPARE(ResultCode(standin->Respond(
                     Request("/EditOrganisation", {{"OrganisationID", 2}, {"OrganisationObject", site}}))),
                 0);
        const QJsonObject row = List("/GetOrganisations").at(1).toObject();
        QCOMPARE(row.value("Name").toString(), QStringLiteral("North Yard East"));
        QCOMPARE(row.value("Parent").toString(), QStringLiteral("Dunes Pump Station"));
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
        QCOMPARE(row.value("UserID").toString(), QStringLiteral("1006"));
        QCOMPARE(row.value("Firstname").toString(), QStringLiteral("Lindiwe"));
        QCOMPARE(row.value("Phone").toString(), QStringLiteral("0825550000"));

        // The detail names the sites and roles the request gave by ID.
        const QJsonObject detail = Detail("/GetUserDetail", "UserID", "1006", "UserDetails");
        QCOMPARE(detail.value("UserID").toString(), QStringLiteral("1006"));
        const QJsonObject site = detail.value("Organisations").toArray().first().toObject();
        QCOMPARE(site.value("Organisation").toString(), QStringLiteral("North Yard"));
        QCOMPARE(site.value("Roles").toArray().first().toObject().value("Name").toString(),
                 QStringLiteral("Technician"));

        QJsonObject edited = user;
        edited.insert("UserID", "1006");
        edited.insert("FirstName", "Lindi");
        QCOMPARE(ResultCode(standin->Respond(Request("/EditUser", {{"UserObject", edited}}))), 0);
        QCOMPARE(List("/GetUsers").last().toObject().value("Firstname").toString(), QStringLiteral("Lindi"));

        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteUser", {{"UserID", "1006"}}))), 0);
        QVERIFY(!Column(List("/GetUsers"), "UserID").contains("1006"));
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteUser", {{"UserID", "1006"}}))), 3);
    }

    // A device is named by the UID its creator types: the store keeps that name and refuses it twice.
    void createdDeviceKeepsItsUid()
    {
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
        const QJsonObject body{{"UserEmail", "a@example.com"}, {"Reason", ""}, {"DeviceObject", device}};
        QCOMPARE(ResultCode(standin->Respond(Request("/CreateDevice", body))), 0);
        QCOMPARE(ResultCode(standin->Respond(Request("/CreateDevice", body))), 4);
        QVERIFY(Column(List("/GetDevices"), "UID").contains("TL-0009"));

        const QJsonObject detail = Detail("/GetDeviceDetail", "DeviceID", "TL-0009", "DeviceDetails");
        QCOMPARE(detail.value("Description").toString(), QStringLiteral("Tank Level Sensor"));
        QCOMPARE(detail.value("Organisation").toString(), QStringLiteral("North Yard"));
        QCOMPARE(detail.value("Parameters").toArray().at(0).toObject().value("UnitOfMeasurement").toString(),
                 QStringLiteral("m"));

        QJsonObject unknown = body;
        unknown.insert("DeviceObject", QJsonObject{{"DeviceID", "NOPE"}});
        QCOMPARE(ResultCode(standin->Respond(Request("/EditDevice", unknown))), 6);
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteDevice", {{"DeviceID", "TL-0009"}}))), 0);
        QVERIFY(!Column(List("/GetDevices"), "UID").contains("TL-0009"));
    }

    // Each run starts again from the sample data.
    void runsDoNotShareChanges()
    {
        QCOMPARE(ResultCode(standin->Respond(Request("/DeleteUser", {{"UserID", "1001"}}))), 0);
        StandinResponder fresh(kKey, data);
        QCOMPARE(
            Column(Envelope(fresh.Respond(Request("/GetUsers"))).value("Info").toArray(), "UserID").size(),
            5);
    }

    // What no record kind covers answers as before.
    void otherAnswersStay()
    {
        QVERIFY(!standin->Respond(Request("/GetUserRoles")));
        QCOMPARE(
            Column(Envelope(standin->Respond(Request("/GetUsersInOrganisation", {{"OrganisationID", 3}})))
                       .value("Info")
                       .toArray(),
                   "UserID"),
            QStringList{"1004"});
        QCOMPARE(
            ResultCode(standin->Respond(Request("/SetBatCapacitySetting", {{"UserEmail", "a@example.com"}}))),
            0);
        RecordedRequest wrongKey = Request("/GetUsers");
        wrongKey.headers = {{"ApiKey", "other"}};
        QCOMPARE(standin->Respond(wrongKey)->status, 401);
    }
};

QTEST_GUILESS_MAIN(TestStandinStore)
#include "tst_standinstore.moc"
