/*
 * Fields lists every device ID. ToJsonObject drops the Reason key when the reason is empty instead
 * of sending it.
 */
#include "solar/EnableDisableOstraneObject.h"

#include <QJsonArray>

QJsonObject EnableDisableOstraneObject::Fields() const
{
    return {{QStringLiteral("DeviceIDs"), QJsonArray::fromStringList(DeviceIDs)}};
}

QJsonObject EnableDisableOstraneObject::ToJsonObject() const
{
    QJsonObject body = AuditedRequestObject::ToJsonObject();
    if (Reason.isEmpty())
        body.remove(QStringLiteral("Reason"));
    return body;
}
