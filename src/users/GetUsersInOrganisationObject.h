#pragma once

#include "api/RequestObject.h"

// The body of the users-of-a-site look-up.
class GetUsersInOrganisationObject : public RequestObject
{
    Q_OBJECT

public:
    explicit GetUsersInOrganisationObject(QObject* parent = nullptr);

    void SetOrganisationID(int organisationID) { OrganisationID = organisationID; }

protected:
    QJsonObject ToJsonObject() const override;

private:
    qint32 OrganisationID = 0;
};
