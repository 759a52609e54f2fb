/*
 * Lists the units of measurement, each as an integer UnitOfMeasurementID and its Unit text.
 */
#include "devices/GetUnitsOfMeasurementsWorker.h"

GetUnitsOfMeasurementsWorker::GetUnitsOfMeasurementsWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_UNITS_OF_MEASUREMENTS,
                 {{QStringLiteral("UnitOfMeasurementID"), ListColumn::Integer},
                  {QStringLiteral("Unit"), ListColumn::Text}})
{
}
