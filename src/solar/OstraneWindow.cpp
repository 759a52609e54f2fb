/*
 * Runs the solar list page on top of DisplayForm. One worker fills the list, one deletes and one
 * enables or disables. The overridden actions act on the ids DisplayForm reports as selected, or
 * open the set-up or settings page over the list.
 */
#include "solar/OstraneWindow.h"

#include "kit/MessageBoxes.h"
#include "solar/AlterOstraneWindow.h"
#include "solar/DeleteOstraneObject.h"
#include "solar/DeleteOstraneWorker.h"
#include "solar/EnableDisableOstraneObject.h"
#include "solar/EnableDisableOstraneWorker.h"
#include "solar/GetOstraneWorker.h"
#include "solar/ViewOstraneDetailsWindow.h"

OstraneWindow::OstraneWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)),
      listWorker(new GetOstraneWorker(this, this->jwt)), deleteWorker(new DeleteOstraneWorker(this)),
      enableDisableWorker(new EnableDisableOstraneWorker(this))
{
    connect(listWorker, &GetOstraneWorker::AllOstraneReady, this, &OstraneWindow::AllItemsReady);
    connect(deleteWorker, &DeleteOstraneWorker::OstraneDeleted, this, &OstraneWindow::ItemDeleted);
    // Bound through the ManagementAPIWorker signal, which EnableDisableOstraneWorker inherits.
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &OstraneWindow::EnableDisableComplete);
    SetListWorker(listWorker);
    WatchWorkers({listWorker, deleteWorker, enableDisableWorker});
    ShowActions(Action::Cancel | Action::ViewDetails | Action::EnableDisable | Action::Edit | Action::Delete);
    StretchColumnsOnLoad();
}

void OstraneWindow::EnableDisableItems()
{
    // The first lambda builds the prompt from the count; for example, 3 rows read "enable/disable
    // 3 Ostrane product(s)". The last lambda gets the chosen ids and the typed reason and sends
    // one request that holds every id.
    EnableDisableSelected(
        [](int count) {
            return tr("Are you sure you want to enable/disable %1 Ostrane product(s)?\r\nReason:").arg(count);
        },
        DeleteIds::ReadText,
        [this](const QStringList& ids, const QString& reason) {
            EnableDisableOstraneObject request;
            request.SetUserEmail(userEmail);
            for (const QString& id : ids)
                request.AddDeviceID(id);
            request.SetReason(reason);
            enableDisableWorker->Send(request);
        });
}

void OstraneWindow::ViewItemDetails()
{
    const QString id = SingleSelectedId(tr("Select a single item to view details."));
    // An empty id means no single row was taken, so nothing opens.
    if (!id.isEmpty())
        OpenChildPage(new ViewOstraneDetailsWindow(this, id));
}

void OstraneWindow::EditItem()
{
    const QString id = SingleSelectedId(tr("Select a single item to edit."));
    if (!id.isEmpty())
        OpenChildPage(new AlterOstraneWindow(this, userEmail, true, id));
}

void OstraneWindow::DeleteItems()
{
    DeleteSelected(tr("Are you sure you want to delete the selected Ostrane device(s)?\r\nReason:"),
                   deleteWorker, MakeDeleteBody(&DeleteOstraneObject::SetDeviceID));
}

void OstraneWindow::AddItem()
{
    OpenChildPage(new AlterOstraneWindow(this, userEmail, false, QString()));
}
