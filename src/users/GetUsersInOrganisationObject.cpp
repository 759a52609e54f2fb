/*
 * Serialises the users-of-a-site request as a JSON object holding only the site ID.
 */
#include "users/GetUsersInOrganisationObject.h"

GetUsersInOrganisationObject::GetUsersInOrganisationObject(QObject* parent) : RequestObject(parent) {}

QJsonObject GetUsersInOrganisationObject::ToJsonObject() const
{
    return {{QStringLiteral("OrganisationID"), OrganisationID}};
}
