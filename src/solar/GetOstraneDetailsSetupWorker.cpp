/*
 * Lists the devices from the set-up devices endpoint as a six-column table: device and serial
 * number, organisation ID and name, and load-shedding area ID and name.
 */
#include "solar/GetOstraneDetailsSetupWorker.h"

#include "api/Endpoints.h"

GetOstraneDetailsSetupWorker::GetOstraneDetailsSetupWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_OSTRANE_SETUP_DEVICES,
                 {{QStringLiteral("DeviceID"), ListColumn::Text},
                  {QStringLiteral("SerialNumber"), ListColumn::Text},
                  {QStringLiteral("OrganisationID"), ListColumn::Integer},
                  {QStringLiteral("Organisation"), ListColumn::Text},
                  {QStringLiteral("LoadsheddingAreaID"), ListColumn::Text},
                  {QStringLiteral("LoadsheddingArea"), ListColumn::Text}})
{
}
