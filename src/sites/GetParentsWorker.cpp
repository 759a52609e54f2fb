/*
 * Asks for the parent sites as a two-column table, ID then name. The site editor shows the name
 * column and reads the ID from column 0.
 */
#include "sites/GetParentsWorker.h"

#include "api/Endpoints.h"

GetParentsWorker::GetParentsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_PARENTS,
                 {{QStringLiteral("OrganisationID"), ListColumn::Integer},
                  {QStringLiteral("Name"), ListColumn::Text}},
                 std::move(jwt))
{
}
