#include "api/RequestObject.h"

#include <QJsonDocument>

RequestObject::RequestObject(QObject* parent) : QObject(parent) {}

QString RequestObject::ToJson() const
{
    const QByteArray bytes = RenderBody(ToJsonObject());
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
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
