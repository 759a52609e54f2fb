#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One device of a dashboard group. The name comes with the details and is never sent.
struct stDASH_DEVICE_ITEM
{
    QString DeviceID;
    qint32 DevicePosition = 0;
    QString Name;
};

// One user who may see a dashboard group. The names come with the details and are never sent.
struct stDASH_USER_ITEM
{
    QString UserID;
    QString Firstname;
    QString Lastname;
};

// One dashboard group: devices of one site in order, and the site's users who may see them.
struct stDASH_OBJECT
{
    qint32 DashboardGroupID = 0;
    QString GroupName;
    qint32 OrganisationID = 0;
    QString Organisation;
    bool IsMain = false;
    bool IsEnabled = false;
    QList<stDASH_DEVICE_ITEM> DevicesInDashboardGroup;
    QList<stDASH_USER_ITEM> UsersInDashboardGroup;
};

Q_DECLARE_METATYPE(stDASH_OBJECT)
