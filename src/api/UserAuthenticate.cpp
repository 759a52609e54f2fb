/*
 * Runs the login exchange through an HTTP worker. Authenticate drops any outstanding request,
 * records the e-mail of this attempt and posts e-mail and password as JSON. ProcessReply checks
 * the reply, keeps the name, token and administrator flag, and signals completion. Every failure
 * the worker reports becomes a single AuthenticateError with a message. The placeholder
 * credentials are what is sent until SetCredentials is called before Authenticate.
 */
#include "api/UserAuthenticate.h"

#include "api/AppSettings.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/JsonRead.h"
#include "api/RequestObject.h"
#include "api/TextBytes.h"

#include <QJsonDocument>
#include <QJsonObject>

// The worker has no parent, so its lifetime is handled only by the destructor.
UserAuthenticate::UserAuthenticate(QObject* parent)
    : QObject(parent), email(RequestObject::PlaceholderEmail()), password(AppSettings::PlaceholderPassword()),
      httpWorker(new HttpWorker(nullptr))
{
    connect(httpWorker, &HttpWorker::HttpReply, this, &UserAuthenticate::ProcessReply);
    connect(httpWorker, &HttpWorker::HttpTimeout, this,
            [this] { emit AuthenticateError(tr("The request has timed out.")); });
    connect(httpWorker, &HttpWorker::HttpUnauthenticated, this,
            [this](const QString& error) { emit AuthenticateError(error); });
    connect(httpWorker, &HttpWorker::HttpNotFound, this,
            [this] { emit AuthenticateError(tr("The request returned not found.")); });
    connect(httpWorker, &HttpWorker::HttpBadRequest, this,
            [this](const QString&) { emit AuthenticateError(tr("Bad Request.")); });
    connect(httpWorker, &HttpWorker::HttpInternalServerError, this,
            [this](const QString& error) { emit AuthenticateError(error); });
    connect(httpWorker, &HttpWorker::HttpServiceUnavailable, this,
            [this] { emit AuthenticateError(tr("The service is not available.")); });
    connect(httpWorker, &HttpWorker::HttpTransportError, this, &UserAuthenticate::AuthenticateError);
}

UserAuthenticate::~UserAuthenticate()
{
    // Disconnecting first stops a reply that arrives before the deferred deletion from reaching
    // this object's slots.
    httpWorker->disconnect(this);
    httpWorker->deleteLater();
}

void UserAuthenticate::SetCredentials(const QString& newEmail, const QString& newPassword)
{
    email = newEmail;
    password = newPassword;
}

QByteArray UserAuthenticate::ToJson() const
{
    // QJsonObject keeps its keys in ascending order, so Email is rendered before Password whatever
    // the order of the inserts.
    QJsonObject body;
    body.insert(emailKey, email);
    body.insert(passwordKey, password);
    return TextBytes::UpToZero(RequestObject::RenderBody(body));
}

void UserAuthenticate::Authenticate()
{
    // Only the latest attempt counts: an earlier one answering later would open the session of an
    // e-mail other than the one the user sent last.
    httpWorker->DropAll();
    attemptEmail = email;
    stHTTP_REQUEST request;
    request.location = Endpoints::Url(Endpoint::USER_AUTHENTICATE);
    request.type = HTTP_POST;
    // The timeout is thirty seconds, given in milliseconds.
    request.timeout = 30000;
    request.data = ToJson();
    request.apikeyid = API_KEY_ID;
    request.apikey = API_KEY;
    httpWorker->HttpNetworkRequest(request);
}

void UserAuthenticate::ProcessReply(const QString& reply)
{
    // A reply that is not a JSON object, whether empty, malformed or an array, ends here with an
    // error.
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8());
    if (!document.isObject()) {
        emit AuthenticateError(tr("Unexpected reply from the server."));
        return;
    }
    const QJsonObject object = document.object();
    // Without a token every later request would fail; such a reply is no login. The token goes into a
    // header of every later request, where a line break or a control character would forge headers.
    if (!IsPlainToken(JsonRead::Text(object.value(jwtKey)))) {
        emit AuthenticateError(tr("Bad Request."));
        return;
    }
    fullName = JsonRead::Text(object.value(fullNameKey));
    token = JsonRead::Text(object.value(jwtKey));
    isKelvraAdmin = JsonRead::Flag(object.value(isKelvraAdminKey));
    // Members change only on this path, so a failed reply leaves the name and token of an earlier
    // login in place.
    emit AuthenticationComplete(fullName, token, isKelvraAdmin);
}

bool UserAuthenticate::IsPlainToken(const QString& token)
{
    // An empty token fails. For example, "abc.DEF-1" passes, while "ab c" fails on the space and a
    // token holding a line feed fails on that character.
    if (token.isEmpty())
        return false;
    static const QString punctuation = QStringLiteral("!#$%&'*+-./=^_`|~");
    for (const QChar c : token) {
        const ushort code = c.unicode();
        const bool letterOrDigit =
            (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
        // Any character that is not an ASCII letter, digit or listed punctuation mark rejects the
        // whole token, and this includes every non-ASCII character.
        if (!letterOrDigit && !punctuation.contains(c))
            return false;
    }
    return true;
}
