#pragma once

#include "api/ManagementAPIWorker.h"
#include "sites/stORG_OBJECT.h"

// All details of one site, for the site editor.
class GetOrganisationDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    explicit GetOrganisationDetailWorker(QObject* parent);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

    // The record held in a details payload ({"OrganisationDetails": {...}}); missing parts read as empty.
    static stORG_OBJECT ReadOrganisation(const QJsonObject& info);

signals:
    void OrgainisationDetailsReady(bool Status, stORG_OBJECT organisation, QString msg);
};
