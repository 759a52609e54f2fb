/*
 * Builds the dashboard group save worker from one flag: true picks the edit endpoint, the update
 * success text and the update wording for code 1, and false picks the create versions. Codes 2 to
 * 11 map the server's result codes to the same messages in both modes, so codes 10 and 11, which
 * concern an existing group, are registered for creates as well.
 */
#include "dashboards/AlterDashboardGroupWorker.h"

AlterDashboardGroupWorker::AlterDashboardGroupWorker(QObject* parent, bool isUpdate)
    : ChangeWorker(parent, isUpdate ? Endpoint::EDIT_DASHBOARD_GROUP : Endpoint::CREATE_DASHBOARD_GROUP,
                   isUpdate ? tr("Dashboard group updated successfully.")
                            : tr("Dashboard group(s) created successfully."),
                   {{1, isUpdate ? tr("Something went wrong updating the dashboard group.")
                                 : tr("Something went wrong creating the dashboard group.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("No special characters are allowed.")},
                    {4, tr("Invalid organisation supplied.")},
                    {5, tr("A device within the group does not exist.")},
                    {6, tr("Invalid user supplied.")},
                    {7, tr("Devices must be unique within the group.")},
                    {8, tr("Users must be unique within the group.")},
                    {9, tr("Device positions must be unique within the group.")},
                    {10, tr("The dashboard group does not exist.")},
                    {11, tr("Nothing to be updated.")}})
{
}
