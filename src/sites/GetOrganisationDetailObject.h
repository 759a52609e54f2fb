#pragma once

#include "api/RequestObject.h"

// The body that asks for all details of one site.
class GetOrganisationDetailObject : public RequestObject
{
    Q_OBJECT

public:
    explicit GetOrganisationDetailObject(QObject* parent = nullptr);

    void SetOrganisationID(int organisationID) { OrganisationID = organisationID; }

protected:
    QJsonObject ToJsonObject() const override;

private:
    qint32 OrganisationID = 0;
};
