/*
 * Builds the dashboard group body. It holds the name, the site, the users as objects carrying only
 * UserID, and the devices as objects carrying DeviceID and DevicePosition, all nested under
 * DashboardGroupObject beside the audited fields.
 */
#include "dashboards/AlterDashboardGroupObject.h"

#include <QJsonArray>

AlterDashboardGroupObject::AlterDashboardGroupObject(QObject* parent, bool isUpdate)
    : AuditedRequestObject(parent), isUpdate(isUpdate)
{
}

QJsonObject AlterDashboardGroupObject::Fields() const
{
    QJsonArray users;
    for (const stDASH_USER_ITEM& user : Group.UsersInDashboardGroup)
        users.append(QJsonObject{{QStringLiteral("UserID"), user.UserID}});
    QJsonArray devices;
    for (const stDASH_DEVICE_ITEM& device : Group.DevicesInDashboardGroup)
        devices.append(QJsonObject{{QStringLiteral("DeviceID"), device.DeviceID},
                                   {QStringLiteral("DevicePosition"), device.DevicePosition}});

    QJsonObject group{{QStringLiteral("GroupName"), Group.GroupName},
                      {QStringLiteral("OrganisationID"), Group.OrganisationID},
                      {QStringLiteral("UsersInDashboardGroup"), users},
                      {QStringLiteral("DevicesInDashboardGroup"), devices}};
    // A create sends no DashboardGroupID at all, whatever the group record holds; only an update
    // names the group.
    if (isUpdate)
        group.insert(QStringLiteral("DashboardGroupID"), Group.DashboardGroupID);
    return {{QStringLiteral("DashboardGroupObject"), group}};
}
