#include "FakeApiServer.h"
#include "api/HttpWorker.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSet>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString kPath = QStringLiteral("/Probe");
const QString kLastPath = QStringLiteral("/Last");
const int kTestLimit = 64 * 1024;

// Every signal of one worker as "Name" or "Name:argument", in the order they came.
class SignalLog
{
public:
    explicit SignalLog(HttpWorker* worker)
    {
        auto withText = [this](const char* name) {
            return [this, name](const QString& text) { Add(QLatin1String(name) + QLatin1Char(':') + text); };
        };
        auto bare = [this](const char* name) { return [this, name] { Add(QLatin1String(name)); }; };
        QObject::connect(worker, &HttpWorker::HttpReply, withText("HttpReply"));
        QObject::connect(worker, &HttpWorker::HttpTimeout, bare("HttpTimeout"));
        QObject::connect(worker, &HttpWorker::HttpNotFound, bare("HttpNotFound"));
        QObject::connect(worker, &HttpWorker::HttpUnauthenticated, withText("HttpUnauthenticated"));
        QObject::connect(worker, &HttpWorker::HttpBadRequest, withText("HttpBadRequest"));
        QObject::connect(worker, &HttpWorker::HttpInternalServerError, withText("HttpInternalServerError"));
        QObject::connect(worker, &HttpWorker::HttpServiceUnavailable, bare("HttpServiceUnavailable"));
        QObject::connect(worker, &HttpWorker::HttpTransportError, withText("HttpTransportError"));
    }

    QStringList entries;
    // Called after each entry with the signal's name.
    std::function<void(const QString& name)> onSignal;

private:
    void Add(const QString& entry)
    {
        entries << entry;
        if (onSignal)
            onSignal(entry.section(QLatin1Char(':'), 0, 0));
    }
};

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

// Offers every network reply to `hook` as events reach it, until `hook` takes it.
class ReplyHook : public QObject
{
public:
    explicit ReplyHook(std::function<bool(QNetworkReply*)> hook) : hook(std::move(hook))
    {
        qApp->installEventFilter(this);
    }
    ~ReplyHook() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent*) override
    {
        auto* reply = qobject_cast<QNetworkReply*>(watched);
        if (reply && !taken.contains(reply) && hook(reply))
            taken.insert(reply);
        return false;
    }

private:
    std::function<bool(QNetworkReply*)> hook;
    QSet<QNetworkReply*> taken;
};

// The probe requests that reach the server and the time-outs a worker reports, on one clock that starts with
// the watch.
class Traffic
{
public:
    Traffic(FakeApiServer& server, HttpWorker& worker)
    {
        clock.start();
        QObject::connect(&server, &FakeApiServer::requestReceived, &context,
                         [this](const RecordedRequest& request) {
                             if (request.apiPath() != kPath)
                                 return;
                             arrivals << clock.elapsed();
                             bodies << request.body;
                             arrivedAfterAReport = arrivedAfterAReport || !reports.isEmpty();
                         });
        QObject::connect(&worker, &HttpWorker::HttpTimeout, &context, [this] { reports << clock.elapsed(); });
    }

    QList<qint64> arrivals;
    QList<QByteArray> bodies;
    QList<qint64> reports;
    bool arrivedAfterAReport = false;

private:
    QElapsedTimer clock;
    QObject context;
};

// Calls `look` before any event reaches any object.
class EventWatch : public QObject
{
public:
    explicit EventWatch(std::function<void()> look) : look(std::move(look))
    {
        qApp->installEventFilter(this);
    }
    ~EventWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        look();
        return false;
    }

private:
    std::function<void()> look;
};

// Runs an event loop of its own, as a modal box does, until `done` holds or a deadline passes; whether it
// held.
bool RunBoxUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(10000);
    loop.exec();
    return done();
}

QStringList Times(int count, const QString& entry)
{
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << entry;
    return entries;
}

QByteArray NumberBody(int number)
{
    return "{\n    \"ID\": " + QByteArray::number(number) + "\n}\n";
}

// The bodies numbered 1 to `count`.
QSet<QByteArray> NumberBodies(int count)
{
    QSet<QByteArray> bodies;
    for (int i = 1; i <= count; ++i)
        bodies << NumberBody(i);
    return bodies;
}

} // namespace

