/*
 * Asks the server for the latest post of one device and reads its five columns, the latest value
 * and time included, as text.
 */
#include "devices/GetDeviceLatestPostWorker.h"

GetDeviceLatestPostWorker::GetDeviceLatestPostWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_DEVICE_LATEST_POST,
                 {{QStringLiteral("Parameter"), ListColumn::Text},
                  {QStringLiteral("Unit"), ListColumn::Text},
                  {QStringLiteral("Formula"), ListColumn::Text},
                  {QStringLiteral("LatestValue"), ListColumn::Text},
                  {QStringLiteral("MostRecentPost"), ListColumn::Text}})
{
}
