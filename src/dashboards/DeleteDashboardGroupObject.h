/*
 * The ID goes out under the DashboardGroupID key with the audit fields; SetDashboardGroupID only
 * forwards to SetId.
 */
#pragma once

#include "api/RequestObject.h"

// The body of one dashboard group delete.
class DeleteDashboardGroupObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteDashboardGroupObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("DashboardGroupID"), parent)
    {
    }

    void SetDashboardGroupID(int dashboardGroupID) { SetId(dashboardGroupID); }
};
