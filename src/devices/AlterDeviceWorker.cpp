/*
 * Sets up the device save worker: the edit flag picks the endpoint, the success text and code 1's
 * wording, while codes 2 to 7, covering duplicate UIDs and serial numbers, map to the same
 * messages in both modes.
 */
#include "devices/AlterDeviceWorker.h"

AlterDeviceWorker::AlterDeviceWorker(QObject* parent, bool isUpdate)
    : ChangeWorker(parent, isUpdate ? Endpoint::EDIT_DEVICE : Endpoint::CREATE_DEVICE,
                   isUpdate ? tr("Device updated successfully.") : tr("Device created successfully."),
                   {{1, isUpdate ? tr("Something went wrong updating the device.")
                                 : tr("Something went wrong creating the device.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("No special characters are allowed.")},
                    {4, tr("The UID allready exists in the database.")},
                    {5, tr("The serial number allready exists in the database.")},
                    {6, tr("The device being updated does not exist in the database.")},
                    {7, tr("Nothing to be updated.")}})
{
}
