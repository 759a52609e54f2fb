/*
 * The notification report body sends the site ID and the user's email. SetReportDetails sets both
 * together, and it must run before the body is read.
 */
#include "sites/NotificationSetupReportObject.h"

NotificationSetupReportObject::NotificationSetupReportObject(QObject* parent) : RequestObject(parent) {}

void NotificationSetupReportObject::SetReportDetails(int organisationID, const QString& userEmail)
{
    OrganisationID = organisationID;
    UserEmail = userEmail;
}

QJsonObject NotificationSetupReportObject::ToJsonObject() const
{
    return {{QStringLiteral("OrganisationID"), OrganisationID}, {QStringLiteral("UserEmail"), UserEmail}};
}
