/*
 * The body's own field is the site ID; the user and the reason come from the audited base.
 */
#include "sites/DeleteOrganisationObject.h"

DeleteOrganisationObject::DeleteOrganisationObject(QObject* parent) : AuditedRequestObject(parent) {}

QJsonObject DeleteOrganisationObject::Fields() const
{
    return {{QStringLiteral("OrganisationID"), OrganisationID}};
}
