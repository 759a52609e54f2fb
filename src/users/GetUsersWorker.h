#pragma once

#include "api/ListWorker.h"

// The list of users that the logged-in user may see.
class GetUsersWorker : public ListWorker
{
    Q_OBJECT

public:
    GetUsersWorker(QObject* parent, QString jwt);

signals:
    void AllUsersReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllUsersReady(status, table); }
};
