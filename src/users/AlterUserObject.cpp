/*
 * Builds the user create or edit body: Fields puts UserJson's output under "UserObject", next to
 * what AuditedRequestObject supplies.
 */
#include "users/AlterUserObject.h"

#include <QJsonArray>

AlterUserObject::AlterUserObject(QObject* parent, bool isUpdate)
    : AuditedRequestObject(parent), isUpdate(isUpdate)
{
}

QJsonObject AlterUserObject::UserJson(const stUSR_OBJECT& user, bool isUpdate)
{
    // Each site becomes {"OrganisationID": id, "Roles": [{"RoleID": id}, ...]}; for example, site
    // 4 with roles 2 and 7 gives {"OrganisationID":4,"Roles":[{"RoleID":2},{"RoleID":7}]}.
    QJsonArray organisations;
    for (const stUSR_ORG_ITEM& organisation : user.Organisations) {
        QJsonArray roles;
        for (const stUSR_ROLE_ITEM& role : organisation.Roles)
            roles.append(QJsonObject{{QStringLiteral("RoleID"), role.RoleID}});
        organisations.append(QJsonObject{{QStringLiteral("OrganisationID"), organisation.OrganisationID},
                                         {QStringLiteral("Roles"), roles}});
    }

    QJsonObject json{{QStringLiteral("FirstName"), user.FirstName},
                     {QStringLiteral("Lastname"), user.Lastname},
                     {QStringLiteral("Email"), user.Email},
                     {QStringLiteral("Title"), user.Title},
                     {QStringLiteral("ContactNumber"), user.ContactNumber},
                     {QStringLiteral("Organisations"), organisations}};
    // A create sends no UserID key at all, rather than an empty one.
    if (isUpdate)
        json.insert(QStringLiteral("UserID"), user.UserID);
    return json;
}

QJsonObject AlterUserObject::Fields() const
{
    return {{QStringLiteral("UserObject"), UserJson(User, isUpdate)}};
}
