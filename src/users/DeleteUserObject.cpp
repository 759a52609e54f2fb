/*
 * Supplies the single UserID field of an audited user delete body.
 */
#include "users/DeleteUserObject.h"

DeleteUserObject::DeleteUserObject(QObject* parent) : AuditedRequestObject(parent) {}

QJsonObject DeleteUserObject::Fields() const
{
    return {{QStringLiteral("UserID"), UserID}};
}
