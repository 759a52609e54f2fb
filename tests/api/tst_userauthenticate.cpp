/*
 * Tests the login request against a fake server: the exact JSON body built from the credentials,
 * the path and headers of the POST, and how each status, body or transport failure becomes either
 * a completion with name, token and admin flag or an error text. It also covers the time-out text,
 * that only the latest of overlapping attempts reports, and that deleting a waiting login clears
 * the wait cursor. Most cases set the server's answer first, then build a UserAuthenticate, attach
 * an Outcomes recorder, set credentials and call Authenticate. init and cleanup reset the server,
 * the endpoints and the placeholder variable around every case.
 */
#include "FakeApiServer.h"
#include "WorkerReply.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/UserAuthenticate.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTcpServer>
#include <QtTest>

namespace {

// The server keys answers, held replies and counts by this path; the request itself arrives as
// /api/UserAuthenticate, as requestCarriesKeyAndNoToken checks.
const QString kPath = QStringLiteral("/UserAuthenticate");

// Both signals of the login request in arrival order, as "complete:name|token|flag" or "error:text".
class Outcomes
{
public:
    explicit Outcomes(UserAuthenticate* login)
    {
        QObject::connect(login, &UserAuthenticate::AuthenticationComplete,
                         [this](const QString& name, const QString& jwt, bool admin) {
                             // The flag is spelled out, so a 200 with no FullName is recorded as
                             // "complete:|tok-1|false".
                             entries << QStringLiteral("complete:%1|%2|%3")
                                            .arg(name, jwt,
                                                 admin ? QStringLiteral("true") : QStringLiteral("false"));
                         });
        QObject::connect(login, &UserAuthenticate::AuthenticateError,
                         [this](const QString& error) { entries << QStringLiteral("error:") + error; });
    }

    QStringList entries;
};

// A login reply whose token is `token`.
QByteArray TokenReply(const QString& token)
{
    // Compact output, so TokenReply("t!") gives {"FullName":"Ann","JWT":"t!"} with no blanks or
    // newline.
    return QJsonDocument(QJsonObject{{"FullName", "Ann"}, {"JWT", token}}).toJson(QJsonDocument::Compact);
}

} // namespace

// Lets FakeResponse serve as a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(FakeResponse)

class TestUserAuthenticate : public QObject
{
    Q_OBJECT

    FakeApiServer server;

    // One login answered with `reply` ends in exactly `outcome`.
    void ExpectOutcome(const FakeResponse& reply, const QString& outcome)
    {
        server.setResponse(kPath, reply);
        UserAuthenticate login;
        Outcomes outcomes(&login);
        login.SetCredentials(QStringLiteral("ann@example.com"), QStringLiteral("pw"));
        login.Authenticate();
        // Retries until the list is exactly this one entry or the default QTRY time-out passes.
        QTRY_COMPARE(outcomes.entries, QStringList{outcome});
    }

private slots:
    // One server serves all cases; init resets its answers per case.
    void initTestCase() { QVERIFY(server.start()); }

    void init()
    {
        // Drops the previous case's answers and recorded requests; useForEndpoints is needed again
        // because the "refused" row of transportFailures points Endpoints at a closed port.
        server.clear();
        server.useForEndpoints();
    }

    void cleanup()
    {
        // Held answers are let go so no held connection carries into the next case.
        server.releaseAll();
        // placeholderCredentialsUntilSet sets this variable; unsetting it keeps later logins from
        // seeing it.
        qunsetenv("KELVRA_PLACEHOLDER_PASSWORD");
    }

    void bodyBytes_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("body");

