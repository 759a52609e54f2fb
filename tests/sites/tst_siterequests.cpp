/*
 * Checks the JSON bodies built by the site request objects, with no server or window involved.
 * Each test fills a request, serializes it with ToJson and parses it back with Parse. It then
 * compares sorted key lists, so the result does not depend on key order, or compares values
 * together with their JSON types. FullRecord supplies a record with every field filled, which
 * alterBodyKeys then blanks out to see which optional keys are dropped. Create and edit variants
 * of the alter body are covered, along with the delete, detail and report bodies.
 */
#include "sites/AlterOrganisationObject.h"
#include "sites/DeleteOrganisationObject.h"
#include "sites/GetOrganisationDetailObject.h"
#include "sites/NotificationSetupReportObject.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// If the text does not parse or is not an object, Parse only logs a warning and returns an empty
// object. The key and value comparisons that follow then fail, instead of the test stopping early.
QJsonObject Parse(const QString& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qWarning("not a JSON object: %s", qPrintable(body));
    return document.object();
}

// Sorting gives a fixed order, so the expected lists can be written sorted and compared directly.
QStringList Keys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// Every field is non-empty, and the two flags differ (true and false), so a swapped or missing key
// shows up in the comparisons.
stORG_OBJECT FullRecord()
{
    stORG_OBJECT site;
    site.IsParent = true;
    site.IsTopLevelParent = false;
    site.ParentID = 12;
    site.Name = QStringLiteral("North Yard");
    site.ClientNumber = QStringLiteral("ZPLKN-10002");
    site.Website = QStringLiteral("https://yard.example.com");
    site.VATNumber = QStringLiteral("4123456789");
    site.Email = QStringLiteral("yard@example.com");
    site.ContactNumber = QStringLiteral("0214001100");
    site.Country = QStringLiteral("South Africa");
    site.Province = QStringLiteral("Western Cape");
    site.City = QStringLiteral("Cape Town");
    site.PostalCode = QStringLiteral("8005");
    site.StreetName = QStringLiteral("Yard Street");
    site.StreetNumber = QStringLiteral("3");
    site.BuildingNumber = QStringLiteral("Block B");
    site.StartDate = QStringLiteral("Wed Jan 1 2025");
    site.EndDate = QStringLiteral("Thu Jan 1 2026");
    site.Timezone = QStringLiteral("2");
    return site;
}

} // namespace

class TestSiteRequests : public QObject
{
    Q_OBJECT

private slots:
    void alterBodyKeys_data();
    void alterBodyKeys();
    void alterBodyValuesAndTypes();
    void deleteBody_data();
    void deleteBody();
    void detailAndReportBodies();
};

// isUpdate picks edit or create. The website and building are the optional fields under test, and
// the last three columns give the expected top-level keys and whether Website and BuildingNumber
// appear.
void TestSiteRequests::alterBodyKeys_data()
{
    QTest::addColumn<bool>("isUpdate");
    QTest::addColumn<QString>("website");
    QTest::addColumn<QString>("building");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("topKeys");
    QTest::addColumn<bool>("websiteSent");
    QTest::addColumn<bool>("buildingSent");

    const QStringList create{"OrganisationObject", "Reason", "UserEmail"};
    const QStringList createNoReason{"OrganisationObject", "UserEmail"};
    const QStringList edit{"OrganisationID", "OrganisationObject", "Reason", "UserEmail"};
    const QStringList editNoReason{"OrganisationID", "OrganisationObject", "UserEmail"};

    QTest::newRow("create, all optional set") << false << "w.example"
                                              << "B1"
                                              << "why" << create << true << true;
    QTest::newRow("create, optional empty") << false << ""
                                            << ""
                                            << "" << createNoReason << false << false;
    // " " is not empty, so both Website and Reason are sent. Only the building, which is empty, is
    // left out.
    QTest::newRow("create, blank reason is a reason") << false << " "
                                                      << ""
                                                      << " " << create << true << false;
    QTest::newRow("edit, all optional set") << true << "w.example"
                                            << "B1"
                                            << "why" << edit << true << true;
    QTest::newRow("edit, optional empty") << true << ""
                                          << ""
                                          << "" << editNoReason << false << false;
}

void TestSiteRequests::alterBodyKeys()
{
    QFETCH(bool, isUpdate);
    QFETCH(QString, website);
    QFETCH(QString, building);
    QFETCH(QString, reason);

    stORG_OBJECT site = FullRecord();
    site.Website = website;
    site.BuildingNumber = building;
    site.Name.clear(); // required on the form, but the body sends what it is given
    // The second argument is the update flag. SetOrganisationID(42) is called in every row, but
    // the topKeys lists show that only edit bodies carry it.
    AlterOrganisationObject request(nullptr, isUpdate);
    request.SetOrganisationObject(site);
    request.SetReason(reason);
    request.SetOrganisationID(42);

    const QJsonObject body = Parse(request.ToJson());
    QTEST(Keys(body), "topKeys");
    const QJsonObject organisation = body.value("OrganisationObject").toObject();
    QCOMPARE(Keys(organisation), (QStringList{"Address", "ContractDetails", "Details", "IsParent",
                                              "IsTopLevelParent", "ParentID", "Timezone"}));

    // These Details keys are always present, even Name after it was cleared. Website is added only
    // when it was set.
    QStringList details{"ClientNumber", "ContactNumber", "Email", "Name", "VATNumber"};
    QFETCH(bool, websiteSent);
    if (websiteSent)
        details << "Website";
    details.sort();
    QCOMPARE(Keys(organisation.value("Details").toObject()), details);

    QStringList address{"City", "Country", "PostalCode", "Province", "StreetName", "StreetNumber"};
    QFETCH(bool, buildingSent);
    if (buildingSent)
        address << "BuildingNumber";
    address.sort();
    QCOMPARE(Keys(organisation.value("Address").toObject()), address);
    QCOMPARE(Keys(organisation.value("ContractDetails").toObject()), (QStringList{"EndDate", "StartDate"}));

    // The cleared Name is still sent as a string, so it is neither dropped nor turned into null.
    QVERIFY(organisation.value("Details").toObject().value("Name").isString());
    if (isUpdate)
        QCOMPARE(body.value("OrganisationID"), QJsonValue(42));
    // An empty reason is absent from the body, so its value is compared only when one was given.
    if (!reason.isEmpty())
        QCOMPARE(body.value("Reason").toString(), reason);
}

