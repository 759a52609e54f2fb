#pragma once

#include "api/RequestObject.h"

// The body of a site delete: the site, the user and the reason, always all three.
class DeleteOrganisationObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteOrganisationObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("OrganisationID"), parent)
    {
    }

    void SetOrganisationID(int organisationID) { SetId(organisationID); }
};
