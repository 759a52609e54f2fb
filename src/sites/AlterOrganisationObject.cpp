/*
 * Builds the JSON body for creating or editing a site from the stored record. Fields nests the
 * details, address and contract under "OrganisationObject", and ToJsonObject takes the audited
 * base body and removes an empty reason. The edit flag given at construction decides whether the
 * site's ID is added at the top level. Both setters must run before the body is read.
 */
#include "sites/AlterOrganisationObject.h"

AlterOrganisationObject::AlterOrganisationObject(QObject* parent, bool isUpdate)
    : AuditedRequestObject(parent), isUpdate(isUpdate)
{
}

QJsonObject AlterOrganisationObject::Fields() const
{
    QJsonObject details{{QStringLiteral("Name"), Organisation.Name},
                        {QStringLiteral("ClientNumber"), Organisation.ClientNumber},
                        {QStringLiteral("VATNumber"), Organisation.VATNumber},
                        {QStringLiteral("Email"), Organisation.Email},
                        {QStringLiteral("ContactNumber"), Organisation.ContactNumber}};
    // An empty website is left out of the body instead of being sent as an empty string; the
    // building number below follows the same rule.
    if (!Organisation.Website.isEmpty())
        details.insert(QStringLiteral("Website"), Organisation.Website);

    QJsonObject address{{QStringLiteral("Country"), Organisation.Country},
                        {QStringLiteral("Province"), Organisation.Province},
                        {QStringLiteral("City"), Organisation.City},
                        {QStringLiteral("PostalCode"), Organisation.PostalCode},
                        {QStringLiteral("StreetName"), Organisation.StreetName},
                        {QStringLiteral("StreetNumber"), Organisation.StreetNumber}};
    if (!Organisation.BuildingNumber.isEmpty())
        address.insert(QStringLiteral("BuildingNumber"), Organisation.BuildingNumber);

    // The contract dates go out as the text stored in the record. The editor fills that text with
    // ContractDateText, so the server gets a date such as "Fri Dec 11 2026".
    const QJsonObject contract{{QStringLiteral("StartDate"), Organisation.StartDate},
                               {QStringLiteral("EndDate"), Organisation.EndDate}};

    const QJsonObject organisation{{QStringLiteral("Details"), details},
                                   {QStringLiteral("Address"), address},
                                   {QStringLiteral("ContractDetails"), contract},
                                   {QStringLiteral("Timezone"), Organisation.Timezone},
                                   {QStringLiteral("IsParent"), Organisation.IsParent},
                                   {QStringLiteral("IsTopLevelParent"), Organisation.IsTopLevelParent},
                                   {QStringLiteral("ParentID"), Organisation.ParentID}};

    QJsonObject body{{QStringLiteral("OrganisationObject"), organisation}};
    // Only the edit body names the site. A create body has no "OrganisationID" key, whatever
    // SetOrganisationID stored.
    if (isUpdate)
        body.insert(QStringLiteral("OrganisationID"), OrganisationID);
    return body;
}

QJsonObject AlterOrganisationObject::ToJsonObject() const
{
    // The base body is kept as AuditedRequestObject builds it. Only its Reason key is removed, and
    // only when the reason is empty; every other key stays.
    QJsonObject body = AuditedRequestObject::ToJsonObject();
    if (Reason.isEmpty())
        body.remove(QStringLiteral("Reason"));
    return body;
}
