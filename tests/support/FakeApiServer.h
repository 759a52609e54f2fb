#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

// One request as the loopback server received it.
struct RecordedRequest
{
    QByteArray method;                               // "GET", "POST"
    QByteArray path;                                 // full request path, e.g. "/api/GetUsers"
    QList<QPair<QByteArray, QByteArray>> headers;    // as received, case kept
    QByteArray body;                                 // exact body bytes
    QByteArray header(const QByteArray& name) const; // case-insensitive, empty if missing
    bool hasHeader(const QByteArray& name) const;    // case-insensitive
    QJsonObject json() const;                        // body parsed as an object (empty if not)
    // The path relative to "/api" without the query, e.g. "/GetUsers": the key that answers are set under.
    QString apiPath() const;
};
Q_DECLARE_METATYPE(RecordedRequest)

// How the server answers one request.
struct FakeResponse
{
    int status = 200;
    QByteArray body;
    int delayMs = 0;             // answer after a delay
    bool hold = false;           // keep until the test releases it (then delay/drop still apply)
    bool noAnswer = false;       // never answer (connection stays open)
    bool dropConnection = false; // close the connection without answering
    int cutAfter = -1;           // send the full Content-Length but only this many body bytes, then close
    bool withoutLength = false;  // send no Content-Length: the body ends where the connection closes
    bool headersOnly = false;    // send the status line and headers, then nothing (connection stays open)
    int dripBytes = 0;           // send the headers at once, then the body this many bytes at a time,
    int dripEveryMs = 50;        // one lot every this many milliseconds, and close after the last
    QByteArray contentType = "application/json";
    QByteArray contentEncoding; // sent as Content-Encoding when not empty; the body is sent as given
    static FakeResponse json(const QJsonValue& value, int status = 200); // compact JSON body
    static FakeResponse envelope(bool status, const QString& message,
                                 const QJsonValue& info); // {"Status","Message","Info"}
    static FakeResponse resultCode(int code);             // envelope(true, "", {"Status": code})
    static FakeResponse raw(int status, const QByteArray& body);
    // `response`, kept until the test releases it.
    static FakeResponse held(FakeResponse response);
    // `plain` compressed with gzip, sent with "Content-Encoding: gzip".
    static FakeResponse gzip(int status, const QByteArray& plain);
    static QByteArray gzipped(const QByteArray& plain);
};

// A loopback HTTP/1.1 server that stands in for the management API in tests. Every answer carries
// Content-Length (unless told otherwise) and "Connection: close", and the connection is closed after it.
// A QNetworkAccessManager sends at most six requests at a time to one host: while six answers are held,
// a seventh request is not sent at all. A dropped connection may make it send the request again.
class FakeApiServer : public QObject
{
    Q_OBJECT
public:
    // Consulted first for every request; returning no value falls through to the answers set below.
    using Handler = std::function<std::optional<FakeResponse>(const RecordedRequest& request)>;

    explicit FakeApiServer(QObject* parent = nullptr);
    ~FakeApiServer() override;

    bool start();             // listens on QHostAddress::LocalHost, port 0
    bool start(quint16 port); // a given port (0: any free port)
    void stop();              // stops listening and aborts every open connection
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>/api"
    // Points the client's endpoint table at this server.
    void useForEndpoints(const QString& apiKey = QStringLiteral("test-api-key"));

    // Paths below are relative to /api, e.g. "/GetUsers" ("/api/GetUsers" and "GetUsers" mean the same).
    // One-shot answers are used first, in order, then the standing one.
    void setResponse(const QString& path, const FakeResponse& response);
    void enqueueResponse(const QString& path, const FakeResponse& response);
    void setFallback(const FakeResponse& response); // for paths without answers; default: 404, empty body
    void setHandler(Handler handler);

    QList<RecordedRequest> requests() const; // in arrival order
    QList<RecordedRequest> requests(const QString& path) const;
    int count(const QString& path) const;
    int total() const;
    bool waitForCount(const QString& path, int n, int timeoutMs = 15000); // spins the event loop
    bool waitForTotal(int n, int timeoutMs = 15000);

    int heldCount() const;
    bool releaseNext(const QString& path = QString()); // oldest held answer (of that path) is sent
    void releaseAll();
    // Forgets the recorded requests and every configured answer (fallback back to 404, handler
    // removed). Answers already held stay held until released.
    void clear();

signals:
    void requestReceived(const RecordedRequest& request);

private:
    struct Connection
    {
        QByteArray buffer;
        bool busy = false;         // a request was taken; later bytes are not read
        bool continueSent = false; // "100 Continue" already sent for the pending request
        bool headerParsed = false; // `pending` holds the request line and headers
        int bodyStart = 0;         // offset of the body in `buffer`
        int needed = 0;            // bytes of header and body together
        RecordedRequest pending;
    };
    struct Held
    {
        QPointer<QTcpSocket> socket;
        QString path;
        FakeResponse response;
    };

    void acceptConnections();
    void readFrom(QTcpSocket* socket);
    bool parseHeader(QTcpSocket* socket, Connection& c);
    void handleRequest(QTcpSocket* socket, const RecordedRequest& request);
    FakeResponse answerFor(const RecordedRequest& request);
    void dispatch(QTcpSocket* socket, const QString& path, FakeResponse response);
    static void send(QTcpSocket* socket, const FakeResponse& response);
    static QString normalisedPath(const QString& path);
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);

    QTcpServer* m_server = nullptr;
    QHash<QTcpSocket*, Connection> m_connections;
    QList<RecordedRequest> m_requests;
    QHash<QString, QList<FakeResponse>> m_oneShot;
    QHash<QString, FakeResponse> m_standing;
    FakeResponse m_fallback;
    Handler m_handler;
    QList<Held> m_held;
};
