// Checks the loopback fake server itself, with a plain QNetworkAccessManager as the client.
#include "FakeApiServer.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestFakeServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void bodiesGoBothWaysExactly_data();
    void bodiesGoBothWaysExactly();
    void parallelRequestsAreAllAnswered();
    void oneShotAnswersComeFirstAndHeldOnesWaitForRelease();
    void droppedConnectionGivesAnErrorReply();
    void delayedAnswerArrivesAfterAnImmediateOne();
    void unknownPathGetsTheFallback();

private:
    // get sends only an ApiKey header. post adds a text/plain content type and a JWT header, and
    // bodiesGoBothWaysExactly checks for both.
    QNetworkReply* get(const QString& path);
    QNetworkReply* post(const QString& path, const QByteArray& body);
    // Static because it uses nothing of the fixture; it returns false if the reply has not
    // finished within 30 seconds.
    static bool waitFinished(QNetworkReply* reply);

    // Held by unique_ptr so that init can rebuild both objects for every test.
    std::unique_ptr<FakeApiServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

void TestFakeServer::init()
{
    // The old manager goes first, before the next line replaces and so destroys the old server. No
    // manager from an earlier test is left holding connections to a server that is gone, and each
    // test gets a fresh pair.
    m_manager.reset();
    m_server = std::make_unique<FakeApiServer>();
    // The tests that follow need a listening server; if start fails, the test ends here.
    QVERIFY(m_server->start());
    m_manager = std::make_unique<QNetworkAccessManager>();
}

QNetworkReply* TestFakeServer::get(const QString& path)
{
    QNetworkRequest request(QUrl(m_server->baseUrl() + path));
    request.setRawHeader("ApiKey", "k");
    return m_manager->get(request);
}

QNetworkReply* TestFakeServer::post(const QString& path, const QByteArray& body)
{
    QNetworkRequest request(QUrl(m_server->baseUrl() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
    request.setRawHeader("ApiKey", "secret-key");
    request.setRawHeader("JWT", "token");
    return m_manager->post(request, body);
}

bool TestFakeServer::waitFinished(QNetworkReply* reply)
{
    // Megabytes through a sanitized build on a busy machine can take a while; only a reply that never ends
    // is a failure.
    return QTest::qWaitFor([reply] { return reply->isFinished(); }, 30000);
}

void TestFakeServer::bodiesGoBothWaysExactly_data()
{
    QTest::addColumn<QByteArray>("body");
    // The explicit length keeps the zero byte and the three bytes after it; built from the plain
    // literal alone, the QByteArray would stop at the zero.
    QTest::newRow("zero byte") << QByteArray("abc\0def", 7);
    QTest::newRow("empty") << QByteArray();
    // Broken JSON shows that the server stores and returns raw bytes without parsing them.
    QTest::newRow("not JSON") << QByteArray("{\"Status\": tru");
    // Large enough to arrive in several reads after the headers.
    QTest::newRow("two megabytes") << QByteArray(2 * 1024 * 1024, '\x7f');
}

void TestFakeServer::bodiesGoBothWaysExactly()
{
    QFETCH(QByteArray, body);
    // The answer is set to the same bytes as the request body. Comparing both the reply and the
    // recorded body against one value checks both directions.
    m_server->setResponse(QStringLiteral("/Echo"), FakeResponse::raw(200, body));

    QNetworkReply* reply = post(QStringLiteral("/Echo"), body);
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), body);

    // count takes the path without the /api prefix, while the recorded path keeps it;
    // unknownPathGetsTheFallback counts with the prefix instead.
    QCOMPARE(m_server->count(QStringLiteral("/Echo")), 1);
    const RecordedRequest r = m_server->requests().first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, QByteArray("/api/Echo"));
    QCOMPARE(r.body, body);
    // Header lookup ignores case: apikey finds the ApiKey header that post sent.
    QCOMPARE(r.header("apikey"), QByteArray("secret-key"));
    QVERIFY(r.hasHeader("jwt"));
    // Checks that a header never sent is reported absent, not only that the sent ones are found.
    QVERIFY(!r.hasHeader("Authorization"));
    // Header names keep the case in which they were sent.
    bool keptCase = false;
    for (const auto& h : r.headers)
        keptCase = keptCase || h.first == "ApiKey";
    QVERIFY(keptCase);
    reply->deleteLater();
}

void TestFakeServer::parallelRequestsAreAllAnswered()
{
    m_server->setResponse(QStringLiteral("/GetUsers"),
                          FakeResponse::envelope(true, QString(), QJsonArray{QJsonObject{{"UserID", "7"}}}));
    QSignalSpy received(m_server.get(), &FakeApiServer::requestReceived);
    QList<QNetworkReply*> replies;
    // Fifteen requests are more than the six connections Qt opens to one host at a time. Some must
    // wait for a free connection, and the test shows they are still answered.
    for (int i = 0; i < 15; ++i)
        replies.append(get(QStringLiteral("/GetUsers")));

    QVERIFY(m_server->waitForCount(QStringLiteral("/GetUsers"), 15));
    for (QNetworkReply* reply : replies) {
        QVERIFY(waitFinished(reply));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // The keys come out sorted (Info, Message, Status), as QJsonDocument writes an object, and
        // the empty message appears as an empty string.
        QCOMPARE(reply->readAll(), QByteArray(R"({"Info":[{"UserID":"7"}],"Message":"","Status":true})"));
    }
    QCOMPARE(m_server->total(), 15);
    // Each request is announced exactly once through requestReceived, matching total.
    QCOMPARE(received.count(), 15);
}