        // Expected bytes are exact: four-space indent, one key per line and a closing newline.
        QTest::newRow("plain") << "ann@example.com"
                               << "pass word"
                               << QByteArray("{\n"
                                             "    \"Email\": \"ann@example.com\",\n"
                                             "    \"Password\": \"pass word\"\n"
                                             "}\n");
        // The ö stays as raw UTF-8 bytes while the quote and backslash become \" and \\.
        QTest::newRow("escapes and UTF-8")
            << QString::fromUtf8("j\xc3\xb6rg@example.com") << QStringLiteral("q\"uo\\te")
            << QByteArray("{\n"
                          "    \"Email\": "
                          "\"j\xc3\xb6rg@example.com\",\n"
                          "    \"Password\": "
                          "\"q\\\"uo\\\\te\"\n"
                          "}\n");
        // Empty credentials still yield both keys, each with an empty string.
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
        // With a token in the answer the login completes, so one entry means the request has been
        // recorded.
        server.setResponse(kPath, FakeResponse::json(QJsonObject{{"FullName", "Ann"}, {"JWT", "t"}}));
        UserAuthenticate login;
        Outcomes outcomes(&login);
        login.SetCredentials(QStringLiteral("ann@example.com"), QStringLiteral("pw-1"));
        login.Authenticate();
        QTRY_COMPARE(outcomes.entries.size(), 1);

