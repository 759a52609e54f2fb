#pragma once

#include "api/ListWorker.h"

// The gateways of a site that can take commands (body: the site's OrganisationID). Device IDs are texts.
class GetControlGatewaysInOrganisationWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlGatewaysInOrganisationWorker(QObject* parent)
        : ListWorker(
              parent, Endpoint::GET_CONTROL_GATEWAYS_IN_ORGANISATION,
              {{QStringLiteral("DeviceID"), ListColumn::Text}, {QStringLiteral("Name"), ListColumn::Text}})
    {
    }

signals:
    void AllControlGatewaysInOrgReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override
    {
        emit AllControlGatewaysInOrgReady(status, table);
    }
};
