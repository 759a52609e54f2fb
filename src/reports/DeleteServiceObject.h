#pragma once

#include "api/RequestObject.h"

// The body of one report attachment (service) delete.
class DeleteServiceObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit DeleteServiceObject(QObject* parent = nullptr);

    void SetServiceID(int serviceID) { ServiceID = serviceID; }

protected:
    QJsonObject Fields() const override;

private:
    qint32 ServiceID = 0;
};
