/*
 * Lists inverter types as ID and name pairs from the inverter types endpoint.
 */
#include "solar/GetOstraneInverterTypesWorker.h"

#include "api/Endpoints.h"

GetOstraneInverterTypesWorker::GetOstraneInverterTypesWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_INVERTER_TYPES,
                 {{QStringLiteral("OstraneTypeID"), ListColumn::Integer},
                  {QStringLiteral("OstraneType"), ListColumn::Text}})
{
}
