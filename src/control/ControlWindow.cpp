#include "control/ControlWindow.h"

#include "control/AlterControlBandsWindow.h"
#include "control/DeleteControlBandObject.h"
#include "control/DeleteControlBandWorker.h"
#include "control/EnableDisableControlBandObject.h"
#include "control/EnableDisableControlBandWorker.h"
#include "control/GetControlBandsWorker.h"
#include "control/stCTRL_OBJECT.h"
#include "kit/MessageBoxes.h"
#include "kit/ui_DisplayForm.h"

#include <QHeaderView>
#include <QItemSelectionModel>

ControlWindow::ControlWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)), bandsWorker(new GetControlBandsWorker(this)),
      enableDisableWorker(new EnableDisableControlBandWorker(this)),
      deleteWorker(new DeleteControlBandWorker(this))
{
    connect(bandsWorker, &GetControlBandsWorker::AllControlBandsReady, this, &ControlWindow::AllItemsReady);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &ControlWindow::EnableDisableComplete);
    connect(deleteWorker, &DeleteControlBandWorker::ControlBandDeleted, this, &ControlWindow::ItemDeleted);
    for (ManagementAPIWorker* worker : {static_cast<ManagementAPIWorker*>(bandsWorker),
                                        static_cast<ManagementAPIWorker*>(enableDisableWorker),
                                        static_cast<ManagementAPIWorker*>(deleteWorker)})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &ControlWindow::ShowWorkerError);
}

void ControlWindow::LoadAllItems()
{
    bandsWorker->SendRequest();
}

void ControlWindow::ResetButtons()
{
    DisplayForm::ResetButtons();
    ui->btnDisplayFormEnableDisable->setVisible(true);
    ui->btnDisplayFormCancelSelection->setVisible(true);
    ui->btnDisplayFormDelete->setVisible(true);
    ui->btnDisplayFormEdit->setVisible(true);
    ui->btnDisplayFormViewDetails->setVisible(false);
    ui->btnDisplayFormDataExport->setVisible(false);
    ui->btnDisplayFormNotificationReport->setVisible(false);
}

void ControlWindow::AllItemsReady(bool status, ResultTable data)
{
    DisplayForm::AllItemsReady(status, data);
    // Column 1 holds the control type, which only picks the editor's kind.
    ui->tbDisplayFormAll->hideColumn(1);
    ui->tbDisplayFormAll->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ControlWindow::EnableDisableItems()
{
    const QStringList ids = SelectedIds();
    QString reason;
    if (!ids.isEmpty() &&
        !MessageBoxes::AskReason(
            this,
            tr("Are you sure you want to enable/disable %1 control bands(s)?\r\nReason:").arg(ids.size()),
            &reason))
        return;

    EnableDisableControlBandObject request;
    request.SetUserEmail(userEmail);
    for (const QString& id : ids)
        request.AddControlBandID(id.toInt());
    request.SetReason(reason);
    enableDisableWorker->Send(request);
}

void ControlWindow::DeleteItems()
{
    QString reason;
    if (!MessageBoxes::AskReason(
            this, tr("Are you sure you want to delete the selected control band(s)?\r\nReason:"), &reason))
        return;

    // The rows chosen when the question was answered.
    const QStringList ids = SelectedIds();
    if (ids.isEmpty())
        return;
    BeginDeleteBatch();
    DeleteControlBandObject request;
    for (const QString& id : ids) {
        request.SetControlBandID(id.toInt());
        request.SetUserEmail(userEmail);
        request.SetReason(reason);
        deleteWorker->Send(request);
        expected++;
    }
}

void ControlWindow::EditItem()
{
    const QItemSelectionModel* selection = ui->tbDisplayFormAll->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows(0) : QModelIndexList();
    if (rows.size() != 1) {
        MessageBoxes::Information(this, MessageBoxes::Title(), tr("Select a single item to edit."));
        return;
    }
    const QAbstractItemModel* model = ui->tbDisplayFormAll->model();
    const int row = rows.first().row();
    const int controlBandID = model->index(row, 0).data().toString().toInt();
    const int controlTypeID = model->index(row, 1).data().toString().toInt();
    OpenAlterWindow(true, controlBandID, controlTypeID);
}

void ControlWindow::AddItem()
{
    OpenAlterWindow(false, 0, CTRL_TYPE_IO);
}

void ControlWindow::OpenAlterWindow(bool isUpdate, int controlBandID, int controlTypeID)
{
    alterWindow = new AlterControlBandsWindow(this, userEmail, isUpdate, controlBandID, controlTypeID, jwt);
    AlterControlBandsWindow* page = alterWindow;
    connect(page, &AlterControlBandsWindow::GoToMainScreen, this, [this, page] {
        if (page == alterWindow)
            CloseAlterWindow();
    });
    ShowChildPage(page);
}

void ControlWindow::CloseAlterWindow()
{
    AlterControlBandsWindow* page = alterWindow;
    alterWindow = nullptr;
    CloseChildPage(page);
}
