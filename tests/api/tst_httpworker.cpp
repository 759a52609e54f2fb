#include "FakeApiServer.h"
#include "api/HttpWorker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

namespace {

const QString kPath = QStringLiteral("/Probe");

// Every signal of one worker as "Name" or "Name:argument", in the order they came.
class SignalLog
{
public:
    explicit SignalLog(HttpWorker* worker)
    {
        auto withText = [this](const char* name) {
            return [this, name](const QString& text) {
                entries << QLatin1String(name) + QLatin1Char(':') + text;
            };
        };
        auto bare = [this](const char* name) { return [this, name] { entries << QLatin1String(name); }; };
        QObject::connect(worker, &HttpWorker::HttpReply, withText("HttpReply"));
        QObject::connect(worker, &HttpWorker::HttpTimeout, bare("HttpTimeout"));
        QObject::connect(worker, &HttpWorker::HttpNotFound, bare("HttpNotFound"));
        QObject::connect(worker, &HttpWorker::HttpUnauthenticated, withText("HttpUnauthenticated"));
        QObject::connect(worker, &HttpWorker::HttpBadRequest, withText("HttpBadRequest"));
        QObject::connect(worker, &HttpWorker::HttpInternalServerError, withText("HttpInternalServerError"));
        QObject::connect(worker, &HttpWorker::HttpServiceUnavailable, bare("HttpServiceUnavailable"));
    }

    QStringList entries;
};

FakeResponse Held(FakeResponse response)
{
    response.hold = true;
    return response;
}

// A port on which nothing listens any more.
quint16 ClosedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

Qt::CursorShape CurrentOverrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor; // BitmapCursor stands for "none" here
}

} // namespace

class TestHttpWorker : public QObject
{
    Q_OBJECT

private:
    stHTTP_REQUEST Request(int type = HTTP_GET, int timeout = 10000) const
    {
        stHTTP_REQUEST request;
        request.location = server.baseUrl() + kPath;
        request.type = type;
        request.timeout = timeout;
        request.apikeyid = QStringLiteral("ApiKey");
        request.apikey = QStringLiteral("key-value");
        request.jwtid = QStringLiteral("JWT");
        request.jwt = QStringLiteral("token-value");
        return request;
    }

    FakeApiServer server;

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    void init()
    {
        server.clear();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void cleanup()
    {
        server.releaseAll();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void statusSelectsSignal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        QTest::newRow("200") << 200 << QByteArray("{\"a\":1}") << "HttpReply:{\"a\":1}";
        QTest::newRow("200 empty") << 200 << QByteArray() << "HttpReply:";
        QTest::newRow("200 utf-8") << 200
                                   << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                 "e")
                                   << QString::fromUtf8("HttpReply:Grüße");
        QTest::newRow("200 zero byte") << 200 << QByteArray("abc\0def", 7) << "HttpReply:abc";
        QTest::newRow("400") << 400 << QByteArray("Field missing") << "HttpBadRequest:Field missing";
        QTest::newRow("400 empty") << 400 << QByteArray() << "HttpBadRequest:";
        QTest::newRow("400 zero byte") << 400 << QByteArray("bad\0tail", 8) << "HttpBadRequest:bad";
        QTest::newRow("401") << 401 << QByteArray("Who are you") << "HttpUnauthenticated:Who are you";
        QTest::newRow("403") << 403 << QByteArray("Forbidden here") << "HttpBadRequest:Forbidden here";
        QTest::newRow("302") << 302 << QByteArray("Moved") << "HttpBadRequest:Moved";
        QTest::newRow("418") << 418 << QByteArray("Teapot") << "HttpBadRequest:Teapot";
        QTest::newRow("404 with body") << 404 << QByteArray("Nothing here") << "HttpNotFound";
        QTest::newRow("500") << 500 << QByteArray("Stack trace") << "HttpInternalServerError:Stack trace";
        QTest::newRow("500 empty") << 500 << QByteArray() << "HttpInternalServerError:";
        QTest::newRow("503 with body") << 503 << QByteArray("Later") << "HttpServiceUnavailable";
    }

    void statusSelectsSignal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        server.setResponse(kPath, FakeResponse::raw(status, body));

        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(Request());

        QTRY_COMPARE(log.entries, QStringList{expected});
        QCOMPARE(worker.PendingCursors(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Exactly one signal per reply, and the time-out never follows a handled reply.
        QTest::qWait(50);
        QCOMPARE(log.entries, QStringList{expected});
    }

    void transportFailureIsBadRequestWithoutText_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused connection") << true;
        QTest::newRow("dropped connection") << false;
    }

