#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One role of a user at one site. The name comes with the details and is never sent.
struct stUSR_ROLE_ITEM
{
    qint32 RoleID = 0;
    QString Name;
};

// One site at which a user holds roles. The site's name comes with the details and is never sent.
struct stUSR_ORG_ITEM
{
    qint32 OrganisationID = 0;
    QString Organisation;
    QList<stUSR_ROLE_ITEM> Roles;
};

// One user with the user's roles per site, as the details arrive and as the editor saves them.
struct stUSR_OBJECT
{
    QString UserID;
    QString FirstName;
    QString Lastname;
    QString Email;
    QString Title;
    QString ContactNumber;
    QList<stUSR_ORG_ITEM> Organisations;
};

Q_DECLARE_METATYPE(stUSR_OBJECT)
