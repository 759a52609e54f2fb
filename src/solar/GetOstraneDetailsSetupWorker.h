#pragma once

#include "api/ListWorker.h"

// The devices that can still be set up as solar systems, with their site and load-shedding area.
class GetOstraneDetailsSetupWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetOstraneDetailsSetupWorker(QObject* parent);

signals:
    void DetailsSetupReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit DetailsSetupReady(status, table); }
};
