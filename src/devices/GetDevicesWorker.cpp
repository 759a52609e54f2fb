/*
 * Lists the devices the logged-in user may see in nine text columns, the UID first. Unlike the
 * other device list workers, it takes the login token and hands it to ListWorker along with the
 * columns.
 */
#include "devices/GetDevicesWorker.h"

GetDevicesWorker::GetDevicesWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_DEVICES,
                 {{QStringLiteral("UID"), ListColumn::Text},
                  {QStringLiteral("SerialNumber"), ListColumn::Text},
                  {QStringLiteral("Name"), ListColumn::Text},
                  {QStringLiteral("Organisation"), ListColumn::Text},
                  {QStringLiteral("DeviceType"), ListColumn::Text},
                  {QStringLiteral("ConfigNumber"), ListColumn::Text},
                  {QStringLiteral("HardwareVersion"), ListColumn::Text},
                  {QStringLiteral("SoftwareVersion"), ListColumn::Text},
                  {QStringLiteral("NextPostingTime"), ListColumn::Text}},
                 std::move(jwt))
{
}
