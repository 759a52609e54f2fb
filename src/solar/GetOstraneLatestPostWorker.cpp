/*
 * Lists the latest settings post of a device as six text columns: parameter name, parameter,
 * formula, latest value, desired value and most recent post.
 */
#include "solar/GetOstraneLatestPostWorker.h"

#include "api/Endpoints.h"

GetOstraneLatestPostWorker::GetOstraneLatestPostWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_LATEST_SETTINGS_POST,
                 {{QStringLiteral("ParameterName"), ListColumn::Text},
                  {QStringLiteral("Parameter"), ListColumn::Text},
                  {QStringLiteral("Formula"), ListColumn::Text},
                  {QStringLiteral("LatestValue"), ListColumn::Text},
                  {QStringLiteral("DesiredValue"), ListColumn::Text},
                  {QStringLiteral("MostRecentPost"), ListColumn::Text}})
{
}
