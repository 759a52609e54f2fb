#pragma once

#include "api/RequestObject.h"
#include "sites/stORG_OBJECT.h"

// The body of a site create or edit. The edit body names the site at the top level; the optional
// website, building number and reason are left out when empty.
class AlterOrganisationObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    AlterOrganisationObject(QObject* parent, bool isUpdate);

    void SetOrganisationObject(const stORG_OBJECT& organisation) { Organisation = organisation; }
    void SetOrganisationID(int organisationID) { OrganisationID = organisationID; }

protected:
    QJsonObject Fields() const override;
    QJsonObject ToJsonObject() const override;

private:
    bool isUpdate;
    stORG_OBJECT Organisation;
    qint32 OrganisationID = 0;
};
