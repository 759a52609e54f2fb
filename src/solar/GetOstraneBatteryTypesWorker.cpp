/*
 * Lists battery types as rows of an integer BatteryTypeID followed by a text BatteryType.
 */
#include "solar/GetOstraneBatteryTypesWorker.h"

#include "api/Endpoints.h"

GetOstraneBatteryTypesWorker::GetOstraneBatteryTypesWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_BATTERY_TYPES,
                 {{QStringLiteral("BatteryTypeID"), ListColumn::Integer},
                  {QStringLiteral("BatteryType"), ListColumn::Text}})
{
}
