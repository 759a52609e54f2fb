/*
 * Sets up one ChangeWorker for either mode. The flag picks the edit or create endpoint, the
 * success text and the wording of error 1; codes 2 to 10 read the same both ways. The flag is also
 * kept in isUpdate.
 */
#include "users/AlterUserWorker.h"

#include "api/Endpoints.h"

AlterUserWorker::AlterUserWorker(QObject* parent, bool isUpdate)
    : ChangeWorker(parent, isUpdate ? Endpoint::EDIT_USER : Endpoint::CREATE_USER,
                   isUpdate ? tr("User updated successfully.") : tr("User created successfully."),
                   {{1, isUpdate ? tr("Something went wrong updating the user.")
                                 : tr("Something went wrong creating the user.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI..")},
                    {3, tr("No special characters are allowed.")},
                    {4, tr("Enter a valid email address.")},
                    {5, tr("Enter the phone number in format the format starting with 0xx.")},
                    {6, tr("Organisation(s) does not exist.")},
                    {7, tr("User role(s) does not exist.")},
                    {8, tr("The user allready exist.")},
                    {9, tr("The user does not exist.")},
                    {10, tr("Nothing to be updated.")}}),
      isUpdate(isUpdate)
{
}
