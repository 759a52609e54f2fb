#pragma once

#include "api/ListWorker.h"

// The occupancy levels of a solar system's building.
class GetOstraneOccupancyLevelsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetOstraneOccupancyLevelsWorker(QObject* parent);

signals:
    void AllOccupancyLevelsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllOccupancyLevelsReady(status, table); }
};
