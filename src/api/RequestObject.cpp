/*
 * Renders request objects as JSON. ToJson takes the subclass's object from ToJsonObject,
 * RenderBody turns it into indented UTF-8 bytes, and the text is cut at any zero byte. Audited
 * objects add UserEmail and Reason to their own Fields, and the ID-list kind then drops a Reason
 * that is empty.
 */
#include "api/RequestObject.h"
#include "api/TextBytes.h"

#include <QJsonDocument>

RequestObject::RequestObject(QObject* parent) : QObject(parent) {}

QString RequestObject::ToJson() const
{
    return QString::fromUtf8(TextBytes::UpToZero(RenderBody(ToJsonObject())));
}

QByteArray RequestObject::RenderBody(const QJsonObject& body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

QString RequestObject::PlaceholderEmail()
{
    return QStringLiteral("placeholder@kelvra.invalid");
}

AuditedRequestObject::AuditedRequestObject(QObject* parent)
    : RequestObject(parent), UserEmail(PlaceholderEmail())
{
}

QJsonObject AuditedRequestObject::ToJsonObject() const
{
    QJsonObject body = Fields();
    body.insert(QStringLiteral("UserEmail"), UserEmail);
    body.insert(QStringLiteral("Reason"), Reason);
    return body;
}

QJsonObject AuditedIdListRequestObject::ToJsonObject() const
{
    QJsonObject body = AuditedRequestObject::ToJsonObject();
    if (Reason.isEmpty())
        body.remove(QStringLiteral("Reason"));
    return body;
}
