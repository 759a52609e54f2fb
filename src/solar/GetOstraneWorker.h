#pragma once

#include "api/ListWorker.h"

// The solar systems of the solar page.
class GetOstraneWorker : public ListWorker
{
    Q_OBJECT

public:
    GetOstraneWorker(QObject* parent, QString jwt);

signals:
    void AllOstraneReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllOstraneReady(status, table); }
};
