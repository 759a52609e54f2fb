/*
 * Lists the users of one site, reading UserID, FirstName and LastName all as text, and sends with
 * the caller's token.
 */
#include "users/GetUsersInOrganisationWorker.h"

#include "api/Endpoints.h"

// UserID is read as text here, as in the full user list, never as an integer.
GetUsersInOrganisationWorker::GetUsersInOrganisationWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_USERS_IN_ORGANISATION,
                 {{QStringLiteral("UserID"), ListColumn::Text},
                  {QStringLiteral("FirstName"), ListColumn::Text},
                  {QStringLiteral("LastName"), ListColumn::Text}},
                 std::move(jwt))
{
}
