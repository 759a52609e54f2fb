#include "api/HttpWorker.h"
#include "api/TextBytes.h"

#include <QCursor>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

// Bodies are text; anything after a zero byte is not part of it.
QString BodyText(const QByteArray& bytes)
{
    return QString::fromUtf8(TextBytes::UpToZero(bytes));
}

} // namespace

HttpWorker::HttpWorker(QObject* parent) : QObject(parent), responseTimer(new QTimer(this))
{
    connect(&manager, &QNetworkAccessManager::finished, this, &HttpWorker::ReadyRead);
    connect(responseTimer, &QTimer::timeout, this, &HttpWorker::ResponseTimeout);
}

HttpWorker::~HttpWorker()
{
    // Replies still outstanding die with the manager and never report; take their cursors away here,
    // and only ours, so the rest of the program is not left with a busy cursor.
    while (pendingCursors > 0)
        PopCursor();
}

void HttpWorker::HttpNetworkRequest(stHTTP_REQUEST request)
{
    if (request.type == HTTP_GET)
        Get(request.location, request.timeout, request.apikeyid, request.apikey, request.jwtid, request.jwt);
    else if (request.type == HTTP_POST)
        Post(request.location, request.timeout, request.data, request.apikeyid, request.apikey, request.jwtid,
             request.jwt);
    else
        return;
    PushCursor();
}

QNetworkRequest HttpWorker::BuildRequest(const QString& location, const QString& apikeyid,
                                         const QString& apikey, const QString& jwtid,
                                         const QString& jwt) const
{
    QNetworkRequest request{QUrl(location)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    if (!apikeyid.isEmpty() && !apikey.isEmpty())
        request.setRawHeader(apikeyid.toUtf8(), apikey.toUtf8());
    if (!jwtid.isEmpty() && !jwt.isEmpty())
        request.setRawHeader(jwtid.toUtf8(), jwt.toUtf8());
    return request;
}

void HttpWorker::Get(QString location, int timeout, QString apikeyid, QString apikey, QString jwtid,
                     QString jwt)
{
    manager.get(BuildRequest(location, apikeyid, apikey, jwtid, jwt));
    StartTimer(timeout);
}

void HttpWorker::Post(QString location, int timeout, QByteArray data, QString apikeyid, QString apikey,
                      QString jwtid, QString jwt)
{
    manager.post(BuildRequest(location, apikeyid, apikey, jwtid, jwt), data);
    StartTimer(timeout);
}

void HttpWorker::StartTimer(int timeout)
{
    responseTimer->setSingleShot(true);
    responseTimer->start(timeout);
}

void HttpWorker::ReadyRead(QNetworkReply* reply)
{
    PopCursor();
    responseTimer->stop();

    // A receiver may destroy this worker (and with it the manager that owns the reply).
    QPointer<HttpWorker> self(this);
    QPointer<QNetworkReply> guardedReply(reply);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (status) {
    case 200:
        emit HttpReply(BodyText(reply->readAll()));
        break;
    case 401:
        emit HttpUnauthenticated(BodyText(reply->readAll()));
        break;
    case 404:
        emit HttpNotFound();
        break;
    case 500:
        emit HttpInternalServerError(BodyText(reply->readAll()));
        break;
    case 503:
        emit HttpServiceUnavailable();
        break;
    default:
        emit HttpBadRequest(BodyText(reply->readAll()));
        break;
    }

    if (self && guardedReply)
        guardedReply->deleteLater();
}

void HttpWorker::ResponseTimeout()
{
    PopCursor();
    emit HttpTimeout();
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
