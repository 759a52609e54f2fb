/*
 * Describes the dashboard group list: each of the eight columns is named by its JSON key and typed
 * as integer, text or flag for the list worker, and the token is handed on with the endpoint.
 */
#include "dashboards/GetDashboardGroupsWorker.h"

GetDashboardGroupsWorker::GetDashboardGroupsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_DASHBOARD_GROUPS,
                 {{QStringLiteral("DashboardGroupID"), ListColumn::Integer},
                  {QStringLiteral("Name"), ListColumn::Text},
                  {QStringLiteral("Organisation"), ListColumn::Text},
                  {QStringLiteral("ContactPerson"), ListColumn::Text},
                  {QStringLiteral("TotalDevices"), ListColumn::Integer},
                  {QStringLiteral("TotalUsers"), ListColumn::Integer},
                  {QStringLiteral("IsMain"), ListColumn::Flag},
                  {QStringLiteral("IsEnabled"), ListColumn::Flag}},
                 std::move(jwt))
{
}
