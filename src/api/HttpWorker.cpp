#include "api/HttpWorker.h"

#include "api/AppSettings.h"
#include "api/ReplyBody.h"
#include "api/TextBytes.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIODevice>
#include <QMetaMethod>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Bodies are text; anything after a zero byte is not part of it.
QString BodyText(const QByteArray& bytes)
{
    return QString::fromUtf8(TextBytes::UpToZero(bytes));
}

// A header line ends at CR or LF; a name or value holding a control character would start another one.
bool IsSafeHeaderText(const QByteArray& text)
{
    return std::none_of(text.cbegin(), text.cend(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The body of a POST, readable once. When a connection closes before the answer starts, Qt sends the
// request again by itself; with a body that cannot be rewound it reports ContentReSendError instead, so
// a create, an edit, a delete or a login reaches the server at most once.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return bytes.size() - offset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 left = bytes.size() - offset;
        if (left <= 0)
            return -1;
        const qint64 count = std::min(left, maxSize);
        std::memcpy(data, bytes.constData() + offset, size_t(count));
        offset += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes;
    qint64 offset = 0;
};

// A body sent without a length and not in chunks ends where the server closes the connection, as HTTP/1.0
// bodies do: once its headers have come, that close is the end of the reply, not a failure. Qt does not
// always take it so: at that close it may decide to send the request again after it has handed over the
// whole answer, and then reports the close, or, for a POST, whose body can be read only once, the second
// send it could not make.
bool EndedByClose(const QNetworkReply* reply, bool hadStatus)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (!hadStatus ||
        (error != QNetworkReply::RemoteHostClosedError && error != QNetworkReply::ContentReSendError))
        return false;
    return !reply->header(QNetworkRequest::ContentLengthHeader).isValid() &&
           !reply->rawHeader(QByteArrayLiteral("Transfer-Encoding")).toLower().contains("chunked");
}

// Qt's manager sends at most six requests to one server at a time and holds the rest in its own queue, where
// their time would already run. A worker speaks to one server, so it hands over no more than that many and
// keeps the rest itself. A request that ends makes room for the next before it is handed over: an abort
// reaches Qt's network thread before any later request does, and frees its connection there; a reply has
// left its connection by the time the manager reports it finished.
constexpr int kRequestsAtOnce = 6;

QString TooLargeText()
{
    return HttpWorker::tr("The reply from the server is too large.");
}

QString UndecodableText()
{
    return HttpWorker::tr("Unexpected reply from the server.");
}

} // namespace

struct HttpWorker::Pending
{
    explicit Pending(qint64 limit) : body(limit) {}

    QTimer* timer = nullptr;
    ReplyBody body;
    bool encodingRead = false;
    // What HttpWorker::serverAnswers stood at when the request was handed over.
    quint64 answersAtHandOver = 0;
};

HttpWorker::HttpWorker(QObject* parent) : QObject(parent)
{
    // Read once: the settings do not change while the program runs.
    static const qint64 configuredLimit = AppSettings::MaxReplyBytes();
    maxReplyBytes = configuredLimit;
    connect(&manager, &QNetworkAccessManager::finished, this, &HttpWorker::ReadyRead);
}

HttpWorker::~HttpWorker()
{
    // Outstanding requests end here without a word, and only our cursors go with them.
    manager.disconnect(this);
    DropAll();
}

void HttpWorker::HttpNetworkRequest(stHTTP_REQUEST request)
{
    if (request.type == HTTP_GET)
        Get(request.location, request.timeout, request.apikeyid, request.apikey, request.jwtid, request.jwt);
    else if (request.type == HTTP_POST)
        Post(request.location, request.timeout, request.data, request.apikeyid, request.apikey, request.jwtid,
             request.jwt);
}

