#pragma once

#include "api/RequestObject.h"

// The body of one report (service group) delete.
class DeleteServiceGroupObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteServiceGroupObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("ServiceGroupID"), parent)
    {
    }

    void SetServiceGroupID(int serviceGroupID) { SetId(serviceGroupID); }
};
