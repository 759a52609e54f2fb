/*
 * Lists the devices of one site in two text columns, since a device is named by its UID.
 */
#include "devices/GetDevicesInOrganisationWorker.h"

GetDevicesInOrganisationWorker::GetDevicesInOrganisationWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_DEVICES_IN_ORGANISATION,
                 {{QStringLiteral("DeviceID"), ListColumn::Text}, {QStringLiteral("Name"), ListColumn::Text}})
{
}
