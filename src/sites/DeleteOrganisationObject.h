#pragma once

#include "api/RequestObject.h"

// The body of a site delete: the site, the user and the reason, always all three.
class DeleteOrganisationObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit DeleteOrganisationObject(QObject* parent = nullptr);

    void SetOrganisationID(int organisationID) { OrganisationID = organisationID; }

protected:
    QJsonObject Fields() const override;

private:
    qint32 OrganisationID = 0;
};
