#pragma once

#include "api/ListWorker.h"

// The WSN devices of a site with the gateway each is behind (body: the site's OrganisationID).
class GetControlDevicesInOrganisationWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlDevicesInOrganisationWorker(QObject* parent)
        : ListWorker(parent, Endpoint::GET_CONTROL_DEVICES_IN_ORGANISATION,
                     {{QStringLiteral("DeviceID"), ListColumn::Text},
                      {QStringLiteral("Name"), ListColumn::Text},
                      {QStringLiteral("GatewayID"), ListColumn::Text}})
    {
    }

signals:
    void AllControlDevicesInOrgReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override
    {
        emit AllControlDevicesInOrgReady(status, table);
    }
};
