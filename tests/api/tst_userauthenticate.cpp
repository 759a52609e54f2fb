#include "FakeApiServer.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/UserAuthenticate.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTcpServer>
#include <QtTest>

namespace {

const QString kPath = QStringLiteral("/UserAuthenticate");

// Both signals of the login request in arrival order, as "complete:name|token|flag" or "error:text".
class Outcomes
{
public:
    explicit Outcomes(UserAuthenticate* login)
    {
        QObject::connect(login, &UserAuthenticate::AuthenticationComplete,
                         [this](const QString& name, const QString& jwt, bool admin) {
                             entries << QStringLiteral("complete:%1|%2|%3")
                                            .arg(name, jwt,
                                                 admin ? QStringLiteral("true") : QStringLiteral("false"));
                         });
        QObject::connect(login, &UserAuthenticate::AuthenticateError,
                         [this](const QString& error) { entries << QStringLiteral("error:") + error; });
    }

    QStringList entries;
};

} // namespace

class TestUserAuthenticate : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    void cleanup()
    {
        server.releaseAll();
        qunsetenv("KELVRA_PLACEHOLDER_PASSWORD");
    }

    void bodyBytes_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("plain") << "ann@example.com"
                               << "pass word"
                               << QByteArray("{\n"
                                             "    \"Email\": \"ann@example.com\",\n"
                                             "    \"Password\": \"pass word\"\n"
                                             "}\n");
        QTest::newRow("escapes and UTF-8")
            << QString::fromUtf8("j\xc3\xb6rg@example.com") << QStringLiteral("q\"uo\\te")
            << QByteArray("{\n"
                          "    \"Email\": "
                          "\"j\xc3\xb6rg@example.com\",\n"
                          "    \"Password\": "
                          "\"q\\\"uo\\\\te\"\n"
                          "}\n");
        QTest::newRow("empty") << ""
                               << "" << QByteArray("{\n    \"Email\": \"\",\n    \"Password\": \"\"\n}\n");
    }

    void bodyBytes()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QByteArray, body);
        UserAuthenticate login;
        login.SetCredentials(email, password);
        QCOMPARE(login.ToJson(), body);
    }

    void requestCarriesKeyAndNoToken()
    {
        server.setResponse(kPath, FakeResponse::json(QJsonObject{{"FullName", "Ann"}, {"JWT", "t"}}));
        UserAuthenticate login;
        Outcomes outcomes(&login);
        login.SetCredentials(QStringLiteral("ann@example.com"), QStringLiteral("pw-1"));
        login.Authenticate();
        QTRY_COMPARE(outcomes.entries.size(), 1);

        const RecordedRequest seen = server.requests(kPath).value(0);
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QByteArray("/api/UserAuthenticate"));
        QCOMPARE(seen.body, login.ToJson());
        QCOMPARE(seen.header("ApiKey"), QByteArray("test-api-key"));
        QVERIFY(!seen.hasHeader("JWT"));
        QCOMPARE(seen.header("Content-Type"), QByteArray("text/plain"));
    }

    void placeholderCredentialsUntilSet()
    {
        qputenv("KELVRA_PLACEHOLDER_PASSWORD", "test-placeholder");
        UserAuthenticate login;
        const QJsonObject before = QJsonDocument::fromJson(login.ToJson()).object();
        QCOMPARE(before.value("Email").toString(), QStringLiteral("placeholder@kelvra.invalid"));
        QCOMPARE(before.value("Password").toString(), QStringLiteral("test-placeholder"));

        login.SetCredentials(QStringLiteral("ann@example.com"), QStringLiteral("typed"));
        QVERIFY(!login.ToJson().contains("test-placeholder"));
    }

    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("200 administrator")
            << 200 << QByteArray(R"({"FullName":"Ann Lee","JWT":"tok-1","IsKelvraAdmin":true})")
            << "complete:Ann Lee|tok-1|true";
        QTest::newRow("200 not administrator")
            << 200 << QByteArray(R"({"FullName":"Ann Lee","JWT":"tok-1","IsKelvraAdmin":false})")
            << "complete:Ann Lee|tok-1|false";
        QTest::newRow("200 flag as 1")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"tok-1","IsKelvraAdmin":1})")
            << "complete:Ann|tok-1|false";
        QTest::newRow("200 flag as text")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"tok-1","IsKelvraAdmin":"true"})")
            << "complete:Ann|tok-1|false";
        QTest::newRow("200 without name")
            << 200 << QByteArray(R"({"JWT":"tok-1"})") << "complete:|tok-1|false";
        QTest::newRow("200 not JSON") << 200 << QByteArray("<html>Welcome</html>") << "error:Bad Request.";
        QTest::newRow("200 JSON array") << 200 << QByteArray(R"([{"JWT":"tok-1"}])") << "error:Bad Request.";
        QTest::newRow("200 token missing")
            << 200 << QByteArray(R"({"FullName":"Ann","IsKelvraAdmin":true})") << "error:Bad Request.";
        QTest::newRow("200 token empty")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":""})") << "error:Bad Request.";
        QTest::newRow("200 token a number")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":17})") << "error:Bad Request.";
        QTest::newRow("200 empty") << 200 << QByteArray() << "error:Bad Request.";
        QTest::newRow("400 with body") << 400 << QByteArray("Email is required") << "error:Bad Request.";
        QTest::newRow("403") << 403 << QByteArray("Locked out") << "error:Bad Request.";
        QTest::newRow("401 with text")
            << 401 << QByteArray("Invalid e-mail or password.") << "error:Invalid e-mail or password.";
        QTest::newRow("401 empty") << 401 << QByteArray() << "error:";
        QTest::newRow("500 with text") << 500 << QByteArray("Database offline") << "error:Database offline";
        QTest::newRow("500 empty") << 500 << QByteArray() << "error:";
        QTest::newRow("503") << 503 << QByteArray("Maintenance") << "error:The service is not available.";
        QTest::newRow("404") << 404 << QByteArray("Nothing") << "error:The request returned not found.";
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        server.setResponse(kPath, FakeResponse::raw(status, body));

        UserAuthenticate login;
        Outcomes outcomes(&login);
        login.SetCredentials(QStringLiteral("ann@example.com"), QStringLiteral("pw"));
        login.Authenticate();
        QTRY_COMPARE(outcomes.entries, QStringList{outcome});
    }

    void refusedConnection()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        Endpoints::Configure(QStringLiteral("http://127.0.0.1:%1/api").arg(port), QStringLiteral("k"));

        UserAuthenticate login;
        Outcomes outcomes(&login);
        login.Authenticate();
        QTRY_COMPARE(outcomes.entries, QStringList{QStringLiteral("error:Bad Request.")});
    }

    void timeoutThenLateSuccess()
    {
        FakeResponse late =
            FakeResponse::raw(200, R"({"FullName":"Ann","JWT":"tok-late","IsKelvraAdmin":false})");
        late.hold = true;
        server.setResponse(kPath, late);

        UserAuthenticate login;
        Outcomes outcomes(&login);
        login.Authenticate();
        QTRY_COMPARE(server.heldCount(), 1);
        // The transport's time-out is covered with the transport; its 30 s would slow this test down.
        emit login.Http()->HttpTimeout();
        server.releaseNext(kPath);

        QTRY_COMPARE(outcomes.entries, (QStringList{QStringLiteral("error:The request has timed out."),
                                                    QStringLiteral("complete:Ann|tok-late|false")}));
    }

    void destroyedWhileWaitingLeavesNoCursor()
    {
        FakeResponse held = FakeResponse::raw(200, R"({"JWT":"t"})");
        held.hold = true;
        server.setResponse(kPath, held);

        auto* login = new UserAuthenticate;
        QPointer<HttpWorker> http = login->Http();
        login->Authenticate();
        QTRY_COMPARE(server.heldCount(), 1);
        QVERIFY(QGuiApplication::overrideCursor());

        delete login;
        QTRY_VERIFY(http.isNull());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        server.releaseAll();
    }
};

QTEST_MAIN(TestUserAuthenticate)
#include "tst_userauthenticate.moc"
