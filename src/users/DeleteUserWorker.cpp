#include "users/DeleteUserWorker.h"

#include "api/Endpoints.h"
#include "api/JsonRead.h"

#include <limits>

DeleteUserWorker::DeleteUserWorker(QObject* parent)
    : ChangeWorker(parent, API_DELETE_USER, tr("User(s) deleted successfully."),
                   {{1, tr("Something went wrong deleting the user.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("The user does not exist.")}})
{
}

bool DeleteUserWorker::HandleResultCode(int code)
{
    if (code != 4 && code != 5)
        return false;

    const QJsonObject info = InfoObject();
    const qint64 itemId = JsonRead::Integer(info.value(QLatin1String("ItemID")));
    // An identifier outside the 32-bit range cannot name a record; it reads as none.
    const int id = (itemId >= std::numeric_limits<int>::min() && itemId <= std::numeric_limits<int>::max())
                       ? static_cast<int>(itemId)
                       : 0;
    const QString description = JsonRead::Text(info.value(QLatin1String("ItemDescription")));

    if (code == 4)
        emit SoleUserInNotification(id, description +
                                            tr("\n\rDo you want to also want to delete this notification?"));
    else
        emit SoleUserInService(id, description + tr("\n\rDo you want to also want to delete this report?"));
    return true;
}