Q_DECLARE_METATYPE(FakeResponse)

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

    // The server takes the probe requests and never answers them; one more request, to another path, it
    // answers at once.
    void AnswerNoneButTheLast()
    {
        FakeResponse never;
        never.noAnswer = true;
        server.setResponse(kPath, never);
        server.setResponse(kLastPath, FakeResponse::raw(200, "last"));
    }

    // Posts the requests with the bodies numbered `from` to `count`, in that order; the first with `limit`,
    // each later one with `step` more than the one before.
    void PostNumbered(HttpWorker& worker, int count, int limit, int step = 0, int from = 1) const
    {
        for (int i = from; i <= count; ++i) {
            stHTTP_REQUEST request = Request(HTTP_POST, limit + (i - from) * step);
            request.data = NumberBody(i);
            worker.HttpNetworkRequest(request);
        }
    }

    // The bodies of the probe requests that reached the server, each counted once.
    QSet<QByteArray> ArrivedBodies() const
    {
        QSet<QByteArray> bodies;
        for (const RecordedRequest& request : server.requests(kPath))
            bodies << request.body;
        return bodies;
    }

    // Qt sends one manager's requests in order: once this one is answered, nothing earlier is still to come.
    void SendTheLast(HttpWorker& worker, const SignalLog& log)
    {
        const int before = log.entries.size();
        stHTTP_REQUEST last = Request(HTTP_GET);
        last.location = server.baseUrl() + kLastPath;
        worker.HttpNetworkRequest(last);
        QTRY_COMPARE(log.entries.size(), before + 1);
        QCOMPARE(log.entries.last(), QStringLiteral("HttpReply:last"));
    }

    FakeApiServer server;
    QTcpServer plainServer;

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    void init()
    {
        server.clear();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void cleanup()
    {
        plainServer.close();
        plainServer.disconnect(this);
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

    // A 200 reply comes as bytes to the workers that parse it and as text to a receiver that reads it.
    void replyComesAsBytesAndText_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        QTest::newRow("JSON") << QByteArray("{\"a\":1}") << QByteArray("{\"a\":1}") << "{\"a\":1}";
        QTest::newRow("zero byte") << QByteArray("abc\0def", 7) << QByteArray("abc") << "abc";
        QTest::newRow("not UTF-8") << QByteArray("a\xff") << QByteArray("a\xff")
                                   << QStringLiteral("a") + QChar(QChar::ReplacementCharacter);
    }

    void replyComesAsBytesAndText()
    {
        QFETCH(QByteArray, body);
        server.setResponse(kPath, FakeResponse::raw(200, body));

        HttpWorker worker;
        QList<QByteArray> bodies;
        QStringList texts;
        connect(&worker, &HttpWorker::HttpReplyBody, this, [&](const QByteArray& bytes) { bodies << bytes; });
        connect(&worker, &HttpWorker::HttpReply, this, [&](const QString& text) { texts << text; });
        worker.HttpNetworkRequest(Request());

        QTRY_COMPARE(texts.size(), 1);
        QTEST(texts.first(), "text");
        QCOMPARE(bodies.size(), 1);
        QTEST(bodies.first(), "bytes");
    }

    void transportFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");

        const QString unreachable = QStringLiteral("HttpTransportError:The server could not be reached.");
        const QString interrupted =
            QStringLiteral("HttpTransportError:The connection to the server was interrupted.");
        QTest::newRow("refused POST") << "refused" << int(HTTP_POST) << unreachable;
        QTest::newRow("refused GET") << "refused" << int(HTTP_GET) << unreachable;
        QTest::newRow("closed without answer, POST") << "drop" << int(HTTP_POST) << interrupted;
        QTest::newRow("closed without answer, GET") << "drop" << int(HTTP_GET) << interrupted;
        // A 200 cut off mid-body is no success, whatever its status says.
        QTest::newRow("200 cut off") << "cut 200" << int(HTTP_POST) << interrupted;
        QTest::newRow("200 cut off before the body") << "cut 200 empty" << int(HTTP_POST) << interrupted;
        QTest::newRow("400 cut off") << "cut 400" << int(HTTP_GET) << interrupted;
        // Without a length the close is where the body ends: no failure, whatever Qt makes of the close.
        const QString whole = QStringLiteral(R"(HttpReply:{"Status":true,"Message":"","Info":{"Status":0}})");
        QTest::newRow("200 without a length, ended by the close, POST") << "close" << int(HTTP_POST) << whole;
        QTest::newRow("200 without a length, ended by the close, GET") << "close" << int(HTTP_GET) << whole;
        // A body in chunks ends with its last chunk, never with the close.
        QTest::newRow("200 in chunks cut off") << "chunks" << int(HTTP_GET) << interrupted;
        QTest::newRow("plain HTTP spoken to https") << "tls" << int(HTTP_GET)
                                                    << "HttpTransportError:The secure connection to the "
                                                       "server failed.";
    }

    void transportFailures()
    {
        QFETCH(QString, failure);
        QFETCH(int, type);
        QFETCH(QString, expected);
        stHTTP_REQUEST request = Request(type);
        request.data = "{}";
        if (failure == QLatin1String("refused")) {
            const quint16 port = ClosedPort();
            QVERIFY(port != 0);
            request.location = QStringLiteral("http://127.0.0.1:%1/api/Probe").arg(port);
        } else if (failure == QLatin1String("tls")) {
            if (!QSslSocket::supportsSsl())
                QSKIP("This Qt has no TLS support");
            // Answers the client's TLS greeting in plain HTTP.
            connect(&plainServer, &QTcpServer::newConnection, this, [this] {
                QTcpSocket* socket = plainServer.nextPendingConnection();
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
                socket->disconnectFromHost();
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            });
            QVERIFY(plainServer.listen(QHostAddress::LocalHost, 0));
            request.location = QStringLiteral("https://127.0.0.1:%1/api/Probe").arg(plainServer.serverPort());
        } else if (failure == QLatin1String("chunks")) {
            connect(&plainServer, &QTcpServer::newConnection, this, [this] {
                QTcpSocket* socket = plainServer.nextPendingConnection();
                // Answers once the request's headers are in, with the first of two chunks only.
                auto request = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [socket, request] {
                    request->append(socket->readAll());
                    if (!request->contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                                  "5\r\n{\"Sta\r\n");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            });
            QVERIFY(plainServer.listen(QHostAddress::LocalHost, 0));
            request.location = QStringLiteral("http://127.0.0.1:%1/api/Probe").arg(plainServer.serverPort());
        } else if (failure == QLatin1String("drop")) {
            FakeResponse drop;
            drop.dropConnection = true;
            server.setResponse(kPath, drop);
        } else if (failure == QLatin1String("close")) {
            FakeResponse whole =
                FakeResponse::raw(200, R"({"Status":true,"Message":"","Info":{"Status":0}})");
            whole.withoutLength = true;
            server.setResponse(kPath, whole);
        } else {
            FakeResponse cut = FakeResponse::raw(failure.contains(QLatin1String("400")) ? 400 : 200,
                                                 R"({"Status":true,"Message":"","Info":{"Status":0}})");
            cut.cutAfter = failure.endsWith(QLatin1String("empty")) ? 0 : 12;
            server.setResponse(kPath, cut);
        }

        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(request);

        QTRY_COMPARE(log.entries, QStringList{expected});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(worker.PendingRequests(), 0);
        QTest::qWait(50);
        QCOMPARE(log.entries, QStringList{expected});
    }

    // Qt sends a request again by itself when the connection closes before the answer starts; a POST
    // is a change, and it must reach the server at most once.
    void closedConnectionPostArrivesOnce()
    {
        FakeResponse drop;
        drop.dropConnection = true;
        server.setResponse(kPath, drop);

        HttpWorker worker;
        SignalLog log(&worker);
        stHTTP_REQUEST request = Request(HTTP_POST);
        request.data = "{\n    \"ID\": 5\n}\n";
        worker.HttpNetworkRequest(request);

        QTRY_COMPARE(log.entries.size(), 1);
        QCOMPARE(log.entries.first(),
                 QStringLiteral("HttpTransportError:The connection to the server was interrupted."));
        QTest::qWait(200);
        QCOMPARE(server.count(kPath), 1);
        QCOMPARE(server.requests(kPath).first().body, request.data);

        // The worker is fine for the next request.
        server.setResponse(kPath, FakeResponse::raw(200, "ok"));
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(log.entries.size(), 2);
        QCOMPARE(log.entries.last(), QStringLiteral("HttpReply:ok"));
    }

    void compressedAndLargeReplies_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<QString>("expected");

        const QString tooLarge = QStringLiteral("HttpTransportError:The reply from the server is too large.");
        const QString unexpected = QStringLiteral("HttpTransportError:Unexpected reply from the server.");
        const QByteArray json = R"({"Status":true,"Message":"Grüße","Info":[1,2,3]})";

        QTest::newRow("gzip 200") << FakeResponse::gzip(200, json) << QString::fromUtf8("HttpReply:") + json;
        FakeResponse deflate = FakeResponse::raw(200, qCompress(json).mid(4)); // a zlib stream
        deflate.contentEncoding = "deflate";
        QTest::newRow("deflate 200") << deflate << QString::fromUtf8("HttpReply:") + json;
        QTest::newRow("gzip 400") << FakeResponse::gzip(400, "Name missing") << "HttpBadRequest:Name missing";
        QTest::newRow("gzip with zero byte")
            << FakeResponse::gzip(200, QByteArray("abc\0def", 7)) << "HttpReply:abc";
        QTest::newRow("exactly at the limit") << FakeResponse::raw(200, QByteArray(kTestLimit, 'a'))
                                              << QStringLiteral("HttpReply:") + QString(kTestLimit, 'a');
        QTest::newRow("plain past the limit")
            << FakeResponse::raw(200, QByteArray(kTestLimit + 1, 'a')) << tooLarge;
        // About 4 KiB on the wire, 4 MiB once inflated.
        QTest::newRow("gzip bomb") << FakeResponse::gzip(200, QByteArray(4 * 1024 * 1024, '\0')) << tooLarge;
        QTest::newRow("gzip bomb on a 404")
            << FakeResponse::gzip(404, QByteArray(4 * 1024 * 1024, ' ')) << tooLarge;
        FakeResponse corrupt = FakeResponse::raw(200, "this is not gzip at all");
        corrupt.contentEncoding = "gzip";
        QTest::newRow("not gzip") << corrupt << unexpected;
        FakeResponse truncated = FakeResponse::gzip(200, json);
        truncated.body.chop(12);
        QTest::newRow("gzip stream cut short") << truncated << unexpected;
        FakeResponse identity = FakeResponse::raw(200, "plain");
        identity.contentEncoding = "identity";
        QTest::newRow("identity") << identity << "HttpReply:plain";
    }

    void compressedAndLargeReplies()
    {
        QFETCH(FakeResponse, response);
        QFETCH(QString, expected);
        server.setResponse(kPath, response);

        HttpWorker worker;
        worker.SetMaxReplyBytes(kTestLimit);
        SignalLog log(&worker);
        worker.HttpNetworkRequest(Request(HTTP_POST));

        QTRY_COMPARE(log.entries, QStringList{expected});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(worker.PendingRequests(), 0);
        QTest::qWait(50);
        QCOMPARE(log.entries, QStringList{expected});
        // Compression is asked for by name, so Qt hands over the body as sent.
        QCOMPARE(server.requests(kPath).first().header("Accept-Encoding"), QByteArray("gzip, deflate"));
    }

    // A reply found too large is reported from the event loop; dropping every request before that
    // report comes (the user asked again) drops the report too.
    void failureFoundBeforeDropAllIsNotReported()
    {
        // Far past the limit at its first bytes: the worker gives it up while it reads them.
        server.setResponse(kPath, FakeResponse::raw(200, QByteArray(4096, 'a')));
        HttpWorker worker;
        worker.SetMaxReplyBytes(16);
        SignalLog log(&worker);
        bool dropped = false;
        bool queueDrained = false;
        // Listens to the reply after the worker does (and apart from it, as the worker cuts its own ties
        // to a reply it gives up): the first signal after the worker has given the reply up, aborting it, is
        // where the failure is on its way.
        QObject listener;
        auto dropOnceGivenUp = [&](QNetworkReply* reply) {
            if (dropped || !reply->isFinished())
                return;
            worker.DropAll();
            dropped = true;
            QMetaObject::invokeMethod(
                &worker, [&] { queueDrained = true; }, Qt::QueuedConnection);
        };
        ReplyHook hook([&](QNetworkReply* reply) {
            // The reply sees events while it is made, before the worker takes it on; by the next turn of the
            // event loop the worker has, and no byte of the answer can have come.
            QMetaObject::invokeMethod(
                &listener,
                [&, reply = QPointer<QNetworkReply>(reply)] {
                    if (reply)
                        QObject::connect(reply, &QNetworkReply::readyRead, &listener,
                                         [&, reply] { dropOnceGivenUp(reply); });
                },
                Qt::QueuedConnection);
            return true;
        });
        worker.HttpNetworkRequest(Request(HTTP_GET));

        QTRY_VERIFY(queueDrained);
        QCOMPARE(log.entries, QStringList());
        QCOMPARE(worker.PendingCursors(), 0);
    }

    // A request counts as outstanding until its outcome is signalled: a caller that waits for nothing to be
    // outstanding must not go on while an outcome is still on its way. Its receiver sees it counted no more,
    // also inside a burst of time-outs, where the count and the cursors go down one per signal.
    void countedUntilItsOutcomeIsSignalled_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("limit");
        // Each request's outcome.
        QTest::addColumn<QString>("expected");

        QTest::newRow("200") << FakeResponse::raw(200, "ok") << 1 << 10000 << "HttpReply:ok";
        QTest::newRow("404") << FakeResponse::raw(404, "") << 1 << 10000 << "HttpNotFound";
        FakeResponse drop;
        drop.dropConnection = true;
        QTest::newRow("connection closed")
            << drop << 1 << 10000 << "HttpTransportError:The connection to the server was interrupted.";
        QTest::newRow("too large") << FakeResponse::raw(200, QByteArray(4096, 'a')) << 1 << 10000
                                   << "HttpTransportError:The reply from the server is too large.";
        // The first of the six sent to time out takes the two waiting with it: a burst of three signals.
        FakeResponse never;
        never.noAnswer = true;
        QTest::newRow("time-outs, two waiting among them") << never << 8 << 300 << "HttpTimeout";
    }

    void countedUntilItsOutcomeIsSignalled()
    {
        QFETCH(FakeResponse, response);
        QFETCH(int, requests);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        server.setResponse(kPath, response);

        HttpWorker worker;
        worker.SetMaxReplyBytes(16);
        SignalLog log(&worker);
        QList<int> countsInTheSignals;
        QList<int> cursorsInTheSignals;
        log.onSignal = [&](const QString&) {
            countsInTheSignals << worker.PendingRequests();
            cursorsInTheSignals << worker.PendingCursors();
        };
        int leastBefore = requests;
        int cursorsLeastBefore = requests;
        bool allMade = false;
        EventWatch watch([&] {
            if (!allMade || !log.entries.isEmpty())
                return;
            leastBefore = std::min(leastBefore, worker.PendingRequests());
            cursorsLeastBefore = std::min(cursorsLeastBefore, worker.PendingCursors());
        });
        for (int i = 0; i < requests; ++i)
            worker.HttpNetworkRequest(Request(HTTP_POST, limit));
        allMade = true;

        QTRY_COMPARE_WITH_TIMEOUT(log.entries, Times(requests, expected), 10000);
        QCOMPARE(leastBefore, requests);
        QCOMPARE(cursorsLeastBefore, requests);
        QList<int> countdown;
        for (int left = requests - 1; left >= 0; --left)
            countdown << left;
        QCOMPARE(countsInTheSignals, countdown);
        QCOMPARE(cursorsInTheSignals, countdown);
        QCOMPARE(worker.PendingCursors(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void defaultReplyLimit()
    {
        HttpWorker worker;
        QCOMPARE(worker.MaxReplyBytes(), qint64(512) * 1024 * 1024);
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
        QCOMPARE(worker.PendingRequests(), 0);
        QVERIFY(worker.findChildren<QTimer*>().isEmpty());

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
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("sentBody");

        const QByteArray json("{\n    \"Name\": \"Z\xc3\xbcrich\"\n}\n");
        QTest::newRow("POST") << int(HTTP_POST) << json << QByteArray("POST") << json;
        QTest::newRow("POST without a body")
            << int(HTTP_POST) << QByteArray() << QByteArray("POST") << QByteArray();
        const QByteArray large(300 * 1024, 'b');
        QTest::newRow("POST with a large body") << int(HTTP_POST) << large << QByteArray("POST") << large;
        // A GET carries no body even when the record holds one.
        QTest::newRow("GET") << int(HTTP_GET) << json << QByteArray("GET") << QByteArray();
    }

    void contentTypeIsPlainText()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, sentBody);
        server.setResponse(kPath, FakeResponse::raw(200, "ok"));

        stHTTP_REQUEST request = Request(type);
        request.data = data;
        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(log.entries.size(), 1);

        const RecordedRequest seen = server.requests(kPath).value(0);
        QCOMPARE(seen.method, method);
        QCOMPARE(seen.path, QByteArray("/api/Probe"));
        QCOMPARE(seen.header("Content-Type"), QByteArray("text/plain"));
        QCOMPARE(seen.body, sentBody);
        QCOMPARE(log.entries, QStringList{QStringLiteral("HttpReply:ok")});
    }

    void lateReplyAfterTimeoutIsDropped()
    {
        // Someone else's cursor must survive this request.
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        server.setResponse(kPath, FakeResponse::held(FakeResponse::raw(200, "late")));

        HttpWorker worker;
        SignalLog log(&worker);
        QElapsedTimer clock;
        clock.start();
        worker.HttpNetworkRequest(Request(HTTP_POST, 300));
        QCOMPARE(CurrentOverrideShape(), Qt::WaitCursor);
        QTRY_COMPARE(server.heldCount(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(log.entries, QStringList{QStringLiteral("HttpTimeout")}, 10000);
        // Never early.
        QVERIFY(clock.elapsed() >= 300);
        QCOMPARE(CurrentOverrideShape(), Qt::CrossCursor);
        QCOMPARE(worker.PendingRequests(), 0);

        // The request was aborted: its answer, if it comes at all, is no second outcome.
        server.releaseNext(kPath);
        QTest::qWait(200);
        QCOMPARE(log.entries, QStringList{QStringLiteral("HttpTimeout")});
        QCOMPARE(worker.PendingCursors(), 0);
        QCOMPARE(CurrentOverrideShape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void waitCursorShowsWhileRequestsOutstanding()
    {
        server.setResponse(kPath, FakeResponse::held(FakeResponse::raw(200, "ok")));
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

    void droppedMidRequestRestoresOnlyItsCursors_data()
    {
        QTest::addColumn<bool>("foreignCursor");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("destroy");
        QTest::newRow("destroyed") << false << 2 << true;
        QTest::newRow("destroyed, cursor of someone else") << true << 2 << true;
        // Past the six that go out at once, requests wait in the worker; they are never sent.
        QTest::newRow("destroyed with requests waiting") << false << 8 << true;
        QTest::newRow("dropped with requests waiting, cursor of someone else") << true << 8 << false;
    }

    void droppedMidRequestRestoresOnlyItsCursors()
    {
        QFETCH(bool, foreignCursor);
        QFETCH(int, count);
        QFETCH(bool, destroy);
        if (foreignCursor)
            QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        server.setResponse(kPath, FakeResponse::held(FakeResponse::raw(200, "never read")));
        server.setResponse(kLastPath, FakeResponse::raw(200, "last"));

        auto worker = std::make_unique<HttpWorker>();
        auto log = std::make_unique<SignalLog>(worker.get());
        for (int i = 0; i < count; ++i) {
            stHTTP_REQUEST request = Request(i % 2 == 0 ? HTTP_GET : HTTP_POST);
            request.data = QByteArray::number(i);
            worker->HttpNetworkRequest(request);
        }
        const int sent = std::min(count, 6);
        QTRY_COMPARE(server.heldCount(), sent);
        QCOMPARE(worker->PendingRequests(), count);
        QCOMPARE(worker->PendingCursors(), count);
        QCOMPARE(CurrentOverrideShape(), Qt::WaitCursor);

        if (destroy)
            worker.reset();
        else
            worker->DropAll();
        if (foreignCursor) {
            QCOMPARE(CurrentOverrideShape(), Qt::CrossCursor);
            QGuiApplication::restoreOverrideCursor();
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The answers reach a closed connection; nothing reports and nothing breaks.
        server.releaseAll();
        QTest::qWait(50);
        QVERIFY(log->entries.isEmpty());

        // A request made afterwards is the only one that goes out.
        if (destroy) {
            worker = std::make_unique<HttpWorker>();
            log = std::make_unique<SignalLog>(worker.get());
        }
        SendTheLast(*worker, *log);
        QCOMPARE(log->entries.size(), 1);
        QCOMPARE(server.count(kPath), sent);
        QCOMPARE(server.total(), sent + 1);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void eachRequestIsTimedByItself()
    {
        server.setResponse(kPath, FakeResponse::held(FakeResponse::raw(200, "ok")));
        HttpWorker worker;
        SignalLog log(&worker);

        worker.HttpNetworkRequest(Request(HTTP_GET, 300));
        worker.HttpNetworkRequest(Request(HTTP_GET, 60000));
        const QList<QTimer*> timers = worker.findChildren<QTimer*>();
        QCOMPARE(timers.size(), 2);
        for (QTimer* timer : timers) {
            QVERIFY(timer->isSingleShot());
            QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        }
        QTRY_COMPARE(server.heldCount(), 2);

        // The short one times out while the long one still waits, and the long one is still answered.
        QTRY_COMPARE_WITH_TIMEOUT(log.entries, QStringList{QStringLiteral("HttpTimeout")}, 10000);
        QCOMPARE(worker.PendingRequests(), 1);
        QCOMPARE(CurrentOverrideShape(), Qt::WaitCursor);
        server.releaseAll();
        QTRY_COMPARE(log.entries,
                     (QStringList{QStringLiteral("HttpTimeout"), QStringLiteral("HttpReply:ok")}));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A server that answers the first of many requests and never the rest: every other one times out, and
    // the wait cursor goes once the last has. Six go out at a time; the first time-out ends those still
    // waiting.
    void manyRequestsOnlyFirstAnswered()
    {
        const int count = 100;
        server.enqueueResponse(kPath, FakeResponse::raw(200, "first"));
        FakeResponse never;
        never.noAnswer = true;
        server.setResponse(kPath, never);

        HttpWorker worker;
        SignalLog log(&worker);
        for (int i = 0; i < count; ++i) {
            stHTTP_REQUEST request = Request(HTTP_POST, 600);
            request.data = QByteArray::number(i);
            worker.HttpNetworkRequest(request);
        }
        QCOMPARE(worker.PendingCursors(), count);

        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), count, 60000);
        QCOMPARE(log.entries.count(QStringLiteral("HttpReply:first")), 1);
        QCOMPARE(log.entries.count(QStringLiteral("HttpTimeout")), count - 1);
        QCOMPARE(worker.PendingRequests(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QTRY_VERIFY(worker.findChildren<QTimer*>().isEmpty());
        QTest::qWait(100);
        QCOMPARE(log.entries.size(), count);
    }

    // Qt sends six requests to one server at a time. Against a server that takes requests and never answers,
    // a request that goes out has its whole time limit from then, and none goes out after it has been
    // reported as timed out.
    void noRequestGoesOutAfterItsTimeOut()
    {
        const int count = 14;
        const int limit = 1000;
        // Each limit a little longer than the one before, as when a batch's requests are made one after
        // another: a request that waited for a connection with its time running would go out only shortly
        // before its own time-out.
        const int step = 25;
        AnswerNoneButTheLast();

        HttpWorker worker;
        SignalLog log(&worker);
        Traffic traffic(server, worker);
        const QList<qint64>& arrivals = traffic.arrivals;
        const QList<QByteArray>& bodies = traffic.bodies;
        const QList<qint64>& reports = traffic.reports;
        PostNumbered(worker, count, limit, step);
        QCOMPARE(worker.PendingRequests(), count);
        QCOMPARE(worker.PendingCursors(), count);

        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), count, 30000);
        QCOMPARE(worker.PendingRequests(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        SendTheLast(worker, log);
        QCOMPARE(log.entries.count(QStringLiteral("HttpTimeout")), count);

        QCOMPARE(QSet<QByteArray>(bodies.cbegin(), bodies.cend()).size(), bodies.size());
        // Reports name no request, but each request's report comes a whole limit after it went out, so at
        // least half a limit after it arrived. Both lists are in time order; with `missing` requests that
        // never arrived, the k-th arrival then comes half a limit before the (k + missing)-th report.
        const int missing = count - arrivals.size();
        for (int k = 0; k < arrivals.size(); ++k) {
            if (reports.at(k + missing) - arrivals.at(k) < limit / 2)
                QFAIL(qPrintable(QStringLiteral("Arrival %1 at %2 ms, report %3 at %4 ms")
                                     .arg(k + 1)
                                     .arg(arrivals.at(k))
                                     .arg(k + missing + 1)
                                     .arg(reports.at(k + missing))));
        }
    }

    // Once a request has gone unanswered for its whole limit the server is taken as silent: the requests
    // still waiting in the worker time out with it and are never sent, so a batch ends within one limit.
    void silentServerEndsEveryRequestWithinOneLimit()
    {
        const int count = 20;
        const int limit = 2000;
        AnswerNoneButTheLast();

        HttpWorker worker;
        SignalLog log(&worker);
        Traffic traffic(server, worker);
        const QList<qint64>& reports = traffic.reports;
        PostNumbered(worker, count, limit);

        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), count, 30000);
        QCOMPARE(log.entries, Times(count, QStringLiteral("HttpTimeout")));
        QVERIFY(reports.first() >= limit);
        // A second round would end a whole limit later.
        QVERIFY2(reports.last() < limit + limit / 2, qPrintable(QString::number(reports.last())));
        QCOMPARE(worker.PendingRequests(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        SendTheLast(worker, log);
        QCOMPARE(traffic.arrivals.size(), 6);
        QCOMPARE(QSet<QByteArray>(traffic.bodies.cbegin(), traffic.bodies.cend()), NumberBodies(6));
        QVERIFY(!traffic.arrivedAfterAReport);
    }

    // A server that answers every request within its limit gets every one, however many wait their turn.
    void slowServerGetsEveryRequest()
    {
        const int count = 20;
        const int limit = 1500;
        FakeResponse slow = FakeResponse::raw(200, "ok");
        slow.delayMs = limit * 6 / 10;
        server.setResponse(kPath, slow);

        HttpWorker worker;
        SignalLog log(&worker);
        PostNumbered(worker, count, limit);

        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), count, 30000);
        QCOMPARE(log.entries, Times(count, QStringLiteral("HttpReply:ok")));
        QCOMPARE(server.count(kPath), count);
        QCOMPARE(ArrivedBodies(), NumberBodies(count));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A server that answers every request but one is not silent: when that one times out, the requests still
    // waiting go out as before, each with its whole limit from when it leaves.
    void oneStalledRequestHoldsUpNoOther()
    {
        const int count = 20;
        const int limit = 2000;
        FakeResponse never;
        never.noAnswer = true;
        server.enqueueResponse(kPath, never);
        FakeResponse slow = FakeResponse::raw(200, "ok");
        slow.delayMs = limit / 2;
        server.setResponse(kPath, slow);

        HttpWorker worker;
        SignalLog log(&worker);
        PostNumbered(worker, count, limit);

        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), count, 30000);
        QCOMPARE(log.entries.count(QStringLiteral("HttpReply:ok")), count - 1);
        QCOMPARE(log.entries.count(QStringLiteral("HttpTimeout")), 1);
        QCOMPARE(worker.PendingRequests(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(server.count(kPath), count);
        QCOMPARE(ArrivedBodies(), NumberBodies(count));
    }

    // The server is silent only when nothing of any reply has come since the expired request went out: a
    // reply's whole headers, or bytes of its body, since then show it is there, and the requests still
    // waiting go out. An answer that came before that shows nothing, and a connection closed without a byte
    // is no answer. The request numbered 1 gets `firstAnswer`, the others none.
    void silentOnlyWhenNothingCameSinceTheRequestWentOut_data()
    {
        QTest::addColumn<FakeResponse>("firstAnswer");
        // Its limit is far past the batch, so that its reply goes on coming while the others time out.
        QTest::addColumn<bool>("firstOutlivesTheBatch");
        QTest::addColumn<int>("count");
        // Empty while it is still outstanding once the others have ended.
        QTest::addColumn<QString>("firstOutcome");
        // The requests numbered 1 to this go out, and no other.
        QTest::addColumn<int>("arrived");
        // The others have all ended within this many limits.
        QTest::addColumn<int>("limits");

        // The answer comes after the first six went out and before the seventh did: when those five time
        // out, the five next go out; when the seventh does, the rest end with it, so no third round.
        QTest::newRow("answered at once, then nothing")
            << FakeResponse::raw(200, "first") << false << 20 << "HttpReply:first" << 12 << 2;
        FakeResponse headers = FakeResponse::raw(200, "never sent");
        headers.headersOnly = true;
        QTest::newRow("headers, then nothing") << headers << false << 8 << "HttpTimeout" << 8 << 2;
        // The headers come before the seventh to the eleventh go out, and after that only body bytes: when
        // those time out, the twelfth still goes out.
        FakeResponse drip = FakeResponse::raw(200, QByteArray(4096, 'a'));
        drip.dripBytes = 3;
        QTest::newRow("headers, then the body a few bytes at a time")
            << drip << true << 12 << QString() << 12 << 3;
        // A POST is not sent again, so its connection's close is all that comes of it.
        FakeResponse dropped;
        dropped.dropConnection = true;
        QTest::newRow("connection closed without a byte, then nothing")
            << dropped << false << 8 << "HttpTransportError:The connection to the server was interrupted."
            << 7 << 1;
    }

    void silentOnlyWhenNothingCameSinceTheRequestWentOut()
    {
        QFETCH(FakeResponse, firstAnswer);
        QFETCH(bool, firstOutlivesTheBatch);
        QFETCH(int, count);
        QFETCH(QString, firstOutcome);
        QFETCH(int, arrived);
        QFETCH(int, limits);
        const int limit = 1500;
        AnswerNoneButTheLast();
        server.setHandler([firstAnswer](const RecordedRequest& request) -> std::optional<FakeResponse> {
            if (request.apiPath() == kPath && request.body == NumberBody(1))
                return firstAnswer;
            return std::nullopt;
        });

        HttpWorker worker;
        SignalLog log(&worker);
        Traffic traffic(server, worker);
        PostNumbered(worker, 1, firstOutlivesTheBatch ? 60000 : limit);
        PostNumbered(worker, count, limit, 0, 2);

        const int outstanding = firstOutcome.isEmpty() ? 1 : 0;
        QTRY_COMPARE_WITH_TIMEOUT(worker.PendingRequests(), outstanding, 30000);
        // Any answer to the first comes before the others' limits.
        QStringList expected = Times(count - 1, QStringLiteral("HttpTimeout"));
        if (!firstOutcome.isEmpty())
            expected.prepend(firstOutcome);
        QCOMPARE(log.entries, expected);
        QVERIFY2(traffic.reports.last() < limits * limit + limit / 2,
                 qPrintable(QString::number(traffic.reports.last())));
        QCOMPARE(worker.PendingCursors(), outstanding);

        SendTheLast(worker, log);
        QCOMPARE(traffic.arrivals.size(), arrived);
        QCOMPARE(QSet<QByteArray>(traffic.bodies.cbegin(), traffic.bodies.cend()), NumberBodies(arrived));
    }

    // Requests past the six that go out at once wait in the worker and go out oldest first, each as soon as
    // a request ends: also while the receiver of that request's outcome holds a box open, and when the first
    // reply is given up as too large.
    void waitingRequestsGoOutOldestFirst_data()
    {
        QTest::addColumn<bool>("boxOnFirstOutcome");
        QTest::addColumn<bool>("firstTooLarge");
        QTest::newRow("one request ending at a time") << false << false;
        QTest::newRow("the first outcome's receiver holds a box open") << true << false;
        QTest::newRow("the first reply is too large") << false << true;
        QTest::newRow("the first reply is too large and its receiver holds a box open") << true << true;
    }

    void waitingRequestsGoOutOldestFirst()
    {
        QFETCH(bool, boxOnFirstOutcome);
        QFETCH(bool, firstTooLarge);
        // The first request to arrive is the first whose answer is released.
        if (firstTooLarge)
            server.enqueueResponse(kPath, FakeResponse::held(FakeResponse::raw(200, QByteArray(4096, 'a'))));
        server.setResponse(kPath, FakeResponse::held(FakeResponse::raw(200, "ok")));

        HttpWorker worker;
        worker.SetMaxReplyBytes(16);
        SignalLog log(&worker);
        bool seventhWentOutDuringTheBox = false;
        log.onSignal = [&](const QString&) {
            if (boxOnFirstOutcome && log.entries.size() == 1)
                seventhWentOutDuringTheBox = RunBoxUntil([&] { return server.count(kPath) == 7; });
        };
        const int count = 9;
        // Limits far past the box's deadline: a request that ends by its time-out makes no room.
        PostNumbered(worker, count, 60000);
        QTRY_COMPARE(server.heldCount(), 6);

        for (int next = 7; next <= count; ++next) {
            QVERIFY(server.releaseNext(kPath));
            QTRY_COMPARE(server.count(kPath), next);
            QCOMPARE(server.requests(kPath).last().body, NumberBody(next));
        }
        QCOMPARE(seventhWentOutDuringTheBox, boxOnFirstOutcome);
        server.releaseAll();
        QStringList expected = Times(count, QStringLiteral("HttpReply:ok"));
        if (firstTooLarge)
            expected.first() = QStringLiteral("HttpTransportError:The reply from the server is too large.");
        QTRY_COMPARE(log.entries, expected);
    }

    // A receiver of any outcome may destroy the worker: deleted in the signal, or let go with deleteLater
    // from an event loop of its own, as a box runs. Nothing is signalled after it, and nothing crashes. A
    // receiver that drops every request instead hears of none of them after that either.
    void receiverMayDestroyTheWorker_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("destroyingSignal");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QStringList>("expected");

        struct Row
        {
            const char* name;
            const char* answer;
            const char* signal;
            QStringList expected;
        };
        const QList<Row> rows{
            {"200, reply bytes", "200", "HttpReplyBody", {"HttpReplyBody"}},
            {"200, reply text", "200", "HttpReply", {"HttpReplyBody", "HttpReply"}},
            {"401", "401", "HttpUnauthenticated", {"HttpUnauthenticated"}},
            {"404", "404", "HttpNotFound", {"HttpNotFound"}},
            {"400", "400", "HttpBadRequest", {"HttpBadRequest"}},
            {"500", "500", "HttpInternalServerError", {"HttpInternalServerError"}},
            {"503", "503", "HttpServiceUnavailable", {"HttpServiceUnavailable"}},
            {"connection closed", "dropped", "HttpTransportError", {"HttpTransportError"}},
            {"too large", "too large", "HttpTransportError", {"HttpTransportError"}},
            {"undecodable", "not gzip", "HttpTransportError", {"HttpTransportError"}},
            {"time-out", "silent", "HttpTimeout", {"HttpTimeout"}},
        };
        for (const Row& row : rows) {
            for (const char* ending : {"deleted", "deleteLater in a loop of its own"})
                QTest::addRow("%s, %s", row.name, ending)
                    << row.answer << row.signal << QString::fromLatin1(ending) << row.expected;
        }
        // The two requests that wait behind the six sent would time out with the first.
        QTest::newRow("time-out, every request dropped") << "silent"
                                                         << "HttpTimeout"
                                                         << "DropAll" << QStringList{"HttpTimeout"};
    }

    void receiverMayDestroyTheWorker()
    {
        QFETCH(QString, answer);
        QFETCH(QString, destroyingSignal);
        QFETCH(QString, ending);
        QFETCH(QStringList, expected);

        int requests = 1;
        int firstLimit = 10000;
        FakeResponse response = FakeResponse::raw(answer.toInt(), "text");
        if (answer == QLatin1String("dropped")) {
            response.dropConnection = true;
        } else if (answer == QLatin1String("too large")) {
            response = FakeResponse::raw(200, QByteArray(4096, 'a'));
        } else if (answer == QLatin1String("not gzip")) {
            response.status = 200;
            response.contentEncoding = "gzip";
        } else if (answer == QLatin1String("silent")) {
            // Only the first times out; two more wait behind the six sent and end with it.
            response.noAnswer = true;
            requests = 8;
            firstLimit = 300;
        }
        server.setResponse(kPath, response);

        QPointer<HttpWorker> worker = new HttpWorker;
        if (answer == QLatin1String("too large"))
            worker->SetMaxReplyBytes(16);
        QStringList seen;
        bool destroying = false;
        bool destroyedInItsLoop = true;
        const auto destroyOn = [&](const QString& name) {
            seen << name;
            if (name != destroyingSignal || destroying)
                return;
            destroying = true;
            if (ending == QLatin1String("deleted")) {
                delete worker.data();
            } else if (ending == QLatin1String("DropAll")) {
                worker->DropAll();
            } else {
                QTimer::singleShot(0, worker, [worker] { worker->deleteLater(); });
                destroyedInItsLoop = RunBoxUntil([&] { return worker.isNull(); });
            }
        };
        connect(worker.data(), &HttpWorker::HttpReplyBody, this,
                [&] { destroyOn(QStringLiteral("HttpReplyBody")); });
        SignalLog log(worker);
        log.onSignal = destroyOn;
        for (int i = 0; i < requests; ++i)
            worker->HttpNetworkRequest(Request(HTTP_POST, i == 0 ? firstLimit : 10000));

        if (ending == QLatin1String("DropAll")) {
            QTRY_VERIFY_WITH_TIMEOUT(destroying, 15000);
            QCOMPARE(worker->PendingRequests(), 0);
            QCOMPARE(worker->PendingCursors(), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), 15000);
        }
        QVERIFY(destroyedInItsLoop);
        QCOMPARE(seen, expected);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        delete worker.data();
    }

    // A token or key holding a line break would start a header of its own.
    void headerWithControlCharacterIsLeftOut()
    {
        server.setResponse(kPath, FakeResponse::raw(200, "ok"));
        stHTTP_REQUEST request = Request();
        request.jwt = QStringLiteral("tok\r\nX-Injected: 1");
        request.apikey = QStringLiteral("key\u0000tail");
        HttpWorker worker;
        SignalLog log(&worker);
        worker.HttpNetworkRequest(request);
        QTRY_COMPARE(log.entries.size(), 1);

        const RecordedRequest seen = server.requests(kPath).value(0);
        QVERIFY(!seen.hasHeader("JWT"));
        QVERIFY(!seen.hasHeader("X-Injected"));
        QVERIFY(!seen.hasHeader("ApiKey"));
    }
};

QTEST_MAIN(TestHttpWorker)
#include "tst_httpworker.moc"
