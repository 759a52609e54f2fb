/*
 * Posts battery capacity settings to the capacity endpoint.
 */
#include "solar/UpdateOstraneBatteryCapWorker.h"

UpdateOstraneBatteryCapWorker::UpdateOstraneBatteryCapWorker(QObject* parent)
    : EnvelopeChangeWorker(parent, Endpoint::SET_BAT_CAPACITY_SETTING, QString())
{
}
