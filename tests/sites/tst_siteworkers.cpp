/*
 * Runs each site worker against a FakeApiServer and checks the one result signal it emits. Each
 * test sets a canned reply on the worker's endpoint, calls SendRequest, waits on a QSignalSpy and
 * compares the signal's arguments with its data row. The server is started once. Before every row
 * its replies and recorded requests are cleared and the workers are pointed at it again. After
 * every row any held replies are released. The data functions map each inner status code or reply
 * shape to the status flag, message or object the worker is expected to report.
 */
#include "FakeApiServer.h"
#include "api/Endpoints.h"
#include "sites/AlterOrganisationWorker.h"
#include "sites/DeleteOrganisationWorker.h"
#include "sites/GetOrganisationDetailObject.h"
#include "sites/GetOrganisationDetailWorker.h"
#include "sites/GetParentsWorker.h"
#include "sites/NotificationSetupReportWorker.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Rows = QVector<QVector<QString>>;

namespace {

// Passed to the workers that take a token; no test here checks how it is sent.
const QString kToken = QStringLiteral("token-123");

// Builds a successful envelope whose inner Info.Status carries the code, e.g. Code(3) gives
// {"Status":true,"Message":"","Info":{"Status":3}}; the outer Status stays true, so the flag and
// message the workers emit come from the inner code alone.
QByteArray Code(int code)
{
    return "{\"Status\":true,\"Message\":\"\",\"Info\":{\"Status\":" + QByteArray::number(code) + "}}";
}

// An envelope with Status false and no Info, used to show that a refused request reports false and
// passes the server's message through unchanged.
const QByteArray kRefused = R"({"Status":false,"Message":"Site is locked.","Info":null})";

} // namespace

class TestSiteWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    // The metatypes must be registered before any spy is built on a signal carrying ResultTable or
    // stORG_OBJECT, or the spy cannot record those arguments.
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stORG_OBJECT>();
        QVERIFY(server.start());
    }

    // Runs before every data row too, so a reply set by one row never answers a request from the
    // next.
    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    // Answers anything the server is still holding, so no request is left pending after its worker
    // is gone.
    void cleanup() { server.releaseAll(); }

    // Every code from 0 to 9 appears once for create and once for edit; only code 0 reports true,
    // and only codes 0 and 1 have texts that differ by mode.
    void alterResults_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        for (bool isUpdate : {false, true}) {
            const char* mode = isUpdate ? "edit" : "create";
            // The mode prefix keeps the twenty row names unique, e.g. "create: 3" and "edit: 3".
            auto row = [&](const char* name) { return &QTest::addRow("%s: %s", mode, name); };
            *row("0") << isUpdate << Code(0) << true
                      << (isUpdate ? "Site updated successfully." : "Site created successfully.");
            *row("1") << isUpdate << Code(1) << false
                      << (isUpdate ? "Something went wrong updating the site."
                                   : "Something went wrong creating the site.");
            *row("2") << isUpdate << Code(2) << false
                      << "Please fill in all the required fields indicated with *";
            *row("3") << isUpdate << Code(3) << false << "Enter a valid email address.";
            *row("4") << isUpdate << Code(4) << false
                      << "Enter the phone number in format the format starting with 0xx.";
            *row("5")
                << isUpdate << Code(5) << false
                << "Enter the Client Number in the ZPLKN-00000 format. If no ZPLKN number exist use XXXXX.";
            *row("6") << isUpdate << Code(6) << false << "No special characters are allowed.";
            *row("7") << isUpdate << Code(7) << false << "Choose a valid contract term.";
            *row("8") << isUpdate << Code(8) << false << "Invalid OrganisationID supplied.";
            *row("9") << isUpdate << Code(9) << false << "Nothing to be updated.";
        }
    }

    void alterResults()
    {
        QFETCH(bool, isUpdate);
        QFETCH(QByteArray, reply);
        // The mode alone picks the endpoint, and the final count proves exactly one request
        // reached that path.
        const QString path = isUpdate ? "/EditOrganisation" : "/CreateOrganisation";
        server.setResponse(path, FakeResponse::raw(200, reply));

        // No parent is given; the worker lives on the stack for the duration of the row.
        AlterOrganisationWorker worker(nullptr, isUpdate, kToken);
        QSignalSpy results(&worker, &AlterOrganisationWorker::OrganisationAltered);
        worker.SendRequest();
        // wait returns false if the signal has not fired within QSignalSpy's default timeout,
        // which fails the row instead of hanging.
        QVERIFY(results.wait());
        QCOMPARE(results.count(), 1);
        // The signal carries the status flag first and the message text second.
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(1).toString(), "message");
        QCOMPARE(server.count(path), 1);
    }

    // Only codes 0 to 3 are mapped for deletes, and only code 0 reports true.
    void deleteResults_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("0") << Code(0) << true
                           << "The request to delete the site(s) was submitted successfully.";
        QTest::newRow("1") << Code(1) << false << "Something went wrong deleting the organisation.";
        QTest::newRow("2") << Code(2) << false
                           << "Not all required fields were recevied by the ManagementAPI.";
        QTest::newRow("3") << Code(3) << false << "The organisation does not exist.";
    }

    void deleteResults()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/DeleteOrganisation", FakeResponse::raw(200, reply));

        DeleteOrganisationWorker worker(nullptr);
        QSignalSpy results(&worker, &DeleteOrganisationWorker::OrganisationDeleted);
        worker.SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(results.count(), 1);
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(1).toString(), "message");
    }

    // A filled list becomes a header row of column names followed by one row per object. An object
    // without OrganisationID gives "0", and keys outside the two columns, such as "Extra", are
    // dropped. An empty Info array gives no rows at all, not even the header.
    void parentList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("two parents")
            << QByteArray(R"({"Status":true,"Message":"","Info":[{"OrganisationID":1,"Name":"Harbour Works",)"
                          R"("Extra":1},{"Name":"No Id"}]})")
            << true << Rows{{"OrganisationID", "Name"}, {"1", "Harbour Works"}, {"0", "No Id"}};
        QTest::newRow("empty list") << QByteArray(R"({"Status":true,"Message":"","Info":[]})") << true
                                    << Rows{};
    }

    void parentList()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/GetParents", FakeResponse::raw(200, reply));

        GetParentsWorker worker(nullptr, kToken);
        QSignalSpy results(&worker, &GetParentsWorker::AllParentsReady);
        worker.SendRequest();
        QVERIFY(results.wait());
        QTEST(results.at(0).at(0).toBool(), "status");
        // The second argument holds a ResultTable, which is dereferenced so its rows can be
        // compared with the expected Rows.
        QTEST(*results.at(0).at(1).value<ResultTable>(), "rows");
    }

    // Sends a reply with every section filled and checks that each nested value lands in the
    // matching stORG_OBJECT field. It also checks the exact request body the worker sent.
    void details()
    {
        const QJsonObject info{
            {"OrganisationDetails",
             QJsonObject{{"IsParent", true},
                         {"IsTopLevelParent", false},
                         {"ParentID", 17},
                         {"Timezone", "2"},
                         {"Details", QJsonObject{{"Name", "North Yard"},
                                                 {"ClientNumber", "ZPLKN-10002"},
                                                 {"Website", "https://yard.example.com"},
                                                 {"VATNumber", "4123"},
                                                 {"Email", "yard@example.com"},
                                                 {"ContactNumber", 214001100}}},
                         {"Address", QJsonObject{{"Country", "South Africa"},
                                                 {"Province", "Northern Cape"},
                                                 {"City", "Kimberley"},
                                                 {"PostalCode", "8301"},
                                                 {"StreetName", "Yard Street"},
                                                 {"StreetNumber", "3"},
                                                 {"BuildingNumber", "B"}}},
                         {"ContractDetails", QJsonObject{{"StartDate", "2024-01-01T00:00:00"},
                                                         {"EndDate", "2026-12-31T00:00:00"}}}}}};
        // envelope wraps info as the Info of a reply with the given Status and Message.
        server.setResponse("/GetOrganisationDetail", FakeResponse::envelope(true, "", info));

        GetOrganisationDetailWorker worker(nullptr);
        QSignalSpy results(&worker, &GetOrganisationDetailWorker::OrgainisationDetailsReady);
        GetOrganisationDetailObject request;
        request.SetOrganisationID(2);
        // The body comes from GetOrganisationDetailObject and must be exactly
        // {"OrganisationID":2}, with no other keys.
        worker.SetRequestData(request.ToJson());
        worker.SendRequest();
        QVERIFY(results.wait());
        QCOMPARE(server.requests("/GetOrganisationDetail").first().json(),
                 (QJsonObject{{"OrganisationID", 2}}));

        QCOMPARE(results.at(0).at(0).toBool(), true);
        // For this signal the object is the second argument and the message the third; a success
        // with an empty server message is reported as "Success".
        QCOMPARE(results.at(0).at(2).toString(), QStringLiteral("Success"));
        const stORG_OBJECT site = results.at(0).at(1).value<stORG_OBJECT>();
        QCOMPARE(site.IsParent, true);
        QCOMPARE(site.IsTopLevelParent, false);
        QCOMPARE(site.ParentID, 17);
        QCOMPARE(site.Timezone, QStringLiteral("2"));
        QCOMPARE(site.Name, QStringLiteral("North Yard"));
        QCOMPARE(site.ClientNumber, QStringLiteral("ZPLKN-10002"));
        QCOMPARE(site.Website, QStringLiteral("https://yard.example.com"));
        QCOMPARE(site.VATNumber, QStringLiteral("4123"));
        QCOMPARE(site.Email, QStringLiteral("yard@example.com"));
        QCOMPARE(site.ContactNumber, QString()); // a number where text belongs reads as empty
        QCOMPARE(site.Country, QStringLiteral("South Africa"));
        QCOMPARE(site.Province, QStringLiteral("Northern Cape"));
        QCOMPARE(site.City, QStringLiteral("Kimberley"));
        QCOMPARE(site.PostalCode, QStringLiteral("8301"));
        QCOMPARE(site.StreetName, QStringLiteral("Yard Street"));
        QCOMPARE(site.StreetNumber, QStringLiteral("3"));
        QCOMPARE(site.BuildingNumber, QStringLiteral("B"));
        QCOMPARE(site.StartDate, QStringLiteral("2024-01-01T00:00:00"));
        QCOMPARE(site.EndDate, QStringLiteral("2026-12-31T00:00:00"));
    }

    // Values of the wrong JSON type are not converted: "true" and "4" as strings leave IsParent
    // false and ParentID 0. An Info that is an array is read as having no details. A refusal keeps
    // the server's message.
    void detailsWithoutParts_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("no contract")
            << QByteArray(
                   R"({"Status":true,"Info":{"OrganisationDetails":{"IsParent":"true","ParentID":"4"}}})")
            << true << "Success";
        QTest::newRow("no details at all") << QByteArray(R"({"Status":true,"Info":[]})") << true << "Success";
        QTest::newRow("refused") << kRefused << false << "Site is locked.";
    }

    void detailsWithoutParts()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/GetOrganisationDetail", FakeResponse::raw(200, reply));

        GetOrganisationDetailWorker worker(nullptr);
        QSignalSpy results(&worker, &GetOrganisationDetailWorker::OrgainisationDetailsReady);
        worker.SendRequest();
        QVERIFY(results.wait());
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(2).toString(), "message");
        // In every row the emitted object keeps its default values, whether the request succeeded
        // or was refused.
        const stORG_OBJECT site = results.at(0).at(1).value<stORG_OBJECT>();
        QCOMPARE(site.IsParent, false);
        QCOMPARE(site.ParentID, 0);
        QVERIFY(site.Name.isEmpty() && site.StartDate.isEmpty() && site.EndDate.isEmpty());
    }

    // A text Info becomes the message. Any other Info shape gives an empty message while the
    // status stays true.
    void report_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("text") << QByteArray(R"({"Status":true,"Message":"","Info":"Report sent to you."})")
                              << true << "Report sent to you.";
        QTest::newRow("not a text") << QByteArray(R"({"Status":true,"Message":"","Info":{"Status":0}})")
                                    << true << "";
        QTest::newRow("refused") << kRefused << false << "Site is locked.";
    }

    void report()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/ReportingController/NotificationSetupReport", FakeResponse::raw(200, reply));

        NotificationSetupReportWorker worker(nullptr);
        QSignalSpy results(&worker, &NotificationSetupReportWorker::NotificationSetupReport);
        worker.SendRequest();
        QVERIFY(results.wait());
        QTEST(results.at(0).at(0).toBool(), "status");
        QTEST(results.at(0).at(1).toString(), "message");
    }
};

QTEST_MAIN(TestSiteWorkers)
#include "tst_siteworkers.moc"
