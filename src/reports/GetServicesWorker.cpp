/*
 * Sets up the report list worker with seven columns and the session token.
 */
#include "reports/GetServicesWorker.h"

#include "api/Endpoints.h"

// IsEnabled is read as a flag, while HourOfDayToRun arrives as text. The token is moved into the
// base along with the columns.
GetServicesWorker::GetServicesWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_REPORTS,
                 {{QStringLiteral("ServiceGroupID"), ListColumn::Integer},
                  {QStringLiteral("GroupName"), ListColumn::Text},
                  {QStringLiteral("RunType"), ListColumn::Text},
                  {QStringLiteral("HourOfDayToRun"), ListColumn::Text},
                  {QStringLiteral("LastRunTime"), ListColumn::Text},
                  {QStringLiteral("Organisation"), ListColumn::Text},
                  {QStringLiteral("IsEnabled"), ListColumn::Flag}},
                 std::move(jwt))
{
}
