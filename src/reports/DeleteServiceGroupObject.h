#pragma once

#include "api/RequestObject.h"

// The body of one report (service group) delete.
class DeleteServiceGroupObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit DeleteServiceGroupObject(QObject* parent = nullptr);

    void SetServiceGroupID(int serviceGroupID) { ServiceGroupID = serviceGroupID; }

protected:
    QJsonObject Fields() const override;

private:
    qint32 ServiceGroupID = 0;
};