QNetworkRequest HttpWorker::BuildRequest(const QString& location, const QString& apikeyid,
                                         const QString& apikey, const QString& jwtid,
                                         const QString& jwt) const
{
    QNetworkRequest request{QUrl(location)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    const auto setHeader = [&request](const QString& name, const QString& value) {
        const QByteArray nameBytes = name.toUtf8();
        const QByteArray valueBytes = value.toUtf8();
        if (!nameBytes.isEmpty() && !valueBytes.isEmpty() && IsSafeHeaderText(nameBytes) &&
            IsSafeHeaderText(valueBytes))
            request.setRawHeader(nameBytes, valueBytes);
    };
    setHeader(apikeyid, apikey);
    setHeader(jwtid, jwt);
    // Asked for by name, compressed replies reach us as sent and are inflated under the reply limit.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("gzip, deflate"));
    return request;
}

void HttpWorker::Get(QString location, int timeout, QString apikeyid, QString apikey, QString jwtid,
                     QString jwt)
{
    Enqueue({BuildRequest(location, apikeyid, apikey, jwtid, jwt), false, QByteArray(), timeout});
}

void HttpWorker::Post(QString location, int timeout, QByteArray data, QString apikeyid, QString apikey,
                      QString jwtid, QString jwt)
{
    QNetworkRequest request = BuildRequest(location, apikeyid, apikey, jwtid, jwt);
    request.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    Enqueue({request, true, data, timeout});
}

void HttpWorker::Enqueue(Waiting request)
{
    waiting.push_back(std::move(request));
    PushCursor();
    SendWaiting();
}

void HttpWorker::SendWaiting()
{
    // A request leaves the queue once it is pending: it is counted as outstanding all the way.
    while (!waiting.empty() && pending.size() < kRequestsAtOnce) {
        Track(Send(waiting.front()), waiting.front().timeout);
        waiting.pop_front();
    }
}

QNetworkReply* HttpWorker::Send(Waiting& request)
{
    if (!request.post)
        return manager.get(request.request);
    auto* body = new OneShotBody(request.data, this);
    QNetworkReply* reply = manager.post(request.request, body);
    body->setParent(reply);
    return reply;
}

void HttpWorker::Track(QNetworkReply* reply, int timeout)
{
    auto state = std::make_shared<Pending>(maxReplyBytes);
    // The coarse default may fire early; a time-out must never come before its time.
    state->timer = new QTimer(this);
    state->timer->setTimerType(Qt::PreciseTimer);
    state->timer->setSingleShot(true);
    connect(state->timer, &QTimer::timeout, this, &HttpWorker::ResponseTimeout);
    state->answersAtHandOver = serverAnswers;
    pending.insert(reply, state);
    // Headers alone are an answer too: the server is there, whatever it makes of this request.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { ++serverAnswers; });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { TakeData(reply); });
    state->timer->start(timeout);
}

void HttpWorker::TakeData(QNetworkReply* reply)
{
    const auto it = pending.constFind(reply);
    if (it == pending.constEnd())
        return;
    Pending& state = *it.value();
    if (!state.encodingRead) {
        state.body.SetContentEncoding(reply->rawHeader(QByteArrayLiteral("Content-Encoding")));
        state.encodingRead = true;
    }
    const QByteArray bytes = reply->readAll();
    if (!bytes.isEmpty())
        ++serverAnswers;
    if (state.body.Append(bytes))
        return;

    // Stop the transfer at once; the failure is reported as any outcome is, from the event loop.
    Outcome outcome;
    outcome.failure = state.body.state() == ReplyBody::State::TooLarge ? TooLargeText() : UndecodableText();
    ++unreported;
    Abort(reply); // hands the next waiting request over, before the report as in ReadyRead
    ReportLater(std::move(outcome));
}

void HttpWorker::ReadyRead(QNetworkReply* reply)
{
    if (!pending.contains(reply))
        return; // timed out or dropped: its outcome has been given already, or is not wanted
    TakeData(reply);
    const auto it = pending.constFind(reply);
    if (it == pending.constEnd())
        return; // the last bytes made it too large; that failure is on its way
    Outcome outcome = ReadOutcome(reply, *it.value());
    ++unreported;
    Forget(reply);
    reply->deleteLater();
    SendWaiting();
    // After the hand-over: Qt starts a request from an event it posts, and one posted behind the report would
    // wait for whatever box the receiver opens there.
    ReportLater(std::move(outcome));
}

HttpWorker::Outcome HttpWorker::ReadOutcome(QNetworkReply* reply, Pending& state) const
{
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant contentLength = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool cutShort = contentLength.isValid() && state.body.EncodedSize() < contentLength.toLongLong();

    Outcome outcome;
    if (IsTransportError(error) && !EndedByClose(reply, statusAttribute.isValid()))
        outcome.failure = TransportErrorText(error, statusAttribute.isValid());
    else if (cutShort)
        outcome.failure = TransportErrorText(QNetworkReply::RemoteHostClosedError, true);
    else if (state.body.Finish() != ReplyBody::State::Complete)
        outcome.failure = UndecodableText();
    outcome.status = statusAttribute.toInt();
    outcome.body = state.body.Bytes();
    return outcome;
}

void HttpWorker::ReportLater(Outcome outcome)
{
    const quint64 round = dropRound;
    QMetaObject::invokeMethod(
        this,
        [this, outcome = std::move(outcome), round] {
            // DropAll has settled every owed outcome of an earlier round.
            if (round != dropRound)
                return;
            Settle();
            Report(outcome);
        },
        Qt::QueuedConnection);
}

void HttpWorker::Settle()
{
    --unreported;
    // Taken away before the receiver may open a box.
    PopCursor();
}

void HttpWorker::Report(const Outcome& outcome)
{
    if (!outcome.failure.isEmpty()) {
        emit HttpTransportError(outcome.failure);
        return;
    }
    switch (outcome.status) {
    case 200:
        EmitReply(outcome.body);
        break;
    case 401:
        emit HttpUnauthenticated(BodyText(outcome.body));
        break;
    case 404:
        emit HttpNotFound();
        break;
    case 500:
        emit HttpInternalServerError(BodyText(outcome.body));
        break;
    case 503:
        emit HttpServiceUnavailable();
        break;
    default:
        emit HttpBadRequest(BodyText(outcome.body));
        break;
    }
}

void HttpWorker::EmitReply(const QByteArray& body)
{
    const QByteArray text = TextBytes::UpToZero(body);
    // A receiver of the first signal may destroy this worker.
    const QPointer<HttpWorker> self(this);
    emit HttpReplyBody(text);
    // Decoding tens of megabytes into a text nobody reads would cost as much as parsing them.
    if (self && isSignalConnected(QMetaMethod::fromSignal(&HttpWorker::HttpReply)))
        emit HttpReply(QString::fromUtf8(text));
}

void HttpWorker::ResponseTimeout()
{
    QNetworkReply* expired = nullptr;
    quint64 answersAtHandOver = 0;
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        if (it.value()->timer == sender()) {
            expired = it.key();
            answersAtHandOver = it.value()->answersAtHandOver;
            break;
        }
    }
    if (!expired)
        return;
    // A server that has sent nothing of any reply for a whole limit is not answering: each waiting request
    // would go out only to wait a whole limit of its own. They end with this one, and first, so that ending
    // this one hands none of them over. A server that answered others meanwhile is only stuck on this one.
    int timedOut = 1;
    if (serverAnswers == answersAtHandOver)
        timedOut += TakeWaiting();
    unreported += timedOut;
    // The user is told once per request: a reply that comes after this is not a second outcome.
    Abort(expired);
    const QPointer<HttpWorker> self(this);
    const quint64 round = dropRound;
    for (int i = 0; i < timedOut && self && round == dropRound; ++i) {
        Settle();
        emit HttpTimeout();
    }
}

