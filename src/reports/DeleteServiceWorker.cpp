/*
 * Sets up the attachment delete worker with its endpoint, its success text and three numbered
 * error messages.
 */
#include "reports/DeleteServiceWorker.h"

#include "api/Endpoints.h"

DeleteServiceWorker::DeleteServiceWorker(QObject* parent)
    : ChangeWorker(parent, Endpoint::DELETE_ATTACHMENT, tr("Service deleted successfully."),
                   {{1, tr("Something went wrong deleting the service.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("The service does not exist.")}})
{
}
