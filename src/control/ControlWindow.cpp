/*
 * Shows the control band list and ties its actions to three workers: the list worker fills the
 * table, the enable/disable worker takes one request holding every selected band, and the delete
 * worker goes to the base's delete step with a body that sets the band ID. Edit and add both open
 * the band editor as a child page. Edit passes the selected band and its control type; add passes
 * band 0 with the IO type.
 */
#include "control/ControlWindow.h"

#include "control/AlterControlBandsWindow.h"
#include "control/DeleteControlBandObject.h"
#include "control/DeleteControlBandWorker.h"
#include "control/EnableDisableControlBandObject.h"
#include "control/EnableDisableControlBandWorker.h"
#include "control/GetControlBandsWorker.h"
#include "control/stCTRL_OBJECT.h"
#include "kit/DeleteBody.h"

#include <QTableView>

namespace {

DeleteBody DeleteBandBody()
{
    // The delete body is built around the request object's band ID setter, so each delete names
    // one band.
    return MakeDeleteBody(&DeleteControlBandObject::SetControlBandID);
}

} // namespace

ControlWindow::ControlWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)), bandsWorker(new GetControlBandsWorker(this)),
      enableDisableWorker(new EnableDisableControlBandWorker(this)),
      deleteWorker(new DeleteControlBandWorker(this))
{
    connect(bandsWorker, &GetControlBandsWorker::AllControlBandsReady, this, &ControlWindow::AllItemsReady);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &ControlWindow::EnableDisableComplete);
    connect(deleteWorker, &DeleteControlBandWorker::ControlBandDeleted, this, &ControlWindow::ItemDeleted);
    SetListWorker(bandsWorker);
    WatchWorkers({bandsWorker, enableDisableWorker, deleteWorker});
    ShowActions(Action::EnableDisable | Action::Cancel | Action::Delete | Action::Edit);
    StretchColumnsOnLoad();
}

AlterControlBandsWindow* ControlWindow::AlterWindow() const
{
    // qobject_cast gives null when no child page is open or when the open page is not a band
    // editor.
    return qobject_cast<AlterControlBandsWindow*>(ChildPage());
}

void ControlWindow::AllItemsReady(bool status, ResultTable data)
{
    DisplayForm::AllItemsReady(status, data);
    // Column 1 holds the control type, which only picks the editor's kind.
    ListView()->hideColumn(1);
}

void ControlWindow::EnableDisableItems()
{
    EnableDisableSelected(
        [](int count) {
            return tr("Are you sure you want to enable/disable %1 control bands(s)?\r\nReason:").arg(count);
        },
        [this](const QList<int>& ids, const QString& reason) {
            // One request carries every selected ID, the user and the reason.
            EnableDisableControlBandObject request;
            request.SetUserEmail(userEmail);
            for (int id : ids)
                request.AddControlBandID(id);
            request.SetReason(reason);
            enableDisableWorker->Send(request);
        });
}

void ControlWindow::DeleteItems()
{
    DeleteSelected(tr("Are you sure you want to delete the selected control band(s)?\r\nReason:"),
                   deleteWorker, DeleteBandBody());
}

void ControlWindow::EditItem()
{
    int controlBandID = 0;
    // On a false return nothing opens, and controlBandID is not used.
    if (!SingleSelectedNumber(tr("Select a single item to edit."), &controlBandID))
        return;
    // The type picks the editor's kind; the list shows it in its hidden column.
    OpenAlterWindow(true, controlBandID, SelectedText(1).toInt());
}

void ControlWindow::AddItem()
{
    // A new band has no ID yet (0) and opens the editor for the IO kind.
    OpenAlterWindow(false, 0, CTRL_TYPE_IO);
}

void ControlWindow::OpenAlterWindow(bool isUpdate, int controlBandID, int controlTypeID)
{
    OpenChildPage(new AlterControlBandsWindow(this, userEmail, isUpdate, controlBandID, controlTypeID, jwt));
}
