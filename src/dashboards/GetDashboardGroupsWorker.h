/*
 * A list worker whose finished table is re-emitted as AllDashboardGroupsReady for the groups page.
 */
#pragma once

#include "api/ListWorker.h"

// The list of dashboard groups.
class GetDashboardGroupsWorker : public ListWorker
{
    Q_OBJECT

public:
    GetDashboardGroupsWorker(QObject* parent, QString jwt);

signals:
    void AllDashboardGroupsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllDashboardGroupsReady(status, table); }
};
