#pragma once

#include "api/RequestObject.h"

// The body that enables or disables reports, all chosen ones in one request. The reason goes out only
// when the user gave one.
class EnableDisableServiceObject : public AuditedIdListRequestObject
{
    Q_OBJECT

public:
    explicit EnableDisableServiceObject(QObject* parent = nullptr)
        : AuditedIdListRequestObject(QStringLiteral("ServiceGroupIDs"), parent)
    {
    }

    void AddServiceGroupID(int serviceGroupID) { AddId(serviceGroupID); }
};