    void transportFailureIsBadRequestWithoutText()
    {
        QFETCH(bool, refused);
        stHTTP_REQUEST request = Request(HTTP_POST);
        request.data = "{}";
        if (refused) {
            const quint16 port = ClosedPort();
            QVERIFY(port != 0);
            request.location = QStringLiteral("http://127.0.0.1:%1/api/Probe").arg(port);
        } else {
            FakeResponse drop;
            drop.dropConnection = true;
            server.setResponse(kPath, drop);
        }

        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(request);

        QTRY_COMPARE(log.entries, QStringList{QStringLiteral("HttpBadRequest:")});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void otherRequestTypeSendsNothing()
    {
        HttpWorker worker;
        SignalLog log(&worker);
        stHTTP_REQUEST request = Request(2, 20);
        request.data = "{}";
        worker.HttpNetworkRequest(request);

        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(worker.PendingCursors(), 0);
        QVERIFY(!worker.findChild<QTimer*>()->isActive());

        // A real request afterwards is the only one the server ever sees.
        server.setResponse(kPath, FakeResponse::raw(200, "ok"));
        worker.HttpNetworkRequest(Request());
        QTRY_COMPARE(log.entries, QStringList{QStringLiteral("HttpReply:ok")});
        QCOMPARE(server.total(), 1);
    }

    void headersLeftOutWhenNameOrValueEmpty_data()
    {
        QTest::addColumn<QString>("apikeyid");
        QTest::addColumn<QString>("apikey");
        QTest::addColumn<QString>("jwtid");
        QTest::addColumn<QString>("jwt");
        QTest::addColumn<bool>("keySent");
        QTest::addColumn<bool>("tokenSent");

        QTest::newRow("both") << "ApiKey"
                              << "k1"
                              << "JWT"
                              << "t1" << true << true;
        QTest::newRow("empty key value") << "ApiKey"
                                         << ""
                                         << "JWT"
                                         << "t1" << false << true;
        QTest::newRow("empty key name") << ""
                                        << "k1"
                                        << "JWT"
                                        << "t1" << false << true;
        QTest::newRow("empty token name") << "ApiKey"
                                          << "k1"
                                          << ""
                                          << "t1" << true << false;
        QTest::newRow("empty token value") << "ApiKey"
                                           << "k1"
                                           << "JWT"
                                           << "" << true << false;
        QTest::newRow("none") << ""
                              << ""
                              << ""
                              << "" << false << false;
    }

    void headersLeftOutWhenNameOrValueEmpty()
    {
        QFETCH(QString, apikeyid);
        QFETCH(QString, apikey);
        QFETCH(QString, jwtid);
        QFETCH(QString, jwt);
        QFETCH(bool, keySent);
        QFETCH(bool, tokenSent);
        server.setResponse(kPath, FakeResponse::raw(200, "ok"));

        stHTTP_REQUEST request = Request();
        request.apikeyid = apikeyid;
        request.apikey = apikey;
        request.jwtid = jwtid;
        request.jwt = jwt;
        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(log.entries.size(), 1);

        const RecordedRequest seen = server.requests(kPath).value(0);
        QCOMPARE(seen.hasHeader("ApiKey"), keySent);
        QCOMPARE(seen.hasHeader("JWT"), tokenSent);
        if (keySent)
            QCOMPARE(seen.header("ApiKey"), QByteArray("k1"));
        if (tokenSent)
            QCOMPARE(seen.header("JWT"), QByteArray("t1"));
        if (keySent && tokenSent) {
            // The key header goes before the token header, with the names spelt as given.
            int keyAt = -1;
            int tokenAt = -1;
            for (int i = 0; i < seen.headers.size(); ++i) {
                if (seen.headers.at(i).first == "ApiKey")
                    keyAt = i;
                if (seen.headers.at(i).first == "JWT")
                    tokenAt = i;
            }
            QVERIFY(keyAt >= 0 && tokenAt > keyAt);
        }
    }

    void contentTypeIsPlainText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("sentBody");

        const QByteArray json("{\n    \"Name\": \"Z\xc3\xbcrich\"\n}\n");
        QTest::newRow("POST") << int(HTTP_POST) << QByteArray("POST") << json;
        // A GET carries no body even when the record holds one.
        QTest::newRow("GET") << int(HTTP_GET) << QByteArray("GET") << QByteArray();
    }

