/*
 * Sets up the site delete request with its success text and the texts for result codes 1 to 3.
 * Unlike the create and edit worker, it is given no token here.
 */
#include "sites/DeleteOrganisationWorker.h"

#include "api/Endpoints.h"

DeleteOrganisationWorker::DeleteOrganisationWorker(QObject* parent)
    : ChangeWorker(parent, Endpoint::DELETE_ORGANISATION,
                   QStringLiteral("The request to delete the site(s) was submitted successfully."),
                   {{1, QStringLiteral("Something went wrong deleting the organisation.")},
                    {2, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
                    {3, QStringLiteral("The organisation does not exist.")}})
{
}
