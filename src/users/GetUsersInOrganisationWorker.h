#pragma once

#include "api/ListWorker.h"

// The users of one site, for the editors that pick recipients or members from them. The caller sets
// the body from a GetUsersInOrganisationObject before each send.
class GetUsersInOrganisationWorker : public ListWorker
{
    Q_OBJECT

public:
    GetUsersInOrganisationWorker(QObject* parent, QString jwt);

signals:
    void AllUsersInOrgReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllUsersInOrgReady(status, table); }
};
