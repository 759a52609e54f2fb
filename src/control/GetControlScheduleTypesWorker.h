/*
 * Requests the schedule types and reports them through AllControlScheduleTypesReady. The ID is in
 * column 0 and the name in column 1, where the ID matches the once-off, daily and weekly schedule
 * numbers.
 */
#pragma once

#include "api/ListWorker.h"

// The schedule types of schedule-triggered control bands.
class GetControlScheduleTypesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlScheduleTypesWorker(QObject* parent)
        : ListWorker(parent, Endpoint::GET_CONTROL_SCHEDULE_TYPES,
                     {{QStringLiteral("ScheduleTypeID"), ListColumn::Integer},
                      {QStringLiteral("ScheduleType"), ListColumn::Text}})
    {
    }

signals:
    void AllControlScheduleTypesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override
    {
        emit AllControlScheduleTypesReady(status, table);
    }
};
