/*
 * Carries the site ID of the users-of-a-site request under the key OrganisationID.
 */
#pragma once

#include "api/RequestObject.h"

// The body of the users-of-a-site look-up.
class GetUsersInOrganisationObject : public IdRequestObject
{
    Q_OBJECT

public:
    // Unlike the user request bodies, the constructor sets no ID.
    explicit GetUsersInOrganisationObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("OrganisationID"), parent)
    {
    }

    // The site ID is passed as an integer, not text.
    void SetOrganisationID(int organisationID) { SetId(organisationID); }
};
