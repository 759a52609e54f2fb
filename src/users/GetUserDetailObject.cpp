/*
 * Serialises the user details request as a JSON object holding only the user ID.
 */
#include "users/GetUserDetailObject.h"

GetUserDetailObject::GetUserDetailObject(QObject* parent) : RequestObject(parent) {}

QJsonObject GetUserDetailObject::ToJsonObject() const
{
    return {{QStringLiteral("UserID"), UserID}};
}
