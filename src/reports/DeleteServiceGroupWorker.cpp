/*
 * Sets up the report delete worker with its endpoint, a success text worded for one or more
 * reports, and three numbered error messages.
 */
#include "reports/DeleteServiceGroupWorker.h"

#include "api/Endpoints.h"

DeleteServiceGroupWorker::DeleteServiceGroupWorker(QObject* parent)
    : ChangeWorker(parent, Endpoint::DELETE_REPORT, tr("Report(s) deleted successfully."),
                   {{1, tr("Something went wrong deleting the report.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("The report does not exist.")}})
{
}
