#include "reports/ServicesWindow.h"

#include "kit/MessageBoxes.h"
#include "kit/ui_DisplayForm.h"
#include "reports/AlterServiceWindow.h"
#include "reports/DeleteServiceGroupObject.h"
#include "reports/DeleteServiceGroupWorker.h"
#include "reports/EnableDisableServiceObject.h"
#include "reports/EnableDisableServiceWorker.h"
#include "reports/GetServicesWorker.h"

#include <QHeaderView>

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
    for (ManagementAPIWorker* worker : {static_cast<ManagementAPIWorker*>(servicesWorker),
                                        static_cast<ManagementAPIWorker*>(enableDisableWorker),
                                        static_cast<ManagementAPIWorker*>(deleteWorker)})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &ServicesWindow::ShowWorkerError);
}

void ServicesWindow::LoadAllItems()
{
    servicesWorker->SendRequest();
}

void ServicesWindow::ResetButtons()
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

void ServicesWindow::AllItemsReady(bool status, ResultTable data)
{
    DisplayForm::AllItemsReady(status, data);
    ui->tbDisplayFormAll->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ServicesWindow::EnableDisableItems()
{
    const QStringList ids = SelectedIds();
    QString reason;
    if (!ids.isEmpty() &&
        !MessageBoxes::AskReason(
            this, tr("Are you sure you want to enable/disable %1 report(s)?\r\nReason:").arg(ids.size()),
            &reason))
        return;

    EnableDisableServiceObject request;
    request.SetUserEmail(userEmail);
    for (const QString& id : ids)
        request.AddServiceGroupID(id.toInt());
    if (!reason.isEmpty())
        request.SetReason(reason);
    enableDisableWorker->Send(request);
}

void ServicesWindow::DeleteItems()
{
    QString reason;
    if (!MessageBoxes::AskReason(
            this, tr("Are you sure you want to delete the selected report(s)?\r\nReason:"), &reason))
        return;

    // Read after the question: the selection may have changed while it was open.
    const QStringList ids = SelectedIds();
    if (ids.isEmpty())
        return;
    BeginDeleteBatch();
    DeleteServiceGroupObject request;
    for (const QString& id : ids) {
        request.SetServiceGroupID(id.toInt());
        request.SetUserEmail(userEmail);
        request.SetReason(reason);
        deleteWorker->Send(request);
        expected++;
    }
}

void ServicesWindow::EditItem()
{
    const QString id = SingleSelectedId(tr("Select a single item to edit."));
    if (id.isEmpty())
        return;
    OpenAlterWindow(true, id.toInt());
}

void ServicesWindow::AddItem()
{
    OpenAlterWindow(false, 0);
}

void ServicesWindow::OpenAlterWindow(bool isUpdate, int serviceGroupID)
{
    alterWindow = new AlterServiceWindow(this, userEmail, isUpdate, serviceGroupID, jwt);
    AlterServiceWindow* page = alterWindow;
    connect(page, &AlterServiceWindow::GoToMainScreen, this, [this, page] {
        if (page == alterWindow)
            CloseAlterWindow();
    });
    ShowChildPage(page);
}

void ServicesWindow::CloseAlterWindow()
{
    AlterServiceWindow* page = alterWindow;
    alterWindow = nullptr;
    CloseChildPage(page);
}
