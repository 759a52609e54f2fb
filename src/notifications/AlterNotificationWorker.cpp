/*
 * Sets up the worker that creates a notification band, or edits one when `isUpdate` is set: the
 * flag chooses the endpoint, the success text and the wording for failure code 1, while codes 2 to
 * 13 are shared by both. Results come back through NotificationAltered, which the header's
 * EmitResult override emits.
 */
#include "notifications/AlterNotificationWorker.h"

// Each number in the list is paired with the text for that server failure; only code 1 reads
// differently between a create and an edit.
AlterNotificationWorker::AlterNotificationWorker(QObject* parent, bool isUpdate)
    : ChangeWorker(parent, isUpdate ? Endpoint::EDIT_NOTIFICATION : Endpoint::CREATE_NOTIFICATION,
                   isUpdate ? tr("Notification updated successfully.")
                            : tr("Notification(s) created successfully."),
                   {{1, isUpdate ? tr("Something went wrong updating the notification.")
                                 : tr("Something went wrong creating the notification.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("No special characters are allowed.")},
                    {4, tr("All severities must have users linked.")},
                    {5, tr("Invalid user supplied.")},
                    {6, tr("Invalid parameter supplied.")},
                    {7, tr("Severity names must be unique.")},
                    {8, tr("Users within a severity must be unique.")},
                    {9, tr("Levels of severities must be unique.")},
                    {10, tr("A final severity must be supplied.")},
                    {11, tr("A severity level that is not the final severity cannot have a Count Before Next "
                            "Severity = 0.")},
                    {12, tr("The notification does not exist.")},
                    {13, tr("Nothing to be updated.")}})
{
}
