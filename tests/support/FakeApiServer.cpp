/*
 * Runs a local HTTP/1.1 server that test code points its API client at. Each connection is
 * buffered until one complete request has arrived, and that request is recorded and announced
 * through requestReceived. The reply comes from, in order of priority, the handler, the per-path
 * one-shot queue, the standing per-path response, or the fallback. A FakeResponse can delay, hold,
 * drip, cut or drop its reply, and a held reply waits in m_held until released. Every reply ends
 * with a close, so each connection serves a single request.
 */
#include "FakeApiServer.h"

#include "api/Endpoints.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <limits>
#include <memory>

#include <zlib.h>

namespace {

// Paths are stored and matched without this prefix, so "/api/items" and "/items" name the same
// key.
const QByteArray kApiPrefix = "/api";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // Statuses not listed still get a syntactically valid status line, with this generic phrase.
    default:
        return "Status";
    }
}

} // namespace

// The match ignores case and returns the first one. A missing header and an empty one both give an
// empty array; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A body that is not a JSON object, including invalid JSON, gives an empty object.
QJsonObject RecordedRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

// Drops the query and then the "/api" prefix. For example, "/api/items?id=3" gives "/items", and
// "/api" alone gives "/". "/apiary" keeps its name because only "/api/" is stripped, and paths
// outside the prefix stay as they are.
QString RecordedRequest::apiPath() const
{
    QByteArray p = path;
    const int query = p.indexOf('?');
    if (query >= 0)
        p.truncate(query);
    if (p == kApiPrefix)
        return QStringLiteral("/");
    if (p.startsWith(kApiPrefix + '/'))
        p.remove(0, kApiPrefix.size());
    return QString::fromUtf8(p);
}

FakeResponse FakeResponse::json(const QJsonValue& value, int status)
{
    // QJsonDocument holds only objects and arrays: render any value inside an array and unwrap it.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    FakeResponse r;
    r.status = status;
    // The one-element array renders as "[value]", and cutting the first and last byte leaves the
    // value itself: 5 becomes "[5]" and then "5".
    r.body = wrapped.mid(1, wrapped.size() - 2);
    return r;
}

FakeResponse FakeResponse::envelope(bool status, const QString& message, const QJsonValue& info)
{
    return json(QJsonObject{{QStringLiteral("Status"), status},
                            {QStringLiteral("Message"), message},
                            {QStringLiteral("Info"), info}});
}

// The code sits inside Info as its own Status, while the outer Status is always true.
FakeResponse FakeResponse::resultCode(int code)
{
    return envelope(true, QString(), QJsonObject{{QStringLiteral("Status"), code}});
}

FakeResponse FakeResponse::held(FakeResponse response)
{
    response.hold = true;
    return response;
}

