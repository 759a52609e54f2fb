#pragma once

#include "api/ListWorker.h"

// The devices of one site, for the editors that let the user pick a device. The caller sets the body
// from a GetDevicesInOrganisationObject before each send.
class GetDevicesInOrganisationWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetDevicesInOrganisationWorker(QObject* parent);

signals:
    void AllDevicesInOrgReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllDevicesInOrgReady(status, table); }
};
