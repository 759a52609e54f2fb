#include "dashboards/DashboardGroupsWindow.h"

#include "dashboards/AlterDashboardGroupWindow.h"
#include "dashboards/DeleteDashboardGroupObject.h"
#include "dashboards/DeleteDashboardGroupWorker.h"
#include "dashboards/GetDashboardGroupsWorker.h"

#include <QHeaderView>
#include <QTableView>

DashboardGroupsWindow::DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)),
      groupsWorker(new GetDashboardGroupsWorker(this, this->jwt)),
      deleteWorker(new DeleteDashboardGroupWorker(this))
{
    connect(groupsWorker, &GetDashboardGroupsWorker::AllDashboardGroupsReady, this,
            &DashboardGroupsWindow::AllItemsReady);
    connect(deleteWorker, &DeleteDashboardGroupWorker::DashboardGroupDeleted, this,
            &DashboardGroupsWindow::ItemDeleted);
    WatchWorkers({groupsWorker, deleteWorker});
    ShowActions(Action::Cancel | Action::Edit | Action::Delete);
}

void DashboardGroupsWindow::LoadAllItems()
{
    groupsWorker->SendRequest();
}

void DashboardGroupsWindow::AllItemsReady(bool status, ResultTable data)
{
    DisplayForm::AllItemsReady(status, data);
    ListView()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void DashboardGroupsWindow::AddItem()
{
    OpenChildPage(new AlterDashboardGroupWindow(this, userEmail, false, 0, jwt));
}

void DashboardGroupsWindow::EditItem()
{
    const QString id = SingleSelectedId(tr("Select a single item to edit."));
    if (!id.isEmpty())
        OpenChildPage(new AlterDashboardGroupWindow(this, userEmail, true, id.toInt(), jwt));
}

void DashboardGroupsWindow::DeleteItems()
{
    DeleteSelected(tr("Are you sure you want to delete the selected dashboard group(s)?\r\nReason:"),
                   deleteWorker, MakeDeleteBody(&DeleteDashboardGroupObject::SetDashboardGroupID));
}
