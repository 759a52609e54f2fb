/*
 * The detail request body holds just the site ID, with no user and no reason.
 */
#include "sites/GetOrganisationDetailObject.h"

GetOrganisationDetailObject::GetOrganisationDetailObject(QObject* parent) : RequestObject(parent) {}

QJsonObject GetOrganisationDetailObject::ToJsonObject() const
{
    return {{QStringLiteral("OrganisationID"), OrganisationID}};
}