// Used for error bodies and for the default 404 fallback.
FakeResponse FakeResponse::raw(int status, const QByteArray& body)
{
    FakeResponse r;
    r.status = status;
    r.body = body;
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

QByteArray FakeResponse::gzipped(const QByteArray& plain)
{
    z_stream stream{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    // deflateBound gives the largest possible output for this input, so a single deflate call with
    // Z_FINISH can finish the stream in this buffer.
    QByteArray out(int(deflateBound(&stream, uLong(plain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    // Anything short of a finished stream returns an empty body.
    return result == Z_STREAM_END ? out : QByteArray();
}

FakeResponse FakeResponse::gzip(int status, const QByteArray& plain)
{
    FakeResponse r;
    r.status = status;
    r.body = gzipped(plain);
    r.contentEncoding = "gzip";
    return r;
}

FakeApiServer::FakeApiServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    // Registering the type lets RecordedRequest be carried by queued signal connections and by
    // QVariant.
    qRegisterMetaType<RecordedRequest>();
    m_fallback = FakeResponse::raw(404, QByteArray());
    connect(m_server, &QTcpServer::newConnection, this, &FakeApiServer::acceptConnections);
}

FakeApiServer::~FakeApiServer()
{
    // Sockets are children of the listening server; disconnect them first so that their signals do
    // not reach this half-destroyed object.
    for (QTcpSocket* socket : m_connections.keys())
        socket->disconnect(this);
}

bool FakeApiServer::start()
{
    return start(0);
}

// Port 0 lets the system pick a free port, which port() then reports. A server that is already
// listening keeps its port, whatever is asked.
bool FakeApiServer::start(quint16 port)
{
    if (m_server->isListening())
        return true;
    return m_server->listen(QHostAddress::LocalHost, port);
}

void FakeApiServer::stop()
{
    // Closing stops new connections. Each socket's destroyed handler then removes it from
    // m_connections once deleteLater runs.
    m_server->close();
    const auto sockets = m_connections.keys();
    for (QTcpSocket* socket : sockets) {
        socket->abort();
        socket->deleteLater();
    }
}

quint16 FakeApiServer::port() const
{
    return m_server->serverPort();
}

QString FakeApiServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(port());
}

void FakeApiServer::useForEndpoints(const QString& apiKey)
{
    Endpoints::Configure(baseUrl(), apiKey);
}

// Accepts paths with or without a leading slash and with or without the prefix: "items", "/items"
// and "/api/items" all give "/items".
QString FakeApiServer::normalisedPath(const QString& path)
{
    RecordedRequest r;
    r.path = path.startsWith(QLatin1Char('/')) ? path.toUtf8() : '/' + path.toUtf8();
    return r.apiPath();
}

void FakeApiServer::setResponse(const QString& path, const FakeResponse& response)
{
    m_standing.insert(normalisedPath(path), response);
}

// Responses queued for a path are used first-in first-out, and each one is used once.
void FakeApiServer::enqueueResponse(const QString& path, const FakeResponse& response)
{
    m_oneShot[normalisedPath(path)].append(response);
}

void FakeApiServer::setFallback(const FakeResponse& response)
{
    m_fallback = response;
}

void FakeApiServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

QList<RecordedRequest> FakeApiServer::requests() const
{
    return m_requests;
}

// Both the stored requests and the argument go through apiPath(), so query strings do not affect
// the match.
QList<RecordedRequest> FakeApiServer::requests(const QString& path) const
{
    const QString key = normalisedPath(path);
    QList<RecordedRequest> result;
    for (const auto& r : m_requests) {
        if (r.apiPath() == key)
            result.append(r);
    }
    return result;
}

int FakeApiServer::count(const QString& path) const
{
    return requests(path).size();
}

int FakeApiServer::total() const
{
    return m_requests.size();
}

bool FakeApiServer::waitForCount(const QString& path, int n, int timeoutMs)
{
    return waitUntil([&] { return count(path) >= n; }, timeoutMs);
}

bool FakeApiServer::waitForTotal(int n, int timeoutMs)
{
    return waitUntil([&] { return m_requests.size() >= n; }, timeoutMs);
}

bool FakeApiServer::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    // A condition that already holds returns without running any loop.
    if (done())
        return true;
    // An event loop that wakes on every request: polling with sleeps would stall transfers of many chunks.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &FakeApiServer::requestReceived, &loop, [&] {
        if (done())
            loop.quit();
    });
    deadline.start(timeoutMs);
    loop.exec();
    return done();
}

int FakeApiServer::heldCount() const
{
    return m_held.size();
}

bool FakeApiServer::releaseNext(const QString& path)
{
    // An empty path releases the oldest held response on any path. A held entry whose socket has
    // gone is still removed and counts as released. Clearing hold before dispatch keeps the
    // response from being held again, while its other settings still apply.
    const QString key = path.isEmpty() ? QString() : normalisedPath(path);
    for (int i = 0; i < m_held.size(); ++i) {
        if (key.isEmpty() || m_held.at(i).path == key) {
            Held held = m_held.takeAt(i);
            held.response.hold = false;
            if (held.socket)
                dispatch(held.socket, held.path, held.response);
            return true;
        }
    }
    return false;
}

void FakeApiServer::releaseAll()
{
    while (releaseNext()) {
    }
}

// Held responses in m_held stay as they are, and so do the open connections.
void FakeApiServer::clear()
{
    m_requests.clear();
    m_oneShot.clear();
    m_standing.clear();
    m_fallback = FakeResponse::raw(404, QByteArray());
    m_handler = nullptr;
}

void FakeApiServer::acceptConnections()
{
    while (m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        // A socket deletes itself on disconnect, and its destroyed handler drops its entry, so
        // readFrom() ignores events from a socket that has no entry.
        m_connections.insert(socket, Connection());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.remove(socket); });
        // Bytes may already be waiting when the connection is handed over.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void FakeApiServer::readFrom(QTcpSocket* socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    Connection& c = it.value();
    c.buffer += socket->readAll();
    // Once busy, the connection only buffers further bytes. It serves one request, whose reply
    // closes it, or it has already received a 400.
    if (c.busy)
        return;

    if (!c.headerParsed && !parseHeader(socket, c))
        return;
    if (c.buffer.size() < c.needed) {
        // The body often follows in a later readyRead; a client that waits for "100 Continue" is told to go
        // on.
        if (!c.continueSent && c.pending.header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0) {
            c.continueSent = true;
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        return;
    }
    // `needed` counts from the start of the buffer. For a header ending at byte 100 and a
    // Content-Length of 20, the body is bytes 104 to 123.
    RecordedRequest request = c.pending;
    request.body = c.buffer.mid(c.bodyStart, c.needed - c.bodyStart);
    c.buffer.remove(0, c.needed);
    c.busy = true;
    handleRequest(socket, request);
}

bool FakeApiServer::parseHeader(QTcpSocket* socket, Connection& c)
{
    const int headerEnd = c.buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;

    RecordedRequest& request = c.pending;
    // Lines are split on '\n' alone, and the trims below remove the '\r'. Header lines without a
    // name before the colon are skipped.
    const QList<QByteArray> lines = c.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        c.busy = true;
        send(socket, FakeResponse::raw(400, "Malformed request line."));
        return false;
    }
    request.method = requestLine.at(0);
    request.path = requestLine.at(1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i);
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        request.headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    }

    bool ok = true;
    const QByteArray lengthText = request.header("Content-Length");
    const qint64 length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
    // The upper bound keeps bodyStart plus the length within int, so `needed` cannot overflow. A
    // missing Content-Length means an empty body.
    if (!ok || length < 0 || length > std::numeric_limits<int>::max() - headerEnd - 4) {
        c.busy = true;
        send(socket, FakeResponse::raw(400, "Malformed Content-Length."));
        return false;
    }
    // The 4 skips the blank line "\r\n\r\n" that ends the header.
    c.bodyStart = headerEnd + 4;
    c.needed = c.bodyStart + int(length);
    c.headerParsed = true;
    return true;
}