    void contentTypeIsPlainText()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, sentBody);
        server.setResponse(kPath, FakeResponse::raw(200, "ok"));

        stHTTP_REQUEST request = Request(type);
        request.data = "{\n    \"Name\": \"Z\xc3\xbcrich\"\n}\n";
        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(log.entries.size(), 1);

        const RecordedRequest seen = server.requests(kPath).value(0);
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.path, QByteArray("/api/Probe"));
        QCOMPARE(seen.header("Content-Type"), QByteArray("text/plain"));
        QCOMPARE(seen.body, sentBody);
    }

    void timeoutThenLateReply()
    {
        // Someone else's cursor must survive both pops of this request.
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        server.setResponse(kPath, Held(FakeResponse::raw(200, "late")));

        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(Request(HTTP_POST, 200));
        QCOMPARE(CurrentOverrideShape(), Qt::WaitCursor);

        QTRY_COMPARE_WITH_TIMEOUT(log.entries, QStringList{QStringLiteral("HttpTimeout")}, 10000);
        QCOMPARE(CurrentOverrideShape(), Qt::CrossCursor);
        QTRY_COMPARE(server.heldCount(), 1);

        server.releaseNext(kPath);
        QTRY_COMPARE(log.entries,
                     (QStringList{QStringLiteral("HttpTimeout"), QStringLiteral("HttpReply:late")}));
        QCOMPARE(worker.PendingCursors(), 0);
        QCOMPARE(CurrentOverrideShape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void waitCursorShowsWhileRequestsOutstanding()
    {
        server.setResponse(kPath, Held(FakeResponse::raw(200, "ok")));
        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(Request());
        worker.HttpNetworkRequest(Request());
        QCOMPARE(worker.PendingCursors(), 2);
        QTRY_COMPARE(server.heldCount(), 2);

        server.releaseNext(kPath);
        QTRY_COMPARE(log.entries.size(), 1);
        QCOMPARE(CurrentOverrideShape(), Qt::WaitCursor);
        server.releaseNext(kPath);
        QTRY_COMPARE(log.entries.size(), 2);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void destroyedMidRequestRestoresOnlyItsCursors_data()
    {
        QTest::addColumn<bool>("foreignCursor");
        QTest::newRow("no other cursor") << false;
        QTest::newRow("cursor of someone else") << true;
    }

    void destroyedMidRequestRestoresOnlyItsCursors()
    {
        QFETCH(bool, foreignCursor);
        if (foreignCursor)
            QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        server.setResponse(kPath, Held(FakeResponse::raw(200, "never read")));

        auto* worker = new HttpWorker;
        SignalLog log(worker);
        worker->HttpNetworkRequest(Request());
        worker->HttpNetworkRequest(Request(HTTP_POST));
        QTRY_COMPARE(server.heldCount(), 2);
        QCOMPARE(CurrentOverrideShape(), Qt::WaitCursor);

        delete worker;
        if (foreignCursor) {
            QCOMPARE(CurrentOverrideShape(), Qt::CrossCursor);
            QGuiApplication::restoreOverrideCursor();
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The answers reach a closed connection; nothing reports and nothing breaks.
        server.releaseAll();
        QTest::qWait(50);
        QVERIFY(log.entries.isEmpty());
    }

    void timerRunsFromLastSendToFirstReply()
    {
        server.setResponse(kPath, Held(FakeResponse::raw(200, "ok")));
        HttpWorker worker;
        SignalLog log(&worker);
        QTimer* timer = worker.findChild<QTimer*>();
        QVERIFY(timer);

        worker.HttpNetworkRequest(Request(HTTP_GET, 1000));
        worker.HttpNetworkRequest(Request(HTTP_GET, 60000));
        // The second send restarted the single timer with its own time-out.
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 60000);
        QVERIFY(timer->remainingTime() > 1000);

        QTRY_COMPARE(server.heldCount(), 2);
        server.releaseNext(kPath);
        QTRY_COMPARE(log.entries.size(), 1);
        // The first reply stops it although the other request is still out.
        QVERIFY(!timer->isActive());

        server.releaseNext(kPath);
        QTRY_COMPARE(log.entries,
                     (QStringList{QStringLiteral("HttpReply:ok"), QStringLiteral("HttpReply:ok")}));
    }
};

QTEST_MAIN(TestHttpWorker)
#include "tst_httpworker.moc"
