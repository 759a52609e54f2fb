#pragma once

#include "api/HttpRequest.h"

#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;
class QTimer;

// The only class that speaks HTTP. Each finished reply becomes exactly one signal chosen by its status.
class HttpWorker : public QObject
{
    Q_OBJECT

public:
    explicit HttpWorker(QObject* parent = nullptr);
    ~HttpWorker() override;

    // Wait cursors this worker has shown and not yet taken away.
    int PendingCursors() const { return pendingCursors; }

signals:
    void HttpReply(QString reply);
    void HttpTimeout();
    void HttpNotFound();
    void HttpUnauthenticated(QString error);
    void HttpBadRequest(QString error);
    void HttpInternalServerError(QString error);
    void HttpServiceUnavailable();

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
    QNetworkRequest BuildRequest(const QString& location, const QString& apikeyid, const QString& apikey,
                                 const QString& jwtid, const QString& jwt) const;
    void StartTimer(int timeout);
    void PushCursor();
    void PopCursor();

    QNetworkAccessManager manager;
    QTimer* responseTimer;
    int pendingCursors = 0;
};