void FakeApiServer::handleRequest(QTcpSocket* socket, const RecordedRequest& request)
{
    // The request is recorded before the signal is emitted, so the waiters that the signal wakes
    // already count it.
    m_requests.append(request);
    QPointer<QTcpSocket> guard(socket);
    emit requestReceived(request);
    // A receiver may have stopped the server.
    if (!guard)
        return;
    dispatch(socket, request.apiPath(), answerFor(request));
}

FakeResponse FakeApiServer::answerFor(const RecordedRequest& request)
{
    // A handler that is empty or returns no value falls through to the queued, standing and
    // fallback responses. Only a one-shot response is consumed.
    if (m_handler) {
        if (std::optional<FakeResponse> r = m_handler(request))
            return *r;
    }
    const QString key = request.apiPath();
    auto queued = m_oneShot.find(key);
    if (queued != m_oneShot.end() && !queued.value().isEmpty())
        return queued.value().takeFirst();
    auto standing = m_standing.constFind(key);
    if (standing != m_standing.constEnd())
        return standing.value();
    return m_fallback;
}

void FakeApiServer::dispatch(QTcpSocket* socket, const QString& path, FakeResponse response)
{
    if (response.hold) {
        m_held.append(Held{QPointer<QTcpSocket>(socket), path, response});
        return;
    }
    // A noAnswer response leaves the connection open and silent.
    if (response.noAnswer)
        return;
    if (response.delayMs > 0) {
        // The socket is the context: a connection that is gone by then gets nothing.
        QTimer::singleShot(response.delayMs, socket, [socket, response] { send(socket, response); });
        return;
    }
    send(socket, response);
}

void FakeApiServer::send(QTcpSocket* socket, const FakeResponse& response)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Aborting without writing anything lets the client see a reset connection instead of a
    // response.
    if (response.dropConnection) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    if (!response.contentEncoding.isEmpty())
        out += "Content-Encoding: " + response.contentEncoding + "\r\n";
    // With withoutLength, the client can only find the end of the body when the connection closes.
    if (!response.withoutLength)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    // Only the header is written, and the socket stays connected with no body.
    if (response.headersOnly) {
        socket->write(out);
        return;
    }
    if (response.dripBytes > 0) {
        socket->write(out);
        // Owned by the socket: a connection that is gone takes its timer with it.
        auto* drip = new QTimer(socket);
        // The count lives in a shared pointer so that every timeout of the lambda sees the same
        // value. A 10-byte body with dripBytes 4 goes out as 4, 4 and 2 bytes, then the socket
        // closes.
        auto sent = std::make_shared<int>(0);
        connect(drip, &QTimer::timeout, socket, [socket, drip, sent, response] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                drip->stop();
                return;
            }
            socket->write(response.body.mid(*sent, response.dripBytes));
            *sent += response.dripBytes;
            if (*sent >= response.body.size()) {
                drip->stop();
                socket->disconnectFromHost();
            }
        });
        drip->start(response.dripEveryMs);
        return;
    }
    // The Content-Length above counts the full body even when cutAfter sends less of it.
    out += response.cutAfter >= 0 ? response.body.left(response.cutAfter) : response.body;
    socket->write(out);
    // Closing after every answer avoids the client's keep-alive stalls; the close waits for the write.
    socket->disconnectFromHost();
}
