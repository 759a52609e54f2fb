/*
 * Lists the users the logged-in user may see, reading all eight declared columns as text, in the
 * order given. The Organisations column stays plain text rather than a nested list.
 */
#include "users/GetUsersWorker.h"

#include "api/Endpoints.h"

// The token is moved into the base class, so the caller's copy is not used after this.
GetUsersWorker::GetUsersWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_USERS,
                 {{QStringLiteral("UserID"), ListColumn::Text},
                  {QStringLiteral("Email"), ListColumn::Text},
                  {QStringLiteral("Title"), ListColumn::Text},
                  {QStringLiteral("Firstname"), ListColumn::Text},
                  {QStringLiteral("Lastname"), ListColumn::Text},
                  {QStringLiteral("Ignore"), ListColumn::Text},
                  {QStringLiteral("Phone"), ListColumn::Text},
                  {QStringLiteral("Organisations"), ListColumn::Text}},
                 std::move(jwt))
{
}