        // value(0) yields a default RecordedRequest when nothing was recorded, so the checks below
        // fail instead of crashing.
        const RecordedRequest seen = server.requests(kPath).value(0);
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QByteArray("/api/UserAuthenticate"));
        QCOMPARE(seen.body, login.ToJson());
        // This key comes from useForEndpoints; the login sends no JWT header because it has no
        // token yet.
        QCOMPARE(seen.header("ApiKey"), QByteArray("test-api-key"));
        QVERIFY(!seen.hasHeader("JWT"));
        QCOMPARE(seen.header("Content-Type"), QByteArray("text/plain"));
    }

    void placeholderCredentialsUntilSet()
    {
        qputenv("KELVRA_PLACEHOLDER_PASSWORD", "test-placeholder");
        // With no SetCredentials call the body carries the placeholder e-mail and the password
        // taken from the variable.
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

        // The admin flag is true only for a JSON boolean true; 1 or "true" give false.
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
        // A 200 body that is not a JSON object reads as an unexpected reply, while a JSON object
        // whose JWT is missing, empty or not a string is "Bad Request.".
        QTest::newRow("200 not JSON")
            << 200 << QByteArray("<html>Welcome</html>") << "error:Unexpected reply from the server.";
        QTest::newRow("200 JSON array")
            << 200 << QByteArray(R"([{"JWT":"tok-1"}])") << "error:Unexpected reply from the server.";
        QTest::newRow("200 token missing")
            << 200 << QByteArray(R"({"FullName":"Ann","IsKelvraAdmin":true})") << "error:Bad Request.";
        QTest::newRow("200 token empty")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":""})") << "error:Bad Request.";
        QTest::newRow("200 token a number")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":17})") << "error:Bad Request.";
        QTest::newRow("200 empty") << 200 << QByteArray() << "error:Unexpected reply from the server.";
        // The token goes into a header of every later request: only a plain token is taken.
        QTest::newRow("token with CR/LF")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"tok\r\nX-Injected: 1"})")
            << "error:Bad Request.";
        QTest::newRow("token with zero")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"tok\u0000x"})") << "error:Bad Request.";
        QTest::newRow("token with blank")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"tok en"})") << "error:Bad Request.";
        QTest::newRow("token with separator")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"tok;en"})") << "error:Bad Request.";
        QTest::newRow("token not ASCII")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"t\u00f6ken"})") << "error:Bad Request.";
        QTest::newRow("JWT-shaped token")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"eyJhbGciOi.eyJzdWIi-Og_.sig"})")
            << "complete:Ann|eyJhbGciOi.eyJzdWIi-Og_.sig|false";
        QTest::newRow("base64 token")
            << 200 << QByteArray(R"({"FullName":"Ann","JWT":"ab+/cd=="})") << "complete:Ann|ab+/cd==|false";
        // Each end of every range of token characters, and the characters just outside them.
        for (const char c : QByteArray("09AZaz!#$%&'*+-./=^_`|~")) {
            // Each character is appended to "t", so the '~' row expects "complete:Ann|t~|false".
            const QString token = QStringLiteral("t") + QLatin1Char(c);
            QTest::addRow("token with %c", c)
                << 200 << TokenReply(token) << QStringLiteral("complete:Ann|%1|false").arg(token);
        }
        // Rows are named in hex, so the blank's row is "token with 0x20" and DEL's is "token with
        // 0x7f".
        for (const char c : QByteArray(" \"(),:;<>?@[\\]{}\x7f"))
            QTest::addRow("token with 0x%02x", c)
                << 200 << TokenReply(QStringLiteral("t") + QLatin1Char(c)) << "error:Bad Request.";
        // 400 and 403 give "Bad Request." whatever the body; 401 and 500 pass the body on, so an
        // empty one leaves just "error:"; 503 and 404 have fixed texts.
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
        ExpectOutcome(FakeResponse::raw(status, body), outcome);
    }

    // A status-200 reply that cannot be read is no login, and the user is told so.
    void unreadableReply_data()
    {
        QTest::addColumn<FakeResponse>("reply");
        // Each pair gives a row name and a reply built around this valid login body.
        for (const auto& reply : UnreadableReplies(R"({"FullName":"Ann","JWT":"tok-1"})"))
            QTest::newRow(reply.first.constData()) << reply.second;
    }
    void unreadableReply()
    {
        QFETCH(FakeResponse, reply);
        ExpectOutcome(reply, QStringLiteral("error:Unexpected reply from the server."));
    }

    // Without an HTTP status the failure says what happened, not "Bad Request.".
    void transportFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("refused") << "refused"
                                 << "error:The server could not be reached.";
        QTest::newRow("closed without answer") << "drop"
                                               << "error:The connection to the server was interrupted.";
        QTest::newRow("success cut off") << "cut"
                                         << "error:The connection to the server was interrupted.";
        QTest::newRow("compressed bomb") << "bomb"
                                         << "error:The reply from the server is too large.";
    }

    void transportFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, outcome);
        if (failure == QLatin1String("refused")) {
            QTcpServer probe;
            // Port 0 lets the system pick a free port; closing it at once leaves nothing listening
            // there.
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 port = probe.serverPort();
            probe.close();
            // Only this row points Endpoints away from the fake server; init points them back for
            // the next case.
            Endpoints::Configure(QStringLiteral("http://127.0.0.1:%1/api").arg(port), QStringLiteral("k"));
        } else if (failure == QLatin1String("drop")) {
            FakeResponse drop;
            drop.dropConnection = true;
            server.setResponse(kPath, drop);
        } else if (failure == QLatin1String("cut")) {
            FakeResponse cut = FakeResponse::raw(200, R"({"FullName":"Ann","JWT":"tok-1"})");
            // The body is 32 bytes, so cutAfter is 31 and the closing brace never arrives.
            cut.cutAfter = cut.body.size() - 1;
            server.setResponse(kPath, cut);
        } else {
            // A valid login reply padded with blanks: small on the wire, past the limit once inflated.
            QByteArray padded = R"({"FullName":"Ann","JWT":"tok-1"})";
            // 4 MiB of blanks is four times the 1 MiB limit set below, yet gzip shrinks the run of
            // blanks to little on the wire.
            padded.append(QByteArray(4 * 1024 * 1024, ' '));
            server.setResponse(kPath, FakeResponse::gzip(200, padded));
        }

        UserAuthenticate login;
        // Set before Authenticate so the limit applies to the reply that follows.
        login.Http()->SetMaxReplyBytes(1024 * 1024);
        Outcomes outcomes(&login);
        login.SetCredentials(QStringLiteral("ann@example.com"), QStringLiteral("pw"));
        login.Authenticate();
        QTRY_COMPARE(outcomes.entries, QStringList{outcome});
        // A second signal arriving after the first would show up in this later comparison.
        QTest::qWait(50);
        QCOMPARE(outcomes.entries, QStringList{outcome});
        // The password went to the server once at most.
        QVERIFY(server.count(kPath) <= 1);
    }

    void timeoutText()
    {
        // The transport's real time-out is covered with the transport; here only the text.
        UserAuthenticate login;
        Outcomes outcomes(&login);
        // HttpTimeout is emitted straight from the worker; on one thread the connection delivers
        // at once, so no wait is needed before comparing.
        emit login.Http()->HttpTimeout();
        QCOMPARE(outcomes.entries, QStringList{QStringLiteral("error:The request has timed out.")});
    }

    // A login held, a second one sent and answered, then the first answer: only the latest attempt
    // has an outcome, and the e-mail that goes with it is that attempt's.
    void latestAttemptAlone_data()
    {
        QTest::addColumn<FakeResponse>("secondAnswer");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("second refused")
            << FakeResponse::raw(401, "Invalid email or password.") << "error:Invalid email or password.";
        QTest::newRow("second accepted")
            << FakeResponse::raw(200, R"({"FullName":"Bob","JWT":"tok-bob","IsKelvraAdmin":false})")
            << "complete:Bob|tok-bob|false";
    }

    void latestAttemptAlone()
    {
        QFETCH(FakeResponse, secondAnswer);
        QFETCH(QString, outcome);
        FakeResponse first =
            FakeResponse::raw(200, R"({"FullName":"Ann","JWT":"tok-ann","IsKelvraAdmin":true})");
        first.hold = true;
        // Answers are taken in queue order: the first request is held and the second gets the
        // row's answer.
        server.enqueueResponse(kPath, first);
        server.enqueueResponse(kPath, secondAnswer);

        UserAuthenticate login;
        Outcomes outcomes(&login);
        login.SetCredentials(QStringLiteral("ann@example.com"), QStringLiteral("pw-ann"));
        login.Authenticate();
        // Waiting until the first request is held makes sure it reached the server before the
        // second attempt, so the queue order matches the attempt order.
        QTRY_COMPARE(server.heldCount(), 1);
        QCOMPARE(login.AttemptEmail(), QStringLiteral("ann@example.com"));

        login.SetCredentials(QStringLiteral("bob@example.com"), QStringLiteral("pw-bob"));
        // Credentials alone start no attempt.
        QCOMPARE(login.AttemptEmail(), QStringLiteral("ann@example.com"));
        login.Authenticate();
        QCOMPARE(login.AttemptEmail(), QStringLiteral("bob@example.com"));
        QTRY_COMPARE(outcomes.entries, QStringList{outcome});

        // Only now does Ann's held answer arrive; it must add no entry and leave no pending
        // request or wait cursor.
        server.releaseAll();
        QTest::qWait(200);
        QCOMPARE(outcomes.entries, QStringList{outcome});
        QCOMPARE(login.Http()->PendingRequests(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void destroyedWhileWaitingLeavesNoCursor()
    {
        FakeResponse held = FakeResponse::raw(200, R"({"JWT":"t"})");
        held.hold = true;
        server.setResponse(kPath, held);

        // Heap-allocated so it can be deleted while its request is still held.
        auto* login = new UserAuthenticate;
        // The QPointer turns null once the worker is destroyed, which shows the deletion reached
        // it.
        QPointer<HttpWorker> http = login->Http();
        login->Authenticate();
        QTRY_COMPARE(server.heldCount(), 1);
        QVERIFY(QGuiApplication::overrideCursor());

        delete login;
        // QTRY_VERIFY waits, since the worker may be destroyed later in the event loop rather than
        // at once.
        QTRY_VERIFY(http.isNull());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Lets go of the held answer so its connection does not stay open.
        server.releaseAll();
    }
};

QTEST_MAIN(TestUserAuthenticate)
#include "tst_userauthenticate.moc"
