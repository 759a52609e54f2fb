/*
 * Ties the delete endpoint to its success text, and maps codes 1, 2 and 3 to the message shown for
 * each.
 */
#include "notifications/DeleteNotificationWorker.h"

#include "api/Endpoints.h"

DeleteNotificationWorker::DeleteNotificationWorker(QObject* parent)
    : ChangeWorker(parent, Endpoint::DELETE_NOTIFICATION, tr("Notification(s) deleted successfully."),
                   {{1, tr("Something went wrong deleting the notification.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("The notification does not exist.")}})
{
}
