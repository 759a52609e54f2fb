/*
 * Sets up the site create or edit request. The edit flag picks the endpoint, the success text and
 * the wording of error 1. Errors 2 to 9 have the same text in both modes. The result reaches
 * listeners through OrganisationAltered, which the editor page connects to SaveAnswered.
 */
#include "sites/AlterOrganisationWorker.h"

#include "api/Endpoints.h"

AlterOrganisationWorker::AlterOrganisationWorker(QObject* parent, bool isUpdate, QString jwt)
    : ChangeWorker(
          parent, isUpdate ? Endpoint::EDIT_ORGANISATION : Endpoint::CREATE_ORGANISATION,
          isUpdate ? QStringLiteral("Site updated successfully.")
                   : QStringLiteral("Site created successfully."),
          {{1, isUpdate ? QStringLiteral("Something went wrong updating the site.")
                        : QStringLiteral("Something went wrong creating the site.")},
           {2, QStringLiteral("Please fill in all the required fields indicated with *")},
           {3, QStringLiteral("Enter a valid email address.")},
           {4, QStringLiteral("Enter the phone number in format the format starting with 0xx.")},
           {5, QStringLiteral("Enter the Client Number in the ZPLKN-00000 format. If no ZPLKN number "
                              "exist use XXXXX.")},
           {6, QStringLiteral("No special characters are allowed.")},
           {7, QStringLiteral("Choose a valid contract term.")},
           {8, QStringLiteral("Invalid OrganisationID supplied.")},
           {9, QStringLiteral("Nothing to be updated.")}},
          std::move(jwt))
{
}
