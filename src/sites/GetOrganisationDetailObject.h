#pragma once

#include "api/RequestObject.h"

// The body that asks for all details of one site.
class GetOrganisationDetailObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetOrganisationDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("OrganisationID"), parent)
    {
    }

    void SetOrganisationID(int organisationID) { SetId(organisationID); }
};
