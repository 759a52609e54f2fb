/*
 * Turns the detail endpoint's answer into one stDASH_OBJECT. ReadGroup reads the record under
 * DashboardGroupDetails field by field with the JsonRead helpers, then its user and device arrays
 * in server order. EmitDetails passes the result on with the status and message.
 */
#include "dashboards/GetDashboardGroupDetailWorker.h"

#include "api/JsonRead.h"

#include <QJsonArray>

GetDashboardGroupDetailWorker::GetDashboardGroupDetailWorker(QObject* parent)
    : DetailWorker(parent, Endpoint::GET_DASHBOARD_GROUP_DETAIL)
{
}

stDASH_OBJECT GetDashboardGroupDetailWorker::ReadGroup(const QJsonObject& info)
{
    using namespace JsonRead;
    const QJsonObject details = Object(info.value(QLatin1String("DashboardGroupDetails")));

    stDASH_OBJECT group;
    group.DashboardGroupID = Int32(details.value(QLatin1String("DashboardGroupID")));
    group.GroupName = Text(details.value(QLatin1String("GroupName")));
    group.OrganisationID = Int32(details.value(QLatin1String("OrganisationID")));
    group.Organisation = Text(details.value(QLatin1String("Organisation")));
    group.IsMain = Flag(details.value(QLatin1String("IsMain")));
    group.IsEnabled = Flag(details.value(QLatin1String("IsEnabled")));

    // A missing or non-array member reads as an empty array, so the group then has no users.
    const QJsonArray users = details.value(QLatin1String("UsersInDashboardGroup")).toArray();
    for (const QJsonValue& value : users) {
        const QJsonObject object = Object(value);
        stDASH_USER_ITEM user;
        user.UserID = Text(object.value(QLatin1String("UserID")));
        user.Firstname = Text(object.value(QLatin1String("Firstname")));
        user.Lastname = Text(object.value(QLatin1String("Lastname")));
        group.UsersInDashboardGroup.append(user);
    }
    // Devices are appended in the order sent; DevicePosition is read as given and not used to
    // sort.
    const QJsonArray devices = details.value(QLatin1String("DevicesInDashboardGroup")).toArray();
    for (const QJsonValue& value : devices) {
        const QJsonObject object = Object(value);
        stDASH_DEVICE_ITEM device;
        device.DeviceID = Text(object.value(QLatin1String("DeviceID")));
        device.DevicePosition = Int32(object.value(QLatin1String("DevicePosition")));
        device.Name = Text(object.value(QLatin1String("Name")));
        group.DevicesInDashboardGroup.append(device);
    }
    return group;
}

void GetDashboardGroupDetailWorker::EmitDetails(bool status, const QJsonObject& info, const QString& message)
{
    // On failure ReadGroup is skipped, and listeners get a default group with ID 0 and empty
    // lists, plus the server message.
    emit DashboardGroupDetailsReady(status, status ? ReadGroup(info) : stDASH_OBJECT(), message);
}
