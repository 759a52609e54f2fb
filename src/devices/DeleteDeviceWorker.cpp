/*
 * Builds the device delete request and turns the server's codes 4 to 7 into signals naming the
 * record that holds the device as its only device. Codes 1 to 3 map to fixed messages handed to
 * the base class.
 */
#include "devices/DeleteDeviceWorker.h"

#include "api/JsonRead.h"

DeleteDeviceWorker::DeleteDeviceWorker(QObject* parent)
    : ChangeWorker(parent, Endpoint::DELETE_DEVICE, tr("Device(s) deleted successfully."),
                   {{1, tr("Something went wrong deleting the device.")},
                    {2, tr("Not all required fields were recevied by the ManagementAPI.")},
                    {3, tr("The device does not exist.")}})
{
}

bool DeleteDeviceWorker::HandleResultCode(int code)
{
    // Only codes 4 to 7 are answered here; any other code returns false and nothing is emitted.
    if (code < 4 || code > 7)
        return false;

    const QJsonObject info = InfoObject();
    const int id = JsonRead::Int32(info.value(QLatin1String("ItemID")));
    const QString description = JsonRead::Text(info.value(QLatin1String("ItemDescription")));

    switch (code) {
    case 4:
        emit SoleDeviceInNotification(
            id, description + tr("\n\rDo you want to also want to delete this notification?"));
        break;
    case 5:
        emit SoleDeviceInPlot(id, description + tr("\n\rDo you want to also want to delete this plot?"));
        break;
    case 6:
        emit SoleDeviceInService(id, description +
                                         tr("\n\rDo you want to also want to delete this attachement?"));
        break;
    // Code 7 lands here, since the guard above admits only 4 to 7.
    default:
        emit SoleDeviceInServiceGroup(id, description +
                                              tr("\n\rDo you want to also want to delete this report?"));
        break;
    }
    return true;
}
