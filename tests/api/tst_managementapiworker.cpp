/*
 * Tests the management API workers in two ways: against a local fake HTTP server, and by handing
 * reply text straight to the workers. It covers how HTTP and transport failures become WorkerError
 * texts, and how list workers turn JSON members into string tables by column kind. It also covers
 * how change workers map result codes to messages, how enable/disable workers report unchanged
 * items, how request objects write their body, and what GET and POST requests put on the wire. The
 * one server is started in initTestCase, reset before each test in init and released in cleanup.
 * Network tests wait with QTRY_COMPARE, while the ProcessReply tests finish synchronously.
 */
#include "FakeApiServer.h"
#include "ProbeChangeWorker.h"
#include "ProbeListWorker.h"
#include "api/ChangeWorker.h"
#include "api/EnableDisableWorker.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/ListWorker.h"
#include "api/RequestObject.h"
#include "api/TextBytes.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using Rows = QVector<QVector<QString>>;

namespace {

// Header row that every successful list table in these tests starts with; it repeats the names of
// kProbeColumns in the same order.
const QVector<QString> kKeyRow{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Active")};

// The columns of a list worker with one column of each kind.
const ListColumns kProbeColumns{{QStringLiteral("ID"), ListColumn::Integer},
                                {QStringLiteral("Name"), ListColumn::Text},
                                {QStringLiteral("Active"), ListColumn::Flag}};

// A change worker with failure texts of its own and one result code (7) that it answers itself.
class OwnCodeChangeWorker : public ProbeChangeWorker
{
    Q_OBJECT

public:
    // Passes a null parent, the success text and the failure texts for codes 1 and 2 to the base,
    // moving the token in.
    explicit OwnCodeChangeWorker(Endpoint endpoint, QString jwt = QString())
        : ProbeChangeWorker(nullptr, endpoint, QStringLiteral("Probe created successfully."),
                            {{1, QStringLiteral("The probe name is in use.")},
                             {2, QStringLiteral("The probe parent does not exist.")}},
                            std::move(jwt))
    {
    }

signals:
    // Emitted only for code 7, in place of the base class's ChangeDone.
    void OwnCode(int code);

protected:
    // Returning true claims the code, and resultCodeWithItsOwnSignal shows that a claimed code
    // then yields no ChangeDone. Every other code returns false, so the base falls back to its
    // listed texts or its generic one.
    bool HandleResultCode(int code) override
    {
        if (code != 7)
            return false;
        emit OwnCode(code);
        return true;
    }
};

// The noun, the key and the suffix combine into one text per unchanged item, read from each item's
// ProbeID member, such as "Probe 5 was not changed."; with inspectItems false the items are never
// turned into rows.
class ProbeEnableDisableWorker : public EnableDisableWorker
{
    Q_OBJECT

public:
    explicit ProbeEnableDisableWorker(bool inspectItems = true)
        : EnableDisableWorker(nullptr, Endpoint::ENABLE_DISABLE_NOTIFICATIONS, QStringLiteral("Probe"),
                              QStringLiteral("ProbeID"), QStringLiteral(" was not changed."), inspectItems)
    {
    }
};

// Audited object whose extra fields mix kinds and key cases, to pin down ordering and escaping in
// the written body.
class ProbeRequestObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    using AuditedRequestObject::AuditedRequestObject;

protected:
    QJsonObject Fields() const override
    {
        QJsonObject fields;
        // Inserted out of order on purpose: the body sorts its keys.
        fields.insert(QStringLiteral("zeta"), 1);
        // Holds a non-ASCII letter and embedded quotes, so the expected body checks both raw UTF-8
        // output and quote escaping.
        fields.insert(QStringLiteral("Name"), QString::fromUtf8("Z\xc3\xbcrich \"Nord\""));
        fields.insert(QStringLiteral("beta"), true);
        fields.insert(QStringLiteral("Alpha"), QJsonArray{1, 2});
        fields.insert(QStringLiteral("Ratio"), 2.5);
        return fields;
    }
};

// Builds reply text by plain concatenation, so rows can carry mistyped or non-JSON values a JSON
// builder would not produce. A null (default) QByteArray leaves that member out. For example,
// ("false", "\"Locked\"", "[]") gives {"Status":false,"Message":"Locked","Info":[]}.
QByteArray Envelope(const QByteArray& status, const QByteArray& message, const QByteArray& info)
{
    QByteArray text = "{\"Status\":" + status;
    if (!message.isNull())
        text += ",\"Message\":" + message;
    if (!info.isNull())
        text += ",\"Info\":" + info;
    return text + '}';
}

// Successful envelope: Status true, Message an empty JSON string, and the given Info.
QByteArray Success(const QByteArray& info)
{
    return Envelope("true", "\"\"", info);
}

// Port 0 lets the system pick a free port; closing the listener leaves a port nobody answers on,
// so a connect is refused. A return of 0 means no port was found, and the refused row treats that
// as a test failure.
quint16 ClosedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// The server is a member, so every test shares one listening server; init and cleanup keep state
// from one test out of the next.
class TestManagementAPIWorker : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    // Metatypes are registered before any spy exists, so ResultTable arguments of ListReady and
    // EnableDisableDone can be stored in the spies' QVariants.
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        QVERIFY(server.start());
    }

    // Clears recorded requests and canned responses, then sets up for endpoints again; this
    // matters because the refused row calls Endpoints::Configure with a different address.
    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    // Frees connections held by the fake server so a dropped or cut reply does not carry into the
    // next test.
    void cleanup() { server.releaseAll(); }

    // 400 and 403 with a body pass that body through as the text. An empty 400 and the unlisted
    // 418 both give "Bad request.". 401, 404, 500 and 503 give fixed texts whatever the body says.
    void httpFailuresBecomeWorkerErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");

        QTest::newRow("401 with body")
            << 401 << QByteArray("Token expired") << "The request is unathenticated.";
        QTest::newRow("404") << 404 << QByteArray("Nothing") << "The request returned not found.";
        QTest::newRow("400 empty") << 400 << QByteArray() << "Bad request.";
        QTest::newRow("400 with body") << 400 << QByteArray("Reason is required") << "Reason is required";
        QTest::newRow("403 with body") << 403 << QByteArray("Not yours") << "Not yours";
        QTest::newRow("418 empty") << 418 << QByteArray() << "Bad request.";
        QTest::newRow("500 with body") << 500 << QByteArray("Stack trace") << "Internal server error.";
        QTest::newRow("503") << 503 << QByteArray() << "The service is not available.";
    }

    // A list worker is used so the test can also check that a failed request never emits
    // ListReady.
    void httpFailuresBecomeWorkerErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        server.setResponse(QStringLiteral("/GetDeviceTypes"), FakeResponse::raw(status, body));

        ProbeListWorker worker(nullptr, Endpoint::GET_DEVICE_TYPES, kProbeColumns);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QSignalSpy lists(&worker, &ProbeListWorker::ListReady);
        worker.SendRequest();

        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), error);
        QCOMPARE(lists.count(), 0);
    }

    // Without an HTTP status the failure says what happened; a real 400 keeps its own texts (above).
    void transportFailuresSayWhatHappened_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("error");

        QTest::newRow("refused") << "refused"
                                 << "The server could not be reached.";
        QTest::newRow("closed without answer") << "drop"
                                               << "The connection to the server was interrupted.";
        QTest::newRow("success cut off") << "cut"
                                         << "The connection to the server was interrupted.";
        QTest::newRow("too large") << "large"
                                   << "The reply from the server is too large.";
    }

    // Each failure is set up differently: a port with no listener, a connection closed without a
    // reply, a reply missing its last two bytes, and a compressed body larger than the reply
    // limit.
    void transportFailuresSayWhatHappened()
    {
        QFETCH(QString, failure);
        QFETCH(QString, error);
        const QString path = QStringLiteral("/DeleteDevice");
        if (failure == QLatin1String("refused")) {
            // The refused case goes nowhere near the fake server; Endpoints is pointed at a port
            // nothing listens on.
            const quint16 port = ClosedPort();
            QVERIFY(port != 0);
            Endpoints::Configure(QStringLiteral("http://127.0.0.1:%1/api").arg(port), QStringLiteral("k"));
        } else if (failure == QLatin1String("drop")) {
            FakeResponse drop;
            drop.dropConnection = true;
            server.setResponse(path, drop);
        } else if (failure == QLatin1String("cut")) {
            FakeResponse cut = FakeResponse::resultCode(0);
            // With code 0 the reply would otherwise succeed; stopping two bytes short of the body
            // makes it an interrupted connection rather than a parse error.
            cut.cutAfter = cut.body.size() - 2;
            server.setResponse(path, cut);
        } else {
            // Two MiB of spaces, against the 1 MiB limit set on the worker's transport below.
            server.setResponse(path, FakeResponse::gzip(200, QByteArray(2 * 1024 * 1024, ' ')));
        }

        OwnCodeChangeWorker worker(Endpoint::DELETE_DEVICE);
        // Set before SendRequest so the limit applies to this request.
        worker.Http()->SetMaxReplyBytes(1024 * 1024);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QSignalSpy results(&worker, &ProbeChangeWorker::ChangeDone);
        worker.SendRequest();
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), error);
        // Gives a late second error or a stray result time to arrive, so the counts below prove
        // exactly one error and no result.
        QTest::qWait(50);
        QCOMPARE(results.count(), 0);
        QCOMPARE(errors.count(), 1);
        // Only failures that reached the server are counted; a count of 1 shows the request was
        // sent once.
        if (failure != QLatin1String("refused"))
            QCOMPARE(server.count(path), 1);
    }

    // HttpTimeout is emitted by hand and handled in the same thread, so the error is counted at
    // once without QTRY.
    void timeoutReadsTimedOut()
    {
        // The transport's own time-out is covered with the transport; here only the text.
        OwnCodeChangeWorker worker(Endpoint::CREATE_DEVICE);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QSignalSpy results(&worker, &ProbeChangeWorker::ChangeDone);
        emit worker.Http()->HttpTimeout();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("The request has timed out."));
        QCOMPARE(results.count(), 0);
    }

    // The reply has no Active member, so the flag column reads "False" while ID and Name come
    // through.
    void listReplyEndToEnd()
    {
        server.setResponse(
            QStringLiteral("/GetDeviceTypes"),
            FakeResponse::envelope(true, QString(), QJsonArray{QJsonObject{{"ID", 4}, {"Name", "Meter"}}}));
        ProbeListWorker worker(nullptr, Endpoint::GET_DEVICE_TYPES, kProbeColumns);
        QSignalSpy lists(&worker, &ProbeListWorker::ListReady);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        worker.SendRequest();

        QTRY_COMPARE(lists.count(), 1);
        QCOMPARE(lists.at(0).at(0).toBool(), true);
        const ResultTable table = qvariant_cast<ResultTable>(lists.at(0).at(1));
        QVERIFY(table);
        QCOMPARE(*table, (Rows{kKeyRow, {"4", "Meter", "False"}}));
        QCOMPARE(errors.count(), 0);
    }

    // Rule B: the conversion belongs to the column, never to the JSON type at hand.
    void listConversions_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("all kinds") << Success(R"([{"ID":7,"Name":"North","Active":true}])") << true
                                   << Rows{kKeyRow, {"7", "North", "True"}};
        QTest::newRow("missing members") << Success("[{}]") << true << Rows{kKeyRow, {"0", "", "False"}};
        QTest::newRow("null members") << Success(R"([{"ID":null,"Name":null,"Active":null}])") << true
                                      << Rows{kKeyRow, {"0", "", "False"}};
        QTest::newRow("string digits in integer column")
            << Success(R"([{"ID":"42","Name":"a","Active":false}])") << true
            << Rows{kKeyRow, {"0", "a", "False"}};
        QTest::newRow("number in text column")
            << Success(R"([{"ID":1,"Name":5,"Active":true}])") << true << Rows{kKeyRow, {"1", "", "True"}};
        QTest::newRow("non-whole number")
            << Success(R"([{"ID":2.5}])") << true << Rows{kKeyRow, {"0", "", "False"}};
        QTest::newRow("negative") << Success(R"([{"ID":-12}])") << true
                                  << Rows{kKeyRow, {"-12", "", "False"}};
        // 3000000000 does not fit in 32 bits but is still written out in full, while 1e300 falls
        // to "0".
        QTest::newRow("beyond 32 bits")
            << Success(R"([{"ID":3000000000}])") << true << Rows{kKeyRow, {"3000000000", "", "False"}};
        QTest::newRow("huge number") << Success(R"([{"ID":1e300}])") << true
                                     << Rows{kKeyRow, {"0", "", "False"}};
        QTest::newRow("flag false") << Success(R"([{"Active":false}])") << true
                                    << Rows{kKeyRow, {"0", "", "False"}};
        QTest::newRow("flag as 1") << Success(R"([{"Active":1}])") << true
                                   << Rows{kKeyRow, {"0", "", "False"}};
        QTest::newRow("flag as text")
            << Success(R"([{"Active":"true"}])") << true << Rows{kKeyRow, {"0", "", "False"}};
        QTest::newRow("text kept unchanged")
            << Success("[{\"Name\":\"  Z\\u00fcrich \\\"N\\\"  \"}]") << true
            << Rows{kKeyRow, {"0", QString::fromUtf8("  Zürich \"N\"  "), "False"}};
        // Elements that are not objects still take a row, each filled with defaults, so row count
        // matches array length.
        QTest::newRow("element not an object")
            << Success(R"([5,{"ID":1,"Name":"b","Active":true},[1],"x"])") << true
            << Rows{kKeyRow, {"0", "", "False"}, {"1", "b", "True"}, {"0", "", "False"}, {"0", "", "False"}};
        QTest::newRow("rows in array order")
            << Success(R"([{"ID":2,"Name":"b"},{"ID":1,"Name":"a","Extra":9}])") << true
            << Rows{kKeyRow, {"2", "b", "False"}, {"1", "a", "False"}};
        QTest::newRow("Info empty array") << Success("[]") << true << Rows{};
        QTest::newRow("Info object") << Success(R"({"ID":1})") << true << Rows{};
        QTest::newRow("Info null") << Success("null") << true << Rows{};
        QTest::newRow("Info missing") << Envelope("true", "\"\"", QByteArray()) << true << Rows{};
        QTest::newRow("status false")
            << Envelope("false", "\"Not allowed\"", R"([{"ID":1}])") << false << Rows{{"Not allowed"}};
        QTest::newRow("status false without message")
            << Envelope("false", QByteArray(), QByteArray()) << false << Rows{{""}};
        QTest::newRow("status false, message not text")
            << Envelope("false", "5", "[]") << false << Rows{{""}};
        QTest::newRow("status 1 is no success")
            << Envelope("1", "\"m\"", R"([{"ID":1}])") << false << Rows{{"m"}};
        QTest::newRow("status text is no success")
            << Envelope("\"true\"", "\"m\"", R"([{"ID":1}])") << false << Rows{{"m"}};
        // Without a Status member the reply counts as failed, and with no Message the row holds
        // "".
        QTest::newRow("status missing") << QByteArray(R"({"Info":[{"ID":1}]})") << false << Rows{{""}};
        const QString unreadable = QStringLiteral("Unexpected reply from the server.");
        // Text that is not JSON, and JSON whose top level is not an object, both give the fixed
        // unreadable text.
        QTest::newRow("not JSON") << QByteArray("<html>Gateway</html>") << false << Rows{{unreadable}};
        QTest::newRow("JSON array") << QByteArray("[1,2]") << false << Rows{{unreadable}};
        QTest::newRow("empty reply") << QByteArray() << false << Rows{{unreadable}};
        // Bytes that are not UTF-8 read as the reply's text reads them, whichever way they come.
        const QString replaced(QChar::ReplacementCharacter);
        // Each of the two bytes that are not UTF-8 becomes one replacement character in the Name
        // cell.
        QTest::newRow("not UTF-8 in a text") << Success("[{\"ID\":1,\"Name\":\"a\xff\xc3\"}]") << true
                                             << Rows{kKeyRow, {"1", "a" + replaced + replaced, "False"}};
        // The bad byte keeps the key from matching "Name", so that column falls back to "".
        QTest::newRow("not UTF-8 in a key")
            << Success("[{\"ID\":1,\"Na\xffme\":\"a\"}]") << true << Rows{kKeyRow, {"1", "", "False"}};
        // A leading byte order mark is skipped on both roads and the reply reads normally.
        QTest::newRow("byte order mark")
            << "\xef\xbb\xbf" + Success(R"([{"ID":3}])") << true << Rows{kKeyRow, {"3", "", "False"}};
        // The parser takes a byte that is not UTF-8 after a backslash into an escape of its own making.
        QTest::newRow("not UTF-8 after a backslash")
            << Success("[{\"ID\":1,\"Name\":\"\\\xff\"}]") << false << Rows{{unreadable}};
    }

    // Well-formed UTF-8 is what decodes and encodes back to the same bytes.
    void textBytesAreUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");

        // Seventeen bytes put one byte past a sixteen-byte block, so later rows place a bad byte
        // or a multi-byte sequence at or across that boundary.
        const QByteArray ascii(17, 'a');
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ASCII") << ascii << true;
        QTest::newRow("two bytes") << QByteArray("Z\xc3\xbcrich") << true;
        QTest::newRow("three bytes") << QByteArray("\xe2\x82\xac") << true;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << true;
        QTest::newRow("lowest two bytes") << QByteArray("\xc2\x80") << true;
        QTest::newRow("overlong two bytes") << QByteArray("\xc1\xbf") << false;
        QTest::newRow("lowest three bytes") << QByteArray("\xe0\xa0\x80") << true;
        QTest::newRow("overlong three bytes") << QByteArray("\xe0\x9f\xbf") << false;
        QTest::newRow("last before surrogates") << QByteArray("\xed\x9f\xbf") << true;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
        // A noncharacter is still well formed, and QString round-trips it unchanged.
        QTest::newRow("noncharacter") << QByteArray("\xef\xbf\xbe") << true;
        QTest::newRow("overlong four bytes") << QByteArray("\xf0\x8f\xbf\xbf") << false;
        QTest::newRow("lowest four bytes") << QByteArray("\xf0\x90\x80\x80") << true;
        QTest::newRow("highest code point") << QByteArray("\xf4\x8f\xbf\xbf") << true;
        QTest::newRow("above the highest") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("lead byte never used") << QByteArray("\xf5\x80\x80\x80") << false;
        QTest::newRow("stray continuation") << QByteArray("a\x80") << false;
        QTest::newRow("cut off at the end") << QByteArray("\xe2\x82") << false;
        QTest::newRow("ASCII inside a sequence") << QByteArray("\xe2\x82"
                                                               "a")
                                                 << false;
        QTest::newRow("after sixteen ASCII bytes") << ascii + "\xff" << false;
        QTest::newRow("sequence across sixteen bytes") << ascii.left(15) + "\xe2\x82\xac" + ascii << true;
        QTest::newRow("byte 16 of 17") << ascii.left(15) + "\xff" + "a" << false;
    }

    // The second check ties IsUtf8 to the definition above: bytes that survive a QString round
    // trip unchanged.
    void textBytesAreUtf8()
    {
        QFETCH(QByteArray, bytes);
        QTEST(TextBytes::IsUtf8(bytes), "utf8");
        QCOMPARE(QString::fromUtf8(bytes).toUtf8() == bytes, TextBytes::IsUtf8(bytes));
    }

    // Both roads into a list worker: the body as the transport hands it over, and the reply text.
    void listConversions()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);

        ProbeListWorker worker(nullptr, Endpoint::GET_DEVICE_TYPES, kProbeColumns);
        QSignalSpy lists(&worker, &ProbeListWorker::ListReady);
        worker.ProcessReplyBody(reply);
        worker.ProcessReply(QString::fromUtf8(reply));

        QCOMPARE(lists.count(), 2);
        for (const QList<QVariant>& list : lists) {
            QCOMPARE(list.at(0).toBool(), status);
            const ResultTable table = qvariant_cast<ResultTable>(list.at(1));
            QVERIFY(table);
            QCOMPARE(*table, rows);
        }
    }

    // Tables are compared as handles; different handles show a later reply cannot overwrite a
    // table already handed out. The first has two rows: the header plus one data row.
    void eachReplyGetsItsOwnTable()
    {
        ProbeListWorker worker(nullptr, Endpoint::GET_DEVICE_TYPES, kProbeColumns);
        QSignalSpy lists(&worker, &ProbeListWorker::ListReady);
        worker.ProcessReply(QString::fromUtf8(Success(R"([{"ID":1}])")));
        worker.ProcessReply(QString::fromUtf8(Success("[]")));
        QCOMPARE(lists.count(), 2);
        const ResultTable first = qvariant_cast<ResultTable>(lists.at(0).at(1));
        const ResultTable second = qvariant_cast<ResultTable>(lists.at(1).at(1));
        QVERIFY(first != second);
        QCOMPARE(first->size(), 2);
        QVERIFY(second->isEmpty());
    }

    // Rule C, with the unlisted code answered rather than left without a result.
    void resultCodes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        const QString success = QStringLiteral("Probe created successfully.");
        QTest::newRow("code 0") << Success(R"({"Status":0})") << true << success;
        QTest::newRow("Info missing") << Envelope("true", "\"\"", QByteArray()) << true << success;
        QTest::newRow("Info without code") << Success("{}") << true << success;
        QTest::newRow("Info null") << Success("null") << true << success;
        QTest::newRow("code null") << Success(R"({"Status":null})") << true << success;
        QTest::newRow("code 0 as a whole float") << Success(R"({"Status":0.0})") << true << success;
        // A code that is there but not a whole number is no success.
        const QString unexpected = QStringLiteral("Unexpected reply from the server.");
        QTest::newRow("code as text") << Success(R"({"Status":"3"})") << false << unexpected;
        QTest::newRow("code 0 as text") << Success(R"({"Status":"0"})") << false << unexpected;
        QTest::newRow("code not whole") << Success(R"({"Status":1.5})") << false << unexpected;
        QTest::newRow("code as object") << Success(R"({"Status":{"Code":0}})") << false << unexpected;
        QTest::newRow("code as array") << Success(R"({"Status":[0]})") << false << unexpected;
        QTest::newRow("code as flag") << Success(R"({"Status":true})") << false << unexpected;
        // Info must be an object or absent; a number, a text or an array is an unexpected reply.
        QTest::newRow("Info a number") << Success("0") << false << unexpected;
        QTest::newRow("Info a text") << Success(R"("done")") << false << unexpected;
        QTest::newRow("Info an array") << Success("[3]") << false << unexpected;
        QTest::newRow("mistyped code ignores message")
            << Envelope("true", "\"All good\"", R"({"Status":"1"})") << false << unexpected;
        QTest::newRow("listed code 1") << Success(R"({"Status":1})") << false << "The probe name is in use.";
        QTest::newRow("listed code 2")
            << Success(R"({"Status":2})") << false << "The probe parent does not exist.";
        QTest::newRow("unlisted code")
            << Success(R"({"Status":99})") << false << "Unexpected result code 99.";
        QTest::newRow("negative code")
            << Success(R"({"Status":-3})") << false << "Unexpected result code -3.";
        QTest::newRow("code beyond int")
            << Success(R"({"Status":3000000000})") << false << "Unexpected result code 3000000000.";
        QTest::newRow("code far beyond int")
            << Success(R"({"Status":1e300})") << false << "Unexpected result code 1e+300.";
        QTest::newRow("unlisted code with message")
            << Envelope("true", "\"Quota reached\"", R"({"Status":99})") << false << "Quota reached";
        QTest::newRow("listed code ignores message")
            << Envelope("true", "\"Other words\"", R"({"Status":1})") << false << "The probe name is in use.";
        QTest::newRow("envelope false")
            << Envelope("false", "\"Denied\"", R"({"Status":0})") << false << "Denied";
        QTest::newRow("envelope false, no message")
            << Envelope("false", QByteArray(), QByteArray()) << false << "";
        QTest::newRow("not JSON") << QByteArray("Service down") << false << unexpected;
    }

    // Every reply, good or bad, must produce exactly one ChangeDone carrying the status and the
    // message.
    void resultCodes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);

        OwnCodeChangeWorker worker(Endpoint::CREATE_DEVICE);
        QSignalSpy results(&worker, &ProbeChangeWorker::ChangeDone);
        worker.ProcessReply(QString::fromUtf8(reply));

        QCOMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).toBool(), status);
        QCOMPARE(results.at(0).at(1).toString(), message);
    }

    // Code 7 is claimed by the override, so OwnCode fires once and ChangeDone not at all.
    void resultCodeWithItsOwnSignal()
    {
        OwnCodeChangeWorker worker(Endpoint::DELETE_USER);
        QSignalSpy results(&worker, &ProbeChangeWorker::ChangeDone);
        QSignalSpy own(&worker, &OwnCodeChangeWorker::OwnCode);
        worker.ProcessReply(QString::fromUtf8(Success(R"({"Status":7})")));
        QCOMPARE(own.count(), 1);
        QCOMPARE(results.count(), 0);
    }

    // Rule E: one row with a text per item that the server did not change.
    void enableDisableResults_data()
    {
        QTest::addColumn<bool>("inspectItems");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("envelope false")
            << true << Envelope("false", "\"Locked\"", "[]") << false << Rows{{"Locked"}};
        QTest::newRow("all changed") << true << Success(R"([{"ProbeID":"4","Status":true}])") << true
                                     << Rows{QVector<QString>()};
        QTest::newRow("some unchanged")
            << true
            << Success(R"([{"ProbeID":"4","Status":true},{"ProbeID":"5","Status":false},)"
                       R"({"ProbeID":"6"},{"ProbeID":7,"Status":false},"odd"])")
            << true
            << Rows{{"Probe 5 was not changed.", "Probe 6 was not changed.", "Probe 7 was not changed.",
                     "Probe  was not changed."}};
        QTest::newRow("empty array") << true << Success("[]") << true << Rows{QVector<QString>()};
        QTest::newRow("Info not an array") << true << Success(R"({"ProbeID":"5"})") << true << Rows{};
        QTest::newRow("items not inspected")
            << false << Success(R"([{"ProbeID":"5","Status":false}])") << true << Rows{};
        QTest::newRow("items not inspected, envelope false")
            << false << Envelope("false", "\"Locked\"", "[]") << false << Rows{{"Locked"}};
    }

    // Every reply must produce exactly one EnableDisableDone, and its table is compared row for
    // row.
    void enableDisableResults()
    {
        QFETCH(bool, inspectItems);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);

        ProbeEnableDisableWorker worker(inspectItems);
        QSignalSpy done(&worker, &ManagementAPIWorker::EnableDisableDone);
        worker.ProcessReply(QString::fromUtf8(reply));

        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toBool(), status);
        QCOMPARE(*qvariant_cast<ResultTable>(done.at(0).at(1)), rows);
    }

    // Keys come out sorted by code point, so the capitalised keys precede "beta" and "zeta".
    // Reason and UserEmail are added by the audited base beside Fields. The body is indented four
    // spaces, with one closing newline and non-ASCII written as raw UTF-8.
    void requestObjectBody()
    {
        ProbeRequestObject object;
        object.SetUserEmail(QStringLiteral("ann@example.com"));
        object.SetReason(QStringLiteral("Tidy up"));

        const QByteArray expected = "{\n"
                                    "    \"Alpha\": [\n"
                                    "        1,\n"
                                    "        2\n"
                                    "    ],\n"
                                    "    \"Name\": \"Z\xc3\xbcrich \\\"Nord\\\"\",\n"
                                    "    \"Ratio\": 2.5,\n"
                                    "    \"Reason\": \"Tidy up\",\n"
                                    "    \"UserEmail\": \"ann@example.com\",\n"
                                    "    \"beta\": true,\n"
                                    "    \"zeta\": 1\n"
                                    "}\n";
        QCOMPARE(object.ToJson().toUtf8(), expected);
    }

    // With nothing set, UserEmail takes its default and Reason is still written as an empty string
    // rather than left out.
    void requestObjectDefaults()
    {
        ProbeRequestObject object;
        const QJsonObject body = QJsonDocument::fromJson(object.ToJson().toUtf8()).object();
        QCOMPARE(body.value("UserEmail").toString(), QStringLiteral("placeholder@kelvra.invalid"));
        QVERIFY(body.value("Reason").isString());
        QCOMPARE(body.value("Reason").toString(), QString());
    }

    // The body sent is the one set before SendRequest; the later SetRequestData must not reach the
    // request already in flight. The recorded request also pins the method and the two headers.
    void postWorkerSendsBodyAsSet()
    {
        server.setResponse(QStringLiteral("/CreateDevice"), FakeResponse::resultCode(0));
        ProbeRequestObject object;
        object.SetReason(QStringLiteral("First"));
        const QString firstBody = object.ToJson();

        OwnCodeChangeWorker worker(Endpoint::CREATE_DEVICE);
        QSignalSpy results(&worker, &ProbeChangeWorker::ChangeDone);
        worker.SetRequestData(firstBody);
        worker.SendRequest();
        // A later body is for the next request, not for the one already sent.
        worker.SetRequestData(QStringLiteral("{}"));
        QTRY_COMPARE(results.count(), 1);

        const RecordedRequest seen = server.requests(QStringLiteral("/CreateDevice")).value(0);
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.body, firstBody.toUtf8());
        QCOMPARE(seen.header("ApiKey"), QByteArray("test-api-key"));
        QCOMPARE(seen.header("Content-Type"), QByteArray("text/plain"));
    }

    // A GET worker sends no body, even when request data has been set.
    void getWorkerSendsNoBody()
    {
        server.setResponse(QStringLiteral("/GetDeviceTypes"),
                           FakeResponse::envelope(true, QString(), QJsonArray()));
        ProbeListWorker worker(nullptr, Endpoint::GET_DEVICE_TYPES, kProbeColumns);
        QSignalSpy lists(&worker, &ProbeListWorker::ListReady);
        worker.SetRequestData(QStringLiteral("{\n    \"ID\": 1\n}\n"));
        worker.SendRequest();
        QTRY_COMPARE(lists.count(), 1);

        const RecordedRequest seen = server.requests(QStringLiteral("/GetDeviceTypes")).value(0);
        QCOMPARE(seen.method, QByteArray("GET"));
        QVERIFY(seen.body.isEmpty());
    }
};

// QTEST_MAIN builds the application object and runs each private slot; the moc include is needed
// because Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestManagementAPIWorker)
#include "tst_managementapiworker.moc"
