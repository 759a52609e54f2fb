#pragma once

#include "api/Endpoints.h"
#include "api/ResultTable.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

class HttpWorker;
class RequestObject;

// Base of every API worker: owns the HttpWorker, keeps the request body, parses the reply envelope
// ({"Status", "Message", "Info"}) and turns transport and HTTP failures into WorkerError texts.
class ManagementAPIWorker : public QObject
{
    Q_OBJECT

public:
    explicit ManagementAPIWorker(QObject* parent = nullptr);

    void SetRequestData(const QString& json);
    virtual void SendRequest();
    // Takes the body from a request object and sends it.
    void Send(const RequestObject& body);
    // Parses the envelope; every worker calls this first.
    virtual void ProcessReply(QString reply);
    // The reply body as it came, in UTF-8. Workers read it as text (ProcessReply); the list workers take
    // the bytes as they are, since a list can be tens of megabytes and its text would be made only to be
    // encoded back for the parser.
    virtual void ProcessReplyBody(const QByteArray& body);

    HttpWorker* Http() const { return httpWorker; }

signals:
    void WorkerError(QString error);
    void EnableDisableDone(bool status, ResultTable data);

protected:
    // Parses the envelope from the reply's UTF-8 bytes.
    void ParseEnvelope(const QByteArray& json);
    // Sends to an endpoint of the table with its method; the token goes only where the table says so.
    void SendTo(Endpoint endpoint, const QString& jwt = QString());

    bool EnvelopeSucceeded() const { return Status.isBool() && Status.toBool(); }
    // The server's message; for a reply that is not a JSON object, a text that says so, since such a
    // reply has no message of its own and a failure must never reach the user without words.
    QString EnvelopeMessage() const;
    QJsonObject InfoObject() const;

    HttpWorker* httpWorker;
    QJsonValue Status;
    QJsonValue Message;
    QJsonValue Info;
    QByteArray requestData;

private:
    bool replyReadable = true;
};
