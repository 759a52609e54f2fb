#pragma once

#include "api/ListWorker.h"

// The inverter types a solar system can have.
class GetOstraneInverterTypesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetOstraneInverterTypesWorker(QObject* parent);

signals:
    void AllInverterTypesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllInverterTypesReady(status, table); }
};
