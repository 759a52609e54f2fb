/*
 * Runs the report list page. A list worker fills the table, and the enable/disable, delete, edit
 * and add actions each hand off to a worker or to the report editor. Enable/disable sends every
 * selected report in one request. Edit and add both open a child editor page that receives the
 * user's email and token.
 */
#include "reports/ServicesWindow.h"

#include "reports/AlterServiceWindow.h"
#include "reports/DeleteServiceGroupObject.h"
#include "reports/DeleteServiceGroupWorker.h"
#include "reports/EnableDisableServiceObject.h"
#include "reports/EnableDisableServiceWorker.h"
#include "reports/GetServicesWorker.h"

ServicesWindow::ServicesWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)),
      servicesWorker(new GetServicesWorker(this, this->jwt)),
      enableDisableWorker(new EnableDisableServiceWorker(this)),
      deleteWorker(new DeleteServiceGroupWorker(this))
{
    connect(servicesWorker, &GetServicesWorker::AllServicesReady, this, &ServicesWindow::AllItemsReady);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &ServicesWindow::EnableDisableComplete);
    connect(deleteWorker, &DeleteServiceGroupWorker::ServiceGroupDeleted, this, &ServicesWindow::ItemDeleted);
    SetListWorker(servicesWorker);
    WatchWorkers({servicesWorker, enableDisableWorker, deleteWorker});
    ShowActions(Action::EnableDisable | Action::Cancel | Action::Delete | Action::Edit);
    StretchColumnsOnLoad();
}

void ServicesWindow::EnableDisableItems()
{
    EnableDisableSelected(
        [this](int count) {
            // The count fills in the question; for example, three selected rows read
            // "enable/disable 3 report(s)".
            return tr("Are you sure you want to enable/disable %1 report(s)?\r\nReason:").arg(count);
        },
        [this](const QList<int>& ids, const QString& reason) {
            // One body carries all the selected ids, so a single request toggles every chosen
            // report.
            EnableDisableServiceObject request;
            request.SetUserEmail(userEmail);
            for (int id : ids)
                request.AddServiceGroupID(id);
            // Without a reason the body carries none.
            if (!reason.isEmpty())
                request.SetReason(reason);
            enableDisableWorker->Send(request);
        });
}

void ServicesWindow::DeleteItems()
{
    DeleteSelected(tr("Are you sure you want to delete the selected report(s)?\r\nReason:"), deleteWorker,
                   MakeDeleteBody(&DeleteServiceGroupObject::SetServiceGroupID));
}

void ServicesWindow::EditItem()
{
    int id = 0;
    // The editor opens only when SingleSelectedNumber succeeds. The number it reads becomes the
    // report id and puts the editor in edit mode.
    if (SingleSelectedNumber(tr("Select a single item to edit."), &id))
        OpenChildPage(new AlterServiceWindow(this, userEmail, true, id, jwt));
}

void ServicesWindow::AddItem()
{
    // A new report opens in create mode with report id 0.
    OpenChildPage(new AlterServiceWindow(this, userEmail, false, 0, jwt));
}
