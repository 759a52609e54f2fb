#pragma once

#include "api/ChangeWorker.h"

// Creates a dashboard group, or edits one when made for editing; the edit flag picks the endpoint and texts.
class AlterDashboardGroupWorker : public ChangeWorker
{
    Q_OBJECT

public:
    AlterDashboardGroupWorker(QObject* parent, bool isUpdate);

signals:
    void DashboardGroupAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit DashboardGroupAltered(status, message); }
};
