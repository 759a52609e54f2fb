#pragma once

#include "api/ChangeWorker.h"

// Deletes one dashboard group; the main group of a site cannot be deleted.
class DeleteDashboardGroupWorker : public ChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteDashboardGroupWorker(QObject* parent);

signals:
    void DashboardGroupDeleted(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit DashboardGroupDeleted(status, message); }
};
