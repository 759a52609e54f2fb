/*
 * Checks the Endpoints table and the requests it drives. The first tests read the table directly:
 * four leading entries hold the key header name, the key, the token header name and the base URL.
 * Each API_* constant must be the very entry it names, and every endpoint entry must be the base
 * plus its own path. The later tests send through probe workers to a FakeApiServer and check the
 * method, the body, the ApiKey header, and that a JWT header appears exactly on the indices in
 * kTokenEndpoints. init clears the server and calls useForEndpoints before each test, so the key
 * set by Configure in tableShape is gone by the time tokenOnlyWhereTheTableSaysSo expects
 * test-api-key.
 */
#include "FakeApiServer.h"
#include "ProbeChangeWorker.h"
#include "ProbeListWorker.h"
#include "api/ChangeWorker.h"
#include "api/Endpoints.h"
#include "api/ListWorker.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>

// Lets a pointer to a table entry and an Endpoint be stored in the QTest data columns that
// namesMatchPaths_data fills.
Q_DECLARE_METATYPE(const QString*)
Q_DECLARE_METATYPE(Endpoint)

namespace {

// The endpoint at a table index.
Endpoint At(int index)
{
    // Endpoint values count from the first endpoint entry, not from the start of the table. With
    // 96 endpoints in a 100-entry table (see tableShape), FirstEndpoint is 4, so At(4) is Endpoint
    // value 0, and Endpoints::Index maps it back to 4.
    return static_cast<Endpoint>(index - Endpoints::FirstEndpoint);
}

// The endpoints that carry the login token; every other one must never send it.
const QSet<int> kTokenEndpoints{5, 6, 7, 8, 9, 10, 11, 85, 14, 16, 29};

// Any list or change worker will do: only what goes on the wire is looked at.
const ListColumns kAnyColumns{{QStringLiteral("ID"), ListColumn::Integer}};

// Both helpers make workers without a parent, so the caller owns them and must delete them.
ProbeListWorker* AnyListWorker(Endpoint endpoint, QString jwt)
{
    return new ProbeListWorker(nullptr, endpoint, kAnyColumns, std::move(jwt));
}

ProbeChangeWorker* AnyChangeWorker(Endpoint endpoint, QString jwt)
{
    return new ProbeChangeWorker(nullptr, endpoint, QStringLiteral("Done."), {}, std::move(jwt));
}

} // namespace

