/*
 * Reads one site's details from the detail reply and passes them on through
 * OrgainisationDetailsReady. ReadOrganisation flattens the nested payload into one stORG_OBJECT
 * for the site editor.
 */
#include "sites/GetOrganisationDetailWorker.h"

#include "api/Endpoints.h"
#include "api/JsonRead.h"

GetOrganisationDetailWorker::GetOrganisationDetailWorker(QObject* parent)
    : DetailWorker(parent, Endpoint::GET_ORGANISATION_DETAIL)
{
}

stORG_OBJECT GetOrganisationDetailWorker::ReadOrganisation(const QJsonObject& info)
{
    using namespace JsonRead;
    // Details, Address and ContractDetails sit inside OrganisationDetails, the same nesting
    // AlterOrganisationObject sends. The tree flags, parent and timezone sit directly in
    // OrganisationDetails.
    const QJsonObject organisation = Object(info.value(QLatin1String("OrganisationDetails")));
    const QJsonObject details = Object(organisation.value(QLatin1String("Details")));
    const QJsonObject address = Object(organisation.value(QLatin1String("Address")));
    const QJsonObject contract = Object(organisation.value(QLatin1String("ContractDetails")));

    stORG_OBJECT record;
    record.IsParent = Flag(organisation.value(QLatin1String("IsParent")));
    record.IsTopLevelParent = Flag(organisation.value(QLatin1String("IsTopLevelParent")));
    record.ParentID = Int32(organisation.value(QLatin1String("ParentID")));
    record.Timezone = Text(organisation.value(QLatin1String("Timezone")));

    record.Name = Text(details.value(QLatin1String("Name")));
    record.ClientNumber = Text(details.value(QLatin1String("ClientNumber")));
    record.Website = Text(details.value(QLatin1String("Website")));
    record.VATNumber = Text(details.value(QLatin1String("VATNumber")));
    record.Email = Text(details.value(QLatin1String("Email")));
    record.ContactNumber = Text(details.value(QLatin1String("ContactNumber")));

    record.Country = Text(address.value(QLatin1String("Country")));
    record.Province = Text(address.value(QLatin1String("Province")));
    record.City = Text(address.value(QLatin1String("City")));
    record.PostalCode = Text(address.value(QLatin1String("PostalCode")));
    record.StreetName = Text(address.value(QLatin1String("StreetName")));
    record.StreetNumber = Text(address.value(QLatin1String("StreetNumber")));
    record.BuildingNumber = Text(address.value(QLatin1String("BuildingNumber")));

    // Contract dates are kept as the server's text. The editor turns them into dates with
    // ServerDate, and a save sends them back in ContractDateText's form, so the text changes on a
    // round trip.
    record.StartDate = Text(contract.value(QLatin1String("StartDate")));
    record.EndDate = Text(contract.value(QLatin1String("EndDate")));
    return record;
}

void GetOrganisationDetailWorker::EmitDetails(bool status, const QJsonObject& info, const QString& message)
{
    // On failure the payload is not read; an empty record goes out with the message.
    emit OrgainisationDetailsReady(status, status ? ReadOrganisation(info) : stORG_OBJECT(), message);
}
