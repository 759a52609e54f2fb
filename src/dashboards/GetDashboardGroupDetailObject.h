#pragma once

#include "api/RequestObject.h"

// The body that asks for one dashboard group with its devices and users.
class GetDashboardGroupDetailObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetDashboardGroupDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DashboardGroupID"), parent)
    {
    }

    void SetDashboardGroupID(int dashboardGroupID) { SetId(dashboardGroupID); }
};
