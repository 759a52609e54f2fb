#pragma once

#include "api/RequestObject.h"

// The body that asks for the notification bands of one site.
class GetOrganisationNotificationsObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetOrganisationNotificationsObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("OrganisationID"), parent)
    {
    }

    void SetOrganisationID(int organisationID) { SetId(organisationID); }
};
