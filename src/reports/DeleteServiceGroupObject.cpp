/*
 * Builds a report delete body whose one field is the report's ServiceGroupID.
 */
#include "reports/DeleteServiceGroupObject.h"

DeleteServiceGroupObject::DeleteServiceGroupObject(QObject* parent) : AuditedRequestObject(parent) {}

QJsonObject DeleteServiceGroupObject::Fields() const
{
    return {{QStringLiteral("ServiceGroupID"), ServiceGroupID}};
}
