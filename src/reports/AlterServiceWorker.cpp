/*
 * Sets up the worker that creates or edits a report. The mode picks the endpoint, the success text
 * and the wording of the first error message, and it is kept so IsUpdate can report it.
 */
#include "reports/AlterServiceWorker.h"

#include "api/Endpoints.h"

// The base receives the endpoint, the success text and a table of numbered error messages.
// Messages 2 to 11 read the same in both modes; only message 1 changes, between updating and
// creating.
AlterServiceWorker::AlterServiceWorker(QObject* parent, bool isUpdate)
    : ChangeWorker(parent, isUpdate ? Endpoint::EDIT_REPORT : Endpoint::CREATE_REPORT,
                   isUpdate ? tr("Report updated successfully.") : tr("Report(s) created successfully."),
                   {{1, isUpdate ? tr("Something went wrong updating the notification.")
                                 : tr("Something went wrong creating the notification.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("No special characters are allowed.")},
                    {4, tr("Organisation does not exist.")},
                    {5, tr("The service type does not exist.")},
                    {6, tr("The service frequency does not exist.")},
                    {7, tr("The unit of measurement does not exist.")},
                    {8, tr("A parameter within a data plot does not exist.")},
                    {9, tr("Ensure all attachments has one or more bots and/or data plots present..")},
                    {10, tr("A user that were given does not exist.")},
                    {11, tr("A run time between 0 and 24 should be supplied.")}}),
      isUpdate(isUpdate)
{
}
