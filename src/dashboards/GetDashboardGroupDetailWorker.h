#pragma once

#include "api/DetailWorker.h"
#include "dashboards/stDASH_OBJECT.h"

// One dashboard group with its users and its devices in order, for the group editor.
class GetDashboardGroupDetailWorker : public DetailWorker
{
    Q_OBJECT

public:
    explicit GetDashboardGroupDetailWorker(QObject* parent);

    // The record held in a details payload ({"DashboardGroupDetails": {...}}); missing parts read as empty.
    static stDASH_OBJECT ReadGroup(const QJsonObject& info);

signals:
    void DashboardGroupDetailsReady(bool Status, stDASH_OBJECT group, QString msg);

protected:
    void EmitDetails(bool status, const QJsonObject& info, const QString& message) override;
};
