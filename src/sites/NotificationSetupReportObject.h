#pragma once

#include "api/RequestObject.h"

// The body that asks the server for the notification setup report of one site. The report goes to the
// user named here, so there is no placeholder address: the caller always sets the real one.
class NotificationSetupReportObject : public RequestObject
{
    Q_OBJECT

public:
    explicit NotificationSetupReportObject(QObject* parent = nullptr);

    void SetReportDetails(int organisationID, const QString& userEmail);

protected:
    QJsonObject ToJsonObject() const override;

private:
    QString UserEmail;
    qint32 OrganisationID = 0;
};
