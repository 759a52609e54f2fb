/*
 * Lists the solar systems from the devices endpoint as twelve columns: seven text columns,
 * BatteryQTY as an integer, and four flags for control, subscription, set-up and enabled state.
 * Unlike the other solar list workers, it takes a JWT from its caller and passes it on to
 * ListWorker.
 */
#include "solar/GetOstraneWorker.h"

#include "api/Endpoints.h"

GetOstraneWorker::GetOstraneWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_OSTRANE_DEVICES,
                 {{QStringLiteral("DeviceUID"), ListColumn::Text},
                  {QStringLiteral("SerialNumber"), ListColumn::Text},
                  {QStringLiteral("FriendlyName"), ListColumn::Text},
                  {QStringLiteral("Organisation"), ListColumn::Text},
                  {QStringLiteral("Type"), ListColumn::Text},
                  {QStringLiteral("BatteryType"), ListColumn::Text},
                  {QStringLiteral("BatteryQTY"), ListColumn::Integer},
                  {QStringLiteral("OccupancyLevel"), ListColumn::Text},
                  {QStringLiteral("ControlEnabled"), ListColumn::Flag},
                  {QStringLiteral("ActiveSubscription"), ListColumn::Flag},
                  {QStringLiteral("SetupComplete"), ListColumn::Flag},
                  {QStringLiteral("IsEnabled"), ListColumn::Flag}},
                 std::move(jwt))
{
}
