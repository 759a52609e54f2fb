/*
 * Sets up the data plot delete worker with its endpoint, its success text and three numbered error
 * messages.
 */
#include "reports/DeleteDataPlotWorker.h"

#include "api/Endpoints.h"

DeleteDataPlotWorker::DeleteDataPlotWorker(QObject* parent)
    : ChangeWorker(parent, Endpoint::DELETE_DATA_PLOT, tr("Data Plot deleted successfully."),
                   {{1, tr("Something went wrong deleting the data plot.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("The plot does not exist.")}})
{
}
