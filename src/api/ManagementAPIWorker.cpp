/*
 * Connects the owned HttpWorker's outcomes to this worker. A 200 body goes to ProcessReplyBody,
 * which by default decodes it and calls ProcessReply; every other outcome becomes one WorkerError
 * text. SendTo builds the request from the endpoint table and the stored requestData.
 * ParseEnvelope fills Status, Info and Message, which the envelope helpers then read.
 */
#include "api/ManagementAPIWorker.h"

#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/JsonRead.h"
#include "api/RequestObject.h"
#include "api/TextBytes.h"

#include <QJsonDocument>

ManagementAPIWorker::ManagementAPIWorker(QObject* parent) : QObject(parent), httpWorker(new HttpWorker(this))
{
    // Only HttpReplyBody is connected and HttpReply is not, so the text form is never made here
    // and each worker decides whether to take the bytes or the text.
    connect(httpWorker, &HttpWorker::HttpReplyBody, this,
            [this](const QByteArray& body) { ProcessReplyBody(body); });
    connect(httpWorker, &HttpWorker::HttpTimeout, this,
            [this] { emit WorkerError(tr("The request has timed out.")); });
    connect(httpWorker, &HttpWorker::HttpUnauthenticated, this,
            [this](const QString&) { emit WorkerError(tr("The request is unathenticated.")); });
    connect(httpWorker, &HttpWorker::HttpNotFound, this,
            [this] { emit WorkerError(tr("The request returned not found.")); });
    connect(httpWorker, &HttpWorker::HttpBadRequest, this,
            [this](const QString& error) { emit WorkerError(error.isEmpty() ? tr("Bad request.") : error); });
    connect(httpWorker, &HttpWorker::HttpInternalServerError, this,
            [this](const QString&) { emit WorkerError(tr("Internal server error.")); });
    connect(httpWorker, &HttpWorker::HttpServiceUnavailable, this,
            [this] { emit WorkerError(tr("The service is not available.")); });
    connect(httpWorker, &HttpWorker::HttpTransportError, this, &ManagementAPIWorker::WorkerError);
}

void ManagementAPIWorker::SetRequestData(const QString& json)
{
    requestData = json.toUtf8();
}

// The base sends nothing; each worker overrides this to choose its endpoint.
void ManagementAPIWorker::SendRequest() {}

void ManagementAPIWorker::Send(const RequestObject& body)
{
    // The body is stored first because SendTo reads requestData when it builds a POST.
    SetRequestData(body.ToJson());
    SendRequest();
}

void ManagementAPIWorker::ProcessReply(QString reply)
{
    ParseEnvelope(reply.toUtf8());
}

void ManagementAPIWorker::ProcessReplyBody(const QByteArray& body)
{
    ProcessReply(QString::fromUtf8(body));
}

void ManagementAPIWorker::ParseEnvelope(const QByteArray& json)
{
    // Too deep, cut off or not JSON at all: the parser gives no document, and the envelope reads as failed.
    // Bytes that are not UTF-8 read as the reply's text reads them, with replacement characters: the
    // parser would refuse some of them and take others into an escape.
    const QJsonDocument document =
        QJsonDocument::fromJson(TextBytes::IsUtf8(json) ? json : QString::fromUtf8(json).toUtf8());
    // For a reply that is not an object, every field reads as undefined, so EnvelopeSucceeded is
    // false and EnvelopeMessage gives its fixed text.
    replyReadable = document.isObject();
    const QJsonObject envelope = document.object();
    Status = envelope.value(QLatin1String("Status"));
    Info = envelope.value(QLatin1String("Info"));
    Message = envelope.value(QLatin1String("Message"));
}

void ManagementAPIWorker::SendTo(Endpoint endpoint, const QString& jwt)
{
    const bool isGet = Endpoints::Method(endpoint) == HTTP_GET;
    const bool withToken = Endpoints::CarriesJwt(endpoint);

    stHTTP_REQUEST request;
    request.location = Endpoints::Url(endpoint);
    request.type = isGet ? HTTP_GET : HTTP_POST;
    request.timeout = 30000;
    // A GET never carries a body, even when one was set earlier.
    request.data = isGet ? QByteArray() : requestData;
    request.apikeyid = API_KEY_ID;
    request.apikey = API_KEY;
    // Only endpoints that the table marks get the token; others leave both token fields empty,
    // even when a jwt is passed.
    if (withToken) {
        request.jwtid = API_JWT_ID;
        request.jwt = jwt;
    }
    httpWorker->HttpNetworkRequest(request);
}

QString ManagementAPIWorker::EnvelopeMessage() const
{
    if (!replyReadable)
        return tr("Unexpected reply from the server.");
    return JsonRead::Text(Message);
}

QJsonObject ManagementAPIWorker::InfoObject() const
{
    return JsonRead::Object(Info);
}
