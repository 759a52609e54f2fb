/*
 * Sends one user delete and turns the server's result codes into outcomes. Codes 1 to 3 become
 * fixed failure texts. Codes 4 and 5 read the record that blocks the delete from the reply and
 * emit it as a yes/no question instead of a plain failure.
 */
#include "users/DeleteUserWorker.h"

#include "api/Endpoints.h"
#include "api/JsonRead.h"

DeleteUserWorker::DeleteUserWorker(QObject* parent)
    : ChangeWorker(parent, Endpoint::DELETE_USER, tr("User(s) deleted successfully."),
                   {{1, tr("Something went wrong deleting the user.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("The user does not exist.")}})
{
}

bool DeleteUserWorker::HandleResultCode(int code)
{
    // Any other code is reported as not handled here.
    if (code != 4 && code != 5)
        return false;

    const QJsonObject info = InfoObject();
    const int id = JsonRead::Int32(info.value(QLatin1String("ItemID")));
    const QString description = JsonRead::Text(info.value(QLatin1String("ItemDescription")));

    // The ID and description come from the reply's info object; code 4 names a notification band,
    // code 5 a report.
    if (code == 4)
        emit SoleUserInNotification(id, description +
                                            tr("\n\rDo you want to also want to delete this notification?"));
    else
        emit SoleUserInService(id, description + tr("\n\rDo you want to also want to delete this report?"));
    return true;
}
