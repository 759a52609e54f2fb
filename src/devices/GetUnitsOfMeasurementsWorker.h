#pragma once

#include "api/ListWorker.h"

// The units of measurement a device parameter may take.
class GetUnitsOfMeasurementsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetUnitsOfMeasurementsWorker(QObject* parent);

signals:
    void AllUnitsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllUnitsReady(status, table); }
};
