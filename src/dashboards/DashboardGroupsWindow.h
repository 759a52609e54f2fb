#pragma once

#include "kit/DisplayForm.h"

class DeleteDashboardGroupWorker;
class GetDashboardGroupsWorker;

// The dashboard group page: lists the groups, opens the group editor, and deletes the selected groups
// with one reason, all at once.
class DashboardGroupsWindow : public DisplayForm
{
    Q_OBJECT

public:
    DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt);

protected:
    void EditItem() override;
    void DeleteItems() override;
    void AddItem() override;

private:
    GetDashboardGroupsWorker* groupsWorker;
    DeleteDashboardGroupWorker* deleteWorker;
};
