/*
 * Builds an attachment delete body whose one field is ServiceID.
 */
#include "reports/DeleteServiceObject.h"

DeleteServiceObject::DeleteServiceObject(QObject* parent) : AuditedRequestObject(parent) {}

QJsonObject DeleteServiceObject::Fields() const
{
    return {{QStringLiteral("ServiceID"), ServiceID}};
}
