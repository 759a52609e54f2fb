/*
 * Sets up the run schedule list with an integer FrequencyTypeID column and a text Type column.
 */
#include "reports/GetServiceFrequencyTypesWorker.h"

#include "api/Endpoints.h"

GetServiceFrequencyTypesWorker::GetServiceFrequencyTypesWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_FREQUENCY_TYPES,
                 {{QStringLiteral("FrequencyTypeID"), ListColumn::Integer},
                  {QStringLiteral("Type"), ListColumn::Text}})
{
}
