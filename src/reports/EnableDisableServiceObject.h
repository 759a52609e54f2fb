#pragma once

#include "api/RequestObject.h"

#include <QList>

// The body that enables or disables reports, all chosen ones in one request. The reason goes out only
// when the user gave one.
class EnableDisableServiceObject : public RequestObject
{
    Q_OBJECT

public:
    explicit EnableDisableServiceObject(QObject* parent = nullptr);

    void SetUserEmail(const QString& userEmail) { UserEmail = userEmail; }
    void AddServiceGroupID(int serviceGroupID) { ServiceGroupIDs.append(serviceGroupID); }
    void SetReason(const QString& reason) { Reason = reason; }

protected:
    QJsonObject ToJsonObject() const override;

private:
    QString UserEmail;
    QList<int> ServiceGroupIDs;
    QString Reason;
};
