/*
 * Wires the dashboard group list page to its list and delete workers, and opens the group editor
 * as a child page for add and edit.
 */
#include "dashboards/DashboardGroupsWindow.h"

#include "dashboards/AlterDashboardGroupWindow.h"
#include "dashboards/DeleteDashboardGroupObject.h"
#include "dashboards/DeleteDashboardGroupWorker.h"
#include "dashboards/GetDashboardGroupsWorker.h"

DashboardGroupsWindow::DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)),
      groupsWorker(new GetDashboardGroupsWorker(this, this->jwt)),
      deleteWorker(new DeleteDashboardGroupWorker(this))
{
    connect(groupsWorker, &GetDashboardGroupsWorker::AllDashboardGroupsReady, this,
            &DashboardGroupsWindow::AllItemsReady);
    connect(deleteWorker, &DeleteDashboardGroupWorker::DashboardGroupDeleted, this,
            &DashboardGroupsWindow::ItemDeleted);
    SetListWorker(groupsWorker);
    WatchWorkers({groupsWorker, deleteWorker});
    ShowActions(Action::Cancel | Action::Edit | Action::Delete);
    StretchColumnsOnLoad();
}

void DashboardGroupsWindow::AddItem()
{
    // Create mode: false with group ID 0, since no stored group exists yet.
    OpenChildPage(new AlterDashboardGroupWindow(this, userEmail, false, 0, jwt));
}

void DashboardGroupsWindow::EditItem()
{
    // Stays 0 unless SingleSelectedNumber fills it; the editor opens only when that call returns
    // true.
    int id = 0;
    if (SingleSelectedNumber(tr("Select a single item to edit."), &id))
        OpenChildPage(new AlterDashboardGroupWindow(this, userEmail, true, id, jwt));
}

void DashboardGroupsWindow::DeleteItems()
{
    // MakeDeleteBody is given SetDashboardGroupID, so the bodies it builds carry each selected ID
    // under the DashboardGroupID key.
    DeleteSelected(tr("Are you sure you want to delete the selected dashboard group(s)?\r\nReason:"),
                   deleteWorker, MakeDeleteBody(&DeleteDashboardGroupObject::SetDashboardGroupID));
}