void TestSiteRequests::alterBodyValuesAndTypes()
{
    // Checks values and their JSON types: strings such as Timezone "2" and the all-digit VATNumber
    // stay strings, while ParentID and OrganisationID are numbers.
    AlterOrganisationObject request(nullptr, true);
    request.SetUserEmail(QStringLiteral("admin@example.com"));
    request.SetOrganisationObject(FullRecord());
    request.SetOrganisationID(7);
    const QJsonObject body = Parse(request.ToJson());
    const QJsonObject organisation = body.value("OrganisationObject").toObject();

    QCOMPARE(body.value("UserEmail"), QJsonValue("admin@example.com"));
    QCOMPARE(body.value("OrganisationID"), QJsonValue(7));
    QCOMPARE(organisation.value("IsParent"), QJsonValue(true));
    QCOMPARE(organisation.value("IsTopLevelParent"), QJsonValue(false));
    QCOMPARE(organisation.value("ParentID"), QJsonValue(12));
    QCOMPARE(organisation.value("Timezone"), QJsonValue("2"));
    const QJsonObject details = organisation.value("Details").toObject();
    QCOMPARE(details.value("ClientNumber"), QJsonValue("ZPLKN-10002"));
    QCOMPARE(details.value("VATNumber"), QJsonValue("4123456789"));
    QCOMPARE(details.value("Email"), QJsonValue("yard@example.com"));
    QCOMPARE(details.value("ContactNumber"), QJsonValue("0214001100"));
    QCOMPARE(details.value("Website"), QJsonValue("https://yard.example.com"));
    const QJsonObject address = organisation.value("Address").toObject();
    QCOMPARE(address.value("Province"), QJsonValue("Western Cape"));
    QCOMPARE(address.value("PostalCode"), QJsonValue("8005"));
    QCOMPARE(address.value("StreetNumber"), QJsonValue("3"));
    QCOMPARE(address.value("BuildingNumber"), QJsonValue("Block B"));
    const QJsonObject contract = organisation.value("ContractDetails").toObject();
    QCOMPARE(contract.value("StartDate"), QJsonValue("Wed Jan 1 2025"));
    QCOMPARE(contract.value("EndDate"), QJsonValue("Thu Jan 1 2026"));

    // A default record: both flags false (JSON booleans) and ParentID the number 0.
    AlterOrganisationObject fresh(nullptr, false);
    const QJsonObject freshBody = Parse(fresh.ToJson());
    const QJsonObject freshOrganisation = freshBody.value("OrganisationObject").toObject();
    QCOMPARE(freshOrganisation.value("IsParent"), QJsonValue(false));
    QCOMPARE(freshOrganisation.value("ParentID"), QJsonValue(0));
    // Without SetUserEmail, the alter body carries RequestObject::PlaceholderEmail().
    QCOMPARE(freshBody.value("UserEmail"), QJsonValue(RequestObject::PlaceholderEmail()));
}

void TestSiteRequests::deleteBody_data()
{
    QTest::addColumn<QString>("reason");
    QTest::newRow("reason") << "Closed down";
    QTest::newRow("empty reason is still sent") << "";
}

// A new delete request also starts with the placeholder email. Once filled, the body has exactly
// three keys, and Reason is present even when it is empty.
void TestSiteRequests::deleteBody()
{
    QFETCH(QString, reason);
    DeleteOrganisationObject request;
    QCOMPARE(Parse(request.ToJson()).value("UserEmail"), QJsonValue(RequestObject::PlaceholderEmail()));

    request.SetOrganisationID(3);
    request.SetUserEmail(QStringLiteral("admin@example.com"));
    request.SetReason(reason);
    const QJsonObject body = Parse(request.ToJson());
    QCOMPARE(Keys(body), (QStringList{"OrganisationID", "Reason", "UserEmail"}));
    QCOMPARE(body.value("OrganisationID"), QJsonValue(3));
    QCOMPARE(body.value("Reason"), QJsonValue(reason));
    QCOMPARE(body.value("UserEmail"), QJsonValue("admin@example.com"));
}

void TestSiteRequests::detailAndReportBodies()
{
    // The detail body holds the site ID and nothing else.
    GetOrganisationDetailObject detail;
    detail.SetOrganisationID(5);
    QCOMPARE(Parse(detail.ToJson()), (QJsonObject{{"OrganisationID", 5}}));

    NotificationSetupReportObject report;
    // The report goes to the address in the body: no placeholder stands in for it.
    QCOMPARE(Parse(report.ToJson()), (QJsonObject{{"OrganisationID", 0}, {"UserEmail", ""}}));
    // One call sets both the site ID and the address the report is sent to.
    report.SetReportDetails(9, QStringLiteral("admin@example.com"));
    QCOMPARE(Parse(report.ToJson()),
             (QJsonObject{{"OrganisationID", 9}, {"UserEmail", "admin@example.com"}}));
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSiteRequests)
#include "tst_siterequests.moc"
