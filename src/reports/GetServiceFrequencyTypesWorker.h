/*
 * Declares the run schedule list worker, which emits each loaded table as
 * AllServiceFrequencyTypesReady; the report editor reads its schedule choices from it.
 */
#pragma once

#include "api/ListWorker.h"

// The run schedules a report can have.
class GetServiceFrequencyTypesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetServiceFrequencyTypesWorker(QObject* parent);

signals:
    void AllServiceFrequencyTypesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override
    {
        emit AllServiceFrequencyTypesReady(status, table);
    }
};
