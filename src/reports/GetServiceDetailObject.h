#pragma once

#include "api/RequestObject.h"

// The body that asks for one report with its recipients and attachments.
class GetServiceDetailObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetServiceDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("ServiceGroupID"), parent)
    {
    }

    void SetServiceGroupID(int serviceGroupID) { SetId(serviceGroupID); }
};