void TestFakeServer::oneShotAnswersComeFirstAndHeldOnesWaitForRelease()
{
    // resultCode(n) answers with Info holding Status n, as the reply strings below show. Setting
    // hold keeps that answer back until it is released.
    FakeResponse held = FakeResponse::resultCode(1);
    held.hold = true;
    // Two one-shot answers are queued ahead of the standing one; the queued answers are used
    // first, in order.
    m_server->enqueueResponse(QStringLiteral("/DeleteUser"), held);
    m_server->enqueueResponse(QStringLiteral("/DeleteUser"), held);
    m_server->setResponse(QStringLiteral("/DeleteUser"), FakeResponse::resultCode(0));

    QNetworkReply* first = post(QStringLiteral("/DeleteUser"), "{}");
    // Waiting for the first request to arrive before sending the second fixes which request takes
    // which queued answer.
    QVERIFY(m_server->waitForCount(QStringLiteral("/DeleteUser"), 1));
    QNetworkReply* second = post(QStringLiteral("/DeleteUser"), "{}");
    QVERIFY(m_server->waitForCount(QStringLiteral("/DeleteUser"), 2));
    // The standing answer follows once the one-shot answers are used up.
    QNetworkReply* third = post(QStringLiteral("/DeleteUser"), "{}");
    QVERIFY(waitFinished(third));
    QCOMPARE(third->readAll(), QByteArray(R"({"Info":{"Status":0},"Message":"","Status":true})"));

    // Both held requests are still open, while the third, which was answered at once, has
    // finished.
    QCOMPARE(m_server->heldCount(), 2);
    QVERIFY(!first->isFinished());
    QVERIFY(!second->isFinished());

    // releaseNext frees the earliest held answer on that path, so the first request finishes and
    // the second stays held. It returns false when the path has nothing held.
    QVERIFY(m_server->releaseNext(QStringLiteral("/DeleteUser")));
    QVERIFY(waitFinished(first));
    QCOMPARE(first->readAll(), QByteArray(R"({"Info":{"Status":1},"Message":"","Status":true})"));
    QVERIFY(!second->isFinished());
    QCOMPARE(m_server->heldCount(), 1);

    QVERIFY(!m_server->releaseNext(QStringLiteral("/Other")));
    m_server->releaseAll();
    QVERIFY(waitFinished(second));
    QCOMPARE(second->error(), QNetworkReply::NoError);
    QCOMPARE(m_server->heldCount(), 0);
}

void TestFakeServer::droppedConnectionGivesAnErrorReply()
{
    // A default response set only to drop the connection, so no status line is ever sent and the
    // reply carries no HTTP status.
    FakeResponse drop;
    drop.dropConnection = true;
    m_server->setResponse(QStringLiteral("/GetDevices"), drop);

    QNetworkReply* reply = get(QStringLiteral("/GetDevices"));
    QVERIFY(waitFinished(reply));
    QVERIFY(reply->error() != QNetworkReply::NoError);
    QVERIFY(!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    // The network access manager may resend a request whose connection closed before an answer.
    QVERIFY(m_server->count(QStringLiteral("/GetDevices")) >= 1);
}

void TestFakeServer::delayedAnswerArrivesAfterAnImmediateOne()
{
    // The immediate request goes out once the delayed one has arrived. The delay outlasts the immediate
    // one's way there and back even on a loaded machine, so that the delay, not the scheduler, decides
    // the order.
    FakeResponse slow = FakeResponse::raw(200, "slow");
    slow.delayMs = 2000;
    m_server->setResponse(QStringLiteral("/Slow"), slow);
    m_server->setResponse(QStringLiteral("/Fast"), FakeResponse::raw(200, "fast"));

    QStringList order;
    QNetworkReply* slowReply = get(QStringLiteral("/Slow"));
    QVERIFY(m_server->waitForCount(QStringLiteral("/Slow"), 1));
    QNetworkReply* fastReply = get(QStringLiteral("/Fast"));
    // The slow reply is held back by its delay, and the fast one cannot finish before control
    // returns to the event loop, so connecting here misses neither.
    for (QNetworkReply* reply : {slowReply, fastReply})
        connect(reply, &QNetworkReply::finished, this,
                [&order, reply] { order.append(QString::fromUtf8(reply->readAll())); });

    QVERIFY(waitFinished(slowReply));
    QVERIFY(waitFinished(fastReply));
    QCOMPARE(order, (QStringList{"fast", "slow"}));
}

void TestFakeServer::unknownPathGetsTheFallback()
{
    // With no answer configured for a path, the server replies 404 with an empty body.
    QNetworkReply* reply = get(QStringLiteral("/Nowhere"));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    QCOMPARE(reply->readAll(), QByteArray());

    // The fallback replaces that 404 for a path that has no answer of its own.
    m_server->setFallback(FakeResponse::envelope(true, QString(), QJsonArray()));
    reply = get(QStringLiteral("/Nowhere"));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->readAll(), QByteArray(R"({"Info":[],"Message":"","Status":true})"));
    // Both requests are counted, the 404 included; this time the path is given with its /api
    // prefix.
    QCOMPARE(m_server->count(QStringLiteral("/api/Nowhere")), 2);
}

// Nothing here needs a GUI, so QTEST_GUILESS_MAIN runs the test on a QCoreApplication.
QTEST_GUILESS_MAIN(TestFakeServer)
#include "tst_fakeserver.moc"
