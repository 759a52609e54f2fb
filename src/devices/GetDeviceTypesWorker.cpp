/*
 * Lists the device types, each as an integer DeviceTypeID and its Type text.
 */
#include "devices/GetDeviceTypesWorker.h"

GetDeviceTypesWorker::GetDeviceTypesWorker(QObject* parent)
    : ListWorker(
          parent, Endpoint::GET_DEVICE_TYPES,
          {{QStringLiteral("DeviceTypeID"), ListColumn::Integer}, {QStringLiteral("Type"), ListColumn::Text}})
{
}
