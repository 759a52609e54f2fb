/*
 * Fetches one user's details and parses the nested reply into an stUSR_OBJECT. The user's own text
 * fields are read first, then each site with the roles held there. ReadUser is static, so a caller
 * can parse a details payload without a worker. A failed request emits an empty record along with
 * the message, so a receiver must check the status before using the user.
 */
#include "users/GetUserDetailWorker.h"

#include "api/Endpoints.h"
#include "api/JsonRead.h"

#include <QJsonArray>

GetUserDetailWorker::GetUserDetailWorker(QObject* parent) : DetailWorker(parent, Endpoint::GET_USER_DETAIL) {}

stUSR_OBJECT GetUserDetailWorker::ReadUser(const QJsonObject& info)
{
    using namespace JsonRead;
    const QJsonObject details = Object(info.value(QLatin1String("UserDetails")));

    stUSR_OBJECT user;
    user.UserID = Text(details.value(QLatin1String("UserID")));
    user.FirstName = Text(details.value(QLatin1String("FirstName")));
    user.Lastname = Text(details.value(QLatin1String("Lastname")));
    user.Email = Text(details.value(QLatin1String("Email")));
    user.Title = Text(details.value(QLatin1String("Title")));
    user.ContactNumber = Text(details.value(QLatin1String("ContactNumber")));

    // A missing or non-array Organisations value reads as an empty array, leaving the user with no
    // sites.
    const QJsonArray organisations = details.value(QLatin1String("Organisations")).toArray();
    // Sites and their roles keep reply order, and duplicates are kept as they come.
    for (const QJsonValue& organisationValue : organisations) {
        const QJsonObject organisation = Object(organisationValue);
        stUSR_ORG_ITEM site;
        site.OrganisationID = Int32(organisation.value(QLatin1String("OrganisationID")));
        site.Organisation = Text(organisation.value(QLatin1String("Organisation")));
        // The same holds for Roles: when it is absent, the site is kept with no roles.
        const QJsonArray roles = organisation.value(QLatin1String("Roles")).toArray();
        for (const QJsonValue& roleValue : roles) {
            const QJsonObject roleObject = Object(roleValue);
            stUSR_ROLE_ITEM role;
            role.RoleID = Int32(roleObject.value(QLatin1String("RoleID")));
            role.Name = Text(roleObject.value(QLatin1String("Name")));
            site.Roles.append(role);
        }
        user.Organisations.append(site);
    }
    return user;
}

void GetUserDetailWorker::EmitDetails(bool status, const QJsonObject& info, const QString& message)
{
    // ReadUser runs only on success, so a failed reply is never parsed.
    emit UserDetailsReady(status, status ? ReadUser(info) : stUSR_OBJECT(), message);
}