class TestEndpoints : public QObject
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

    void headerNamesAndBase()
    {
        Endpoints::Configure(QStringLiteral("https://api.example.test:5005/api"), QStringLiteral("key-123"));
        QCOMPARE(Endpoints::Entry(0), QStringLiteral("ApiKey"));
        QCOMPARE(Endpoints::Entry(1), QStringLiteral("key-123"));
        QCOMPARE(Endpoints::Entry(2), QStringLiteral("JWT"));
        QCOMPARE(Endpoints::Entry(3), QStringLiteral("https://api.example.test:5005/api"));
        // Comparing addresses, not just values, shows each constant refers to the table's own
        // storage, so a later Configure is seen through it.
        QCOMPARE(&API_KEY_ID, &Endpoints::Entry(0));
        QCOMPARE(&API_KEY, &Endpoints::Entry(1));
        QCOMPARE(&API_JWT_ID, &Endpoints::Entry(2));
        QCOMPARE(&API_BASE_URL, &Endpoints::Entry(3));
    }

    void tableShape()
    {
        const QString base = QStringLiteral("http://10.9.8.7:5005/api");
        Endpoints::Configure(base, QStringLiteral("k"));

        QSet<QString> paths;
        QSet<int> withToken;
        int gets = 0;
        int posts = 0;
        // Walks only the endpoint entries; the four entries before FirstEndpoint are the names,
        // key and base checked in headerNamesAndBase.
        for (int i = Endpoints::FirstEndpoint; i < Endpoints::TableSize; ++i) {
            const QString& url = Endpoints::Entry(i);
            // Every URL must be the base followed by a slash; on failure the message prints the
            // offending URL.
            QVERIFY2(url.startsWith(base + QLatin1Char('/')), qPrintable(url));
            // Keeps the part after the base, leading slash included, so the set's size counts
            // distinct paths.
            paths.insert(url.mid(base.size()));
            // Url must hand back the same stored string that Entry does, and Index must undo At.
            QCOMPARE(&Endpoints::Url(At(i)), &url);
            QCOMPARE(Endpoints::Index(At(i)), i);
            // Path holds only the suffix; the stored URL is the configured base with that suffix
            // appended.
            QCOMPARE(url, base + QLatin1String(Endpoints::Path(At(i))));
            (Endpoints::Method(At(i)) == HTTP_GET ? gets : posts) += 1;
            if (Endpoints::CarriesJwt(At(i)))
                withToken.insert(i);
        }
        // 96 distinct paths from the 96 endpoint entries (100 minus the four leading ones) means
        // no two endpoints share a path. Every method other than HTTP_GET is counted as a POST, so
        // 24 + 72 = 96 confirms each entry was counted once.
        QCOMPARE(Endpoints::TableSize, 100);
        QCOMPARE(paths.size(), 96);
        QCOMPARE(gets, 24);
        QCOMPARE(posts, 72);
        // The JWT flag must match kTokenEndpoints exactly: an extra index and a missing one both
        // fail.
        QCOMPARE(withToken, kTokenEndpoints);
    }

    // Spot checks that span the table, from the first endpoint at index 4 to the last at 99,
    // including paths under a controller prefix.
    void namesMatchPaths_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<const QString*>("constant");
        QTest::addColumn<Endpoint>("endpoint");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("method");

        QTest::newRow("4") << 4 << &API_USER_AUTHENTICATE << Endpoint::USER_AUTHENTICATE
                           << "/UserAuthenticate" << int(HTTP_POST);
        QTest::newRow("7") << 7 << &API_GET_ORGANISATIONS << Endpoint::GET_ORGANISATIONS
                           << "/GetOrganisations" << int(HTTP_GET);
        QTest::newRow("16") << 16 << &API_EDIT_ORGANISATION << Endpoint::EDIT_ORGANISATION
                            << "/EditOrganisation" << int(HTTP_POST);
        QTest::newRow("17") << 17 << &API_GET_DEVICE_TYPES << Endpoint::GET_DEVICE_TYPES << "/GetDeviceTypes"
                            << int(HTTP_GET);
        QTest::newRow("29") << 29 << &API_GET_USERS_IN_ORGANISATION << Endpoint::GET_USERS_IN_ORGANISATION
                            << "/GetUsersInOrganisation" << int(HTTP_POST);
        QTest::newRow("56") << 56 << &API_DELETE_ORGANISATION << Endpoint::DELETE_ORGANISATION
                            << "/DeleteOrganisation" << int(HTTP_POST);
        QTest::newRow("79") << 79 << &API_GET_CONF_CONTROL_BAND_DETAILS
                            << Endpoint::GET_CONF_CONTROL_BAND_DETAILS << "/GetConfControlBandDetails"
                            << int(HTTP_POST);
        QTest::newRow("82") << 82 << &API_CREATE_SUNSYNK_CONTROL_BAND_DETAILS
                            << Endpoint::CREATE_SUNSYNK_CONTROL_BAND_DETAILS
                            << "/SunSynkControl/CreateSunSynkControlBandDetails" << int(HTTP_POST);
        QTest::newRow("85") << 85 << &API_GET_OSTRANE_DEVICES << Endpoint::GET_OSTRANE_DEVICES
                            << "/OstraneController/GetOstraneDevices" << int(HTTP_GET);
        QTest::newRow("99") << 99 << &API_NOTIFICATION_SETUP_REPORT << Endpoint::NOTIFICATION_SETUP_REPORT
                            << "/ReportingController/NotificationSetupReport" << int(HTTP_POST);
    }

    void namesMatchPaths()
    {
        QFETCH(int, index);
        QFETCH(const QString*, constant);
        QFETCH(Endpoint, endpoint);
        QFETCH(QString, path);
        QFETCH(int, method);
        // The constant must be the table entry at that index, and Url must return that same entry.
        QCOMPARE(constant, &Endpoints::Entry(index));
        QCOMPARE(&Endpoints::Url(endpoint), constant);
        // Built from API_BASE_URL rather than a fixed base, so the check holds whatever base is
        // configured at the time.
        QCOMPARE(*constant, API_BASE_URL + path);
        QCOMPARE(int(Endpoints::Method(endpoint)), method);
    }

    // Sends to every endpoint with a token at hand: only the marked ones may carry it.
    void tokenOnlyWhereTheTableSaysSo()
    {
        // Every worker is kept in this list and deleted only after all checks, once every request
        // has been recorded.
        QList<QObject*> workers;
        for (int i = Endpoints::FirstEndpoint; i < Endpoints::TableSize; ++i) {
            // Every endpoint is given the same token, so whether a JWT header appears depends only
            // on the table's flag.
            auto* worker = AnyChangeWorker(At(i), QStringLiteral("token-abc"));
            // A body is given even to GET endpoints, so the empty-body check further down shows
            // that a GET drops it.
            worker->SetRequestData(QStringLiteral("{}"));
            worker->SendRequest();
            workers << worker;
        }
        // One request per endpoint, 96 in all, with up to 20 seconds for all of them to arrive.
        QVERIFY(server.waitForTotal(96, 20000));

        const QString base = API_BASE_URL;
        for (int i = Endpoints::FirstEndpoint; i < Endpoints::TableSize; ++i) {
            // The server is queried by the path after the base, the same way tableShape extracted
            // it.
            const QString path = Endpoints::Entry(i).mid(base.size());
            const QList<RecordedRequest> seen = server.requests(path);
            // Exactly one record per path also shows that no two endpoints reached the same route.
            QVERIFY2(seen.size() == 1, qPrintable(path));
            const bool isGet = Endpoints::Method(At(i)) == HTTP_GET;
            QCOMPARE(seen.at(0).method, isGet ? QByteArray("GET") : QByteArray("POST"));
            // A GET must arrive with no body and a POST with one, although every worker was given
            // {}.
            QCOMPARE(seen.at(0).body.isEmpty(), isGet);
            QCOMPARE(seen.at(0).header("ApiKey"), QByteArray("test-api-key"));
            QVERIFY2(seen.at(0).hasHeader("JWT") == kTokenEndpoints.contains(i), qPrintable(path));
            if (kTokenEndpoints.contains(i))
                QCOMPARE(seen.at(0).header("JWT"), QByteArray("token-abc"));
        }
        qDeleteAll(workers);
    }

    void workersFollowTheTokenRule_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<Endpoint>("endpoint");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("jwt");
        QTest::addColumn<bool>("tokenSent");

        // The rows pair list and change workers, GET and POST, on endpoints with and without the
        // token flag. Only the last row gives an empty jwt, so elsewhere a missing header can come
        // only from the table.
        QTest::newRow("GET list without token") << true << Endpoint::GET_DEVICE_TYPES << "/GetDeviceTypes"
                                                << "t" << false;
        QTest::newRow("GET list with token") << true << Endpoint::GET_USERS << "/GetUsers"
                                             << "t" << true;
        QTest::newRow("POST list without token")
            << true << Endpoint::GET_CONFIG_NUMBERS << "/GetConfigNumbers"
            << "t" << false;
        QTest::newRow("POST list with token")
            << true << Endpoint::GET_USERS_IN_ORGANISATION << "/GetUsersInOrganisation"
            << "t" << true;
        QTest::newRow("edit with token") << false << Endpoint::EDIT_ORGANISATION << "/EditOrganisation"
                                         << "t" << true;
        QTest::newRow("create without token") << false << Endpoint::CREATE_DEVICE << "/CreateDevice"
                                              << "t" << false;
        QTest::newRow("token endpoint, no token given")
            << false << Endpoint::CREATE_ORGANISATION << "/CreateOrganisation"
            << "" << false;
    }

    void workersFollowTheTokenRule()
    {
        QFETCH(bool, list);
        QFETCH(Endpoint, endpoint);
        QFETCH(QString, path);
        QFETCH(QString, jwt);
        QFETCH(bool, tokenSent);

        // The cast gives both branches of the conditional one type. QScopedPointer then deletes
        // whichever worker was made when the row ends.
        QScopedPointer<ManagementAPIWorker> worker(
            list ? static_cast<ManagementAPIWorker*>(AnyListWorker(endpoint, jwt))
                 : AnyChangeWorker(endpoint, jwt));
        worker->SetRequestData(QStringLiteral("{}"));
        worker->SendRequest();
        // Waits until the request is recorded. value(0) below yields an empty record instead of
        // crashing if none came.
        QVERIFY(server.waitForCount(path, 1));
        const RecordedRequest seen = server.requests(path).value(0);
        QCOMPARE(seen.hasHeader("JWT"), tokenSent);
        QVERIFY(seen.hasHeader("ApiKey"));
    }
};

QTEST_MAIN(TestEndpoints)
#include "tst_endpoints.moc"
