#pragma once

#include "api/ListWorker.h"

// The list of all user roles, for the user editor's role table.
class GetUserRolesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetUserRolesWorker(QObject* parent);

signals:
    void AllUserRolesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllUserRolesReady(status, table); }
};
