/*
 * Tests GetOrganisationsWorker against a FakeApiServer: the request it sends, how it turns replies
 * into a table, and how an HTTP failure is reported. The worker signals AllOrganisationsReady with
 * the reply's Status and a ResultTable. The table's first row holds the keys in kKeys order, and
 * each further row holds one organisation. A refused reply yields a single row with the server's
 * Message, while a 401 yields WorkerError and no ready signal.
 */
#include "FakeApiServer.h"
#include "api/GetOrganisationsWorker.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using Rows = QVector<QVector<QString>>;

namespace {

const QString kPath = QStringLiteral("/GetOrganisations");
// These keys set the table's column order; the expected header row is exactly this list.
const QVector<QString> kKeys{"OrganisationID", "Name",         "Parent",    "ContactPerson",
                             "ZPLKNNumber",    "TotalDevices", "TotalUsers"};

} // namespace

class TestGetOrganisationsWorker : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase()
    {
        // Registers the table types so that QSignalSpy can hold the ResultTable argument of the
        // signal.
        RegisterResultTableMetaTypes();
        QVERIFY(server.start());
    }

    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    void request()
    {
        // An empty list is enough for the worker to signal; only the request it sent is examined
        // here.
        server.setResponse(kPath, FakeResponse::envelope(true, QString(), QJsonArray()));
        GetOrganisationsWorker worker(nullptr, QStringLiteral("token-9"));
        QSignalSpy ready(&worker, &GetOrganisationsWorker::AllOrganisationsReady);
        worker.SendRequest();
        QTRY_COMPARE(ready.count(), 1);

        QCOMPARE(server.total(), 1);
        const RecordedRequest seen = server.requests(kPath).value(0);
        QCOMPARE(seen.method, QByteArray("GET"));
        QCOMPARE(seen.path, QByteArray("/api/GetOrganisations"));
        QCOMPARE(seen.header("ApiKey"), QByteArray("test-api-key"));
        QCOMPARE(seen.header("JWT"), QByteArray("token-9"));
        QVERIFY(seen.body.isEmpty());
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // The second organisation shows the defaults. A missing ID or count becomes "0", and a
        // missing or null text field becomes empty. TotalDevices sent as the string "4" also ends
        // as "0".
        QTest::newRow("sites") << QByteArray(
                                      R"({"Status":true,"Message":"","Info":[)"
                                      R"({"OrganisationID":1,"Name":"Head Office","Parent":null,)"
                                      R"("ContactPerson":"Ann","ZPLKNNumber":"Z-1","TotalDevices":3,)"
                                      R"("TotalUsers":12},)"
                                      R"({"Name":"Branch","Parent":"Head Office","TotalDevices":"4"}]})")
                               << true
                               << Rows{kKeys,
                                       {"1", "Head Office", "", "Ann", "Z-1", "3", "12"},
                                       {"0", "Branch", "Head Office", "", "", "0", "0"}};
        // An empty Info gives an empty table, without even the header row.
        QTest::newRow("no sites") << QByteArray(R"({"Status":true,"Message":"","Info":[]})") << true
                                  << Rows{};
        // Status false still comes through AllOrganisationsReady, with the Message as the table's
        // only row and no WorkerError.
        QTest::newRow("refused") << QByteArray(
                                        R"({"Status":false,"Message":"No access to sites.","Info":null})")
                                 << false << Rows{{"No access to sites."}};
    }

    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        server.setResponse(kPath, FakeResponse::raw(200, reply));

        GetOrganisationsWorker worker(nullptr, QStringLiteral("t"));
        QSignalSpy ready(&worker, &GetOrganisationsWorker::AllOrganisationsReady);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        worker.SendRequest();
        QTRY_COMPARE(ready.count(), 1);

        QCOMPARE(ready.at(0).at(0).toBool(), status);
        // The second signal argument is taken out of its QVariant and dereferenced to compare the
        // rows.
        QCOMPARE(*qvariant_cast<ResultTable>(ready.at(0).at(1)), rows);
        QCOMPARE(errors.count(), 0);
    }

    void httpFailureIsWorkerError()
    {
        // A 401 never reaches AllOrganisationsReady. The worker reports it through WorkerError
        // with its own text, not the body the server sent.
        server.setResponse(kPath, FakeResponse::raw(401, "Token expired"));
        GetOrganisationsWorker worker(nullptr, QStringLiteral("t"));
        QSignalSpy ready(&worker, &GetOrganisationsWorker::AllOrganisationsReady);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        worker.SendRequest();
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("The request is unathenticated."));
        QCOMPARE(ready.count(), 0);
    }
};

QTEST_MAIN(TestGetOrganisationsWorker)
#include "tst_getorganisationsworker.moc"
