/*
 * Lists occupancy levels as ID and name pairs from the occupancy levels endpoint.
 */
#include "solar/GetOstraneOccupancyLevelsWorker.h"

#include "api/Endpoints.h"

GetOstraneOccupancyLevelsWorker::GetOstraneOccupancyLevelsWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_OCCUPANCY_LEVELS,
                 {{QStringLiteral("OccupancyLevelID"), ListColumn::Integer},
                  {QStringLiteral("OccupancyLevel"), ListColumn::Text}})
{
}
