#pragma once

#include "api/DetailWorker.h"
#include "sites/stORG_OBJECT.h"

// All details of one site, for the site editor.
class GetOrganisationDetailWorker : public DetailWorker
{
    Q_OBJECT

public:
    explicit GetOrganisationDetailWorker(QObject* parent);

    // The record held in a details payload ({"OrganisationDetails": {...}}); missing parts read as empty.
    static stORG_OBJECT ReadOrganisation(const QJsonObject& info);

signals:
    void OrgainisationDetailsReady(bool Status, stORG_OBJECT organisation, QString msg);

protected:
    void EmitDetails(bool status, const QJsonObject& info, const QString& message) override;
};
