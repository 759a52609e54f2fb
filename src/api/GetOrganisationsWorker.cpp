/*
 * Sets up a list worker for GET_ORGANISATIONS with the login token, naming seven reply members and
 * whether each column is read as an integer or as text. The table that ListWorker passes to
 * EmitList goes out as AllOrganisationsReady.
 */
#include "api/GetOrganisationsWorker.h"

#include "api/Endpoints.h"

GetOrganisationsWorker::GetOrganisationsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_ORGANISATIONS,
                 {{QStringLiteral("OrganisationID"), ListColumn::Integer},
                  {QStringLiteral("Name"), ListColumn::Text},
                  {QStringLiteral("Parent"), ListColumn::Text},
                  {QStringLiteral("ContactPerson"), ListColumn::Text},
                  {QStringLiteral("ZPLKNNumber"), ListColumn::Text},
                  {QStringLiteral("TotalDevices"), ListColumn::Integer},
                  {QStringLiteral("TotalUsers"), ListColumn::Integer}},
                 std::move(jwt))
{
}
