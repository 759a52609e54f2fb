/*
 * Lists every user role as rows of an integer UserRoleID and its Role text.
 */
#include "users/GetUserRolesWorker.h"

#include "api/Endpoints.h"

GetUserRolesWorker::GetUserRolesWorker(QObject* parent)
    : ListWorker(
          parent, Endpoint::GET_USER_ROLES,
          {{QStringLiteral("UserRoleID"), ListColumn::Integer}, {QStringLiteral("Role"), ListColumn::Text}})
{
}
