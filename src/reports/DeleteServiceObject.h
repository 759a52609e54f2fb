#pragma once

#include "api/RequestObject.h"

// The body of one report attachment (service) delete.
class DeleteServiceObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteServiceObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("ServiceID"), parent)
    {
    }

    void SetServiceID(int serviceID) { SetId(serviceID); }
};
