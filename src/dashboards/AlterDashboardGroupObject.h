#pragma once

#include "api/RequestObject.h"
#include "dashboards/stDASH_OBJECT.h"

// The body of a dashboard group create or edit. User and device IDs travel as text, positions as numbers.
class AlterDashboardGroupObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    AlterDashboardGroupObject(QObject* parent, bool isUpdate);

    void SetDashboardGroupObject(const stDASH_OBJECT& group) { Group = group; }

protected:
    QJsonObject Fields() const override;

private:
    bool isUpdate;
    stDASH_OBJECT Group;
};