int HttpWorker::TakeWaiting()
{
    const int count = int(waiting.size());
    waiting.clear();
    return count;
}

void HttpWorker::DropAll()
{
    ++dropRound;
    const int dropped = PendingRequests();
    // First, so that no request ending below hands one of them over.
    TakeWaiting();
    unreported = 0;
    const QList<QNetworkReply*> replies = pending.keys();
    for (QNetworkReply* reply : replies)
        Abort(reply);
    for (int i = 0; i < dropped; ++i)
        PopCursor();
}

void HttpWorker::Abort(QNetworkReply* reply)
{
    Forget(reply);
    reply->disconnect(this);
    // abort() reports the reply finished at once; it is no longer pending, so that report is ignored.
    reply->abort();
    reply->deleteLater();
    SendWaiting();
}

void HttpWorker::Forget(QNetworkReply* reply)
{
    const std::shared_ptr<Pending> state = pending.take(reply);
    if (!state)
        return;
    state->timer->stop();
    state->timer->deleteLater();
}

bool HttpWorker::IsTransportError(QNetworkReply::NetworkError error)
{
    // Errors from 200 on stand for an HTTP status, which selects the signal by itself; ContentReSendError
    // and the protocol errors are the exceptions: the request could not be carried out.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
           error == QNetworkReply::ContentReSendError || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure;
}

QString HttpWorker::TransportErrorText(QNetworkReply::NetworkError error, bool hadStatus)
{
    if (error == QNetworkReply::SslHandshakeFailedError)
        return tr("The secure connection to the server failed.");
    if (!hadStatus) {
        switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::UnknownProxyError:
        case QNetworkReply::ProtocolUnknownError:
            return tr("The server could not be reached.");
        default:
            break;
        }
    }
    return tr("The connection to the server was interrupted.");
}

void HttpWorker::PushCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++pendingCursors;
}

void HttpWorker::PopCursor()
{
    if (pendingCursors <= 0)
        return;
    --pendingCursors;
    QGuiApplication::restoreOverrideCursor();
}
