#pragma once

#include "api/RequestObject.h"

// The body of the devices-of-a-site look-up; the control band look-ups send it too.
class GetDevicesInOrganisationObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetDevicesInOrganisationObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("OrganisationID"), parent)
    {
    }

    void SetOrganisationID(int organisationID) { SetId(organisationID); }
};
