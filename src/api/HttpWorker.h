#pragma once

#include "api/HttpRequest.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>

#include <deque>
#include <memory>

class QTimer;
class ReplyBody;

// The only class that speaks HTTP. Each request ends in exactly one outcome: the one its status selects,
// a time-out, or a transport failure. A 200 reply is the one outcome with two signals, HttpReplyBody and
// HttpReply: the same body as bytes and as text, the text made only for a receiver that takes it. Every
// request is timed by itself, from when it is handed to the network; after its time-out it is aborted and
// whatever comes later is dropped. Requests beyond what the network sends at once wait here, untimed, and a
// request that ends without having been handed over is never sent. A request that times out when, since it
// was handed over, no reply has brought its whole headers or a byte of its body finds the server silent: the
// requests still waiting time out with it. Otherwise the server is only slow with that one, and they go out
// as before.
//
// Every outcome is signalled from the event loop, never from inside the network stack, so a receiver of
// any signal may destroy the worker, directly or by deleteLater from a loop of its own (a message box).
class HttpWorker : public QObject
{
    Q_OBJECT

public:
    explicit HttpWorker(QObject* parent = nullptr);
    ~HttpWorker() override;

    // Wait cursors this worker has shown and not yet taken away: one per outstanding request.
    int PendingCursors() const { return pendingCursors; }
    // Requests made whose outcome has not been signalled yet and that were not dropped, waiting ones
    // included.
    int PendingRequests() const { return pending.size() + int(waiting.size()) + unreported; }

    // The largest reply body accepted, counted on the decoded bytes; larger replies are aborted.
    void SetMaxReplyBytes(qint64 bytes) { maxReplyBytes = bytes; }
    qint64 MaxReplyBytes() const { return maxReplyBytes; }

    // Forgets every outstanding request: each is aborted or, still waiting, never sent, and no signal ever
    // comes for it.
    void DropAll();

    // The failure text of a request that ended with a transport error (no usable HTTP answer).
    static QString TransportErrorText(QNetworkReply::NetworkError error, bool hadStatus);
    static bool IsTransportError(QNetworkReply::NetworkError error);

signals:
    void HttpReply(QString reply);
    // Up to the first zero byte, as HttpReply's text is.
    void HttpReplyBody(QByteArray body);
    void HttpTimeout();
    void HttpNotFound();
    void HttpUnauthenticated(QString error);
    void HttpBadRequest(QString error);
    void HttpInternalServerError(QString error);
    void HttpServiceUnavailable();
    // The request failed below HTTP (unreachable, interrupted, TLS), or its reply was too large or
    // could not be decoded; `error` is the text to show.
    void HttpTransportError(QString error);

public slots:
    void HttpNetworkRequest(stHTTP_REQUEST request);

private slots:
    void Get(QString location, int timeout, QString apikeyid = QString(), QString apikey = QString(),
             QString jwtid = QString(), QString jwt = QString());
    void Post(QString location, int timeout, QByteArray data, QString apikeyid = QString(),
              QString apikey = QString(), QString jwtid = QString(), QString jwt = QString());
    void ReadyRead(QNetworkReply* reply);
    void ResponseTimeout();

private:
    struct Pending;
    // A request made and not yet handed to the manager.
    struct Waiting
    {
        QNetworkRequest request;
        bool post = false;
        QByteArray data;
        int timeout = 0;
    };

    QNetworkRequest BuildRequest(const QString& location, const QString& apikeyid, const QString& apikey,
                                 const QString& jwtid, const QString& jwt) const;
    void Enqueue(Waiting request);
    // Hands waiting requests to the manager, oldest first, while it has room to send them at once.
    void SendWaiting();
    QNetworkReply* Send(Waiting& request);
    void Track(QNetworkReply* reply, int timeout);
    void TakeData(QNetworkReply* reply);

    // How a finished request ended: a failure below HTTP, with the text to show, or the status and body.
    struct Outcome
    {
        QString failure;
        int status = 0;
        QByteArray body;
    };
    Outcome ReadOutcome(QNetworkReply* reply, Pending& state) const;
    // Qt still reads a reply after the manager has reported it finished, and a receiver may destroy this
    // worker with the manager that owns it: the outcome is signalled once that report is over. Dropping every
    // request before then drops the outcome too. The caller has counted it in `unreported` already, before
    // the request left `pending`.
    void ReportLater(Outcome outcome);
    // Called right before an owed outcome is signalled: the request is no longer outstanding.
    void Settle();
    void Report(const Outcome& outcome);
    void EmitReply(const QByteArray& body);
    // Takes every waiting request out of the queue without sending it; returns how many there were.
    int TakeWaiting();
    // Aborts a request and forgets it; its outcome, if any, is the caller's to give.
    void Abort(QNetworkReply* reply);
    void Forget(QNetworkReply* reply);
    void PushCursor();
    void PopCursor();

    QNetworkAccessManager manager;
    QHash<QNetworkReply*, std::shared_ptr<Pending>> pending;
    std::deque<Waiting> waiting;
    // Requests that have ended and whose outcome is still to be signalled; each keeps its cursor till then.
    int unreported = 0;
    // Counts the times a reply brought its whole headers (Qt reports them only once they are complete) or
    // bytes of its body: a time-out finds the server silent only when this has not moved since its request
    // was handed over.
    quint64 serverAnswers = 0;
    qint64 maxReplyBytes;
    int pendingCursors = 0;
    // Counts the calls of DropAll: a failure found before one of them is not reported after it.
    quint64 dropRound = 0;
};
