#pragma once

#include "api/ListWorker.h"

// The battery types a solar system can have.
class GetOstraneBatteryTypesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetOstraneBatteryTypesWorker(QObject* parent);

signals:
    void AllBatteryTypesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllBatteryTypesReady(status, table); }
};
