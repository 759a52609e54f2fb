/*
 * Sets up the delete worker for one endpoint with a single success text; result codes 1 to 4 map
 * server refusals, such as deleting a site's main group, to messages.
 */
#include "dashboards/DeleteDashboardGroupWorker.h"

DeleteDashboardGroupWorker::DeleteDashboardGroupWorker(QObject* parent)
    : ChangeWorker(parent, Endpoint::DELETE_DASHBOARD_GROUP, tr("Dashboard group(s) deleted successfully."),
                   {{1, tr("Something went wrong deleting the dashboard group.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("The main group of an organisation cannot be deleted.")},
                    {4, tr("The dashboard group does not exist.")}})
{
}
