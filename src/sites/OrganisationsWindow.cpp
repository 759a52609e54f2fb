#include "sites/OrganisationsWindow.h"

#include "api/GetOrganisationsWorker.h"
#include "kit/MessageBoxes.h"
#include "kit/ui_DisplayForm.h"
#include "sites/AlterOrganisationsWindow.h"
#include "sites/DeleteOrganisationObject.h"
#include "sites/DeleteOrganisationWorker.h"
#include "sites/GetParentsWorker.h"
#include "sites/NotificationSetupReportObject.h"
#include "sites/NotificationSetupReportWorker.h"

#include <QHeaderView>

OrganisationsWindow::OrganisationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)),
      sitesWorker(new GetOrganisationsWorker(this, this->jwt)),
      parentsWorker(new GetParentsWorker(this, this->jwt)), deleteWorker(new DeleteOrganisationWorker(this)),
      reportWorker(new NotificationSetupReportWorker(this))
{
    connect(sitesWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &OrganisationsWindow::AllItemsReady);
    // The filter lists parent sites: choosing one keeps the parent and the sites under it.
    connect(parentsWorker, &GetParentsWorker::AllParentsReady, this,
            &OrganisationsWindow::OrganisationFilterReady);
    connect(deleteWorker, &DeleteOrganisationWorker::OrganisationDeleted, this,
            &OrganisationsWindow::ItemDeleted);
    connect(reportWorker, &NotificationSetupReportWorker::NotificationSetupReport, this,
            &OrganisationsWindow::ProcessNotificationSetupReport);
    for (ManagementAPIWorker* worker :
         {static_cast<ManagementAPIWorker*>(sitesWorker), static_cast<ManagementAPIWorker*>(parentsWorker),
          static_cast<ManagementAPIWorker*>(deleteWorker), static_cast<ManagementAPIWorker*>(reportWorker)})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &OrganisationsWindow::ShowWorkerError);
}

void OrganisationsWindow::LoadAllItems()
{
    sitesWorker->SendRequest();
}

void OrganisationsWindow::LoadOrganisationFilter()
{
    parentsWorker->SendRequest();
}

void OrganisationsWindow::ResetButtons()
{
    DisplayForm::ResetButtons();
    ui->btnDisplayFormCancelSelection->setVisible(true);
    ui->btnDisplayFormDelete->setVisible(true);
    ui->btnDisplayFormEdit->setVisible(true);
    ui->btnDisplayFormNotificationReport->setVisible(true);
    ui->btnDisplayFormEnableDisable->setVisible(false);
    ui->btnDisplayFormViewDetails->setVisible(false);
    ui->btnDisplayFormDataExport->setVisible(false);
}

void OrganisationsWindow::AllItemsReady(bool status, ResultTable data)
{
    DisplayForm::AllItemsReady(status, data);
    ui->tbDisplayFormAll->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void OrganisationsWindow::OpenAlterWindow(bool isUpdate, int organisationID)
{
    alterWindow = new AlterOrganisationsWindow(this, userEmail, isUpdate, organisationID, jwt);
    AlterOrganisationsWindow* page = alterWindow;
    connect(page, &AlterOrganisationsWindow::GoToMainScreen, this, [this, page] {
        if (page == alterWindow)
            CloseAlterWindow();
    });
    ShowChildPage(page);
}

void OrganisationsWindow::CloseAlterWindow()
{
    AlterOrganisationsWindow* page = alterWindow;
    alterWindow = nullptr;
    CloseChildPage(page);
}

void OrganisationsWindow::AddItem()
{
    OpenAlterWindow(false, 0);
}

void OrganisationsWindow::EditItem()
{
    const QString id = SingleSelectedId(tr("Select a single item to edit."));
    if (id.isEmpty())
        return;
    OpenAlterWindow(true, id.toInt());
}

void OrganisationsWindow::DeleteItems()
{
    QString reason;
    if (!MessageBoxes::AskReason(this, tr("Are you sure you want to delete the selected site(s)?\r\nReason:"),
                                 &reason))
        return;

    const QStringList ids = SelectedIds();
    if (ids.isEmpty())
        return;
    BeginDeleteBatch();
    DeleteOrganisationObject request;
    for (const QString& id : ids) {
        request.SetOrganisationID(id.toInt());
        request.SetUserEmail(userEmail);
        request.SetReason(reason);
        deleteWorker->Send(request);
        expected++;
    }
}

void OrganisationsWindow::NotificationReport()
{
    const QString id = SingleSelectedId(tr("Select a single site to export notifications."));
    if (id.isEmpty())
        return;
    NotificationSetupReportObject request;
    request.SetReportDetails(id.toInt(), userEmail);
    reportWorker->Send(request);
}

void OrganisationsWindow::ProcessNotificationSetupReport(bool status, QString message)
{
    if (!status) {
        MessageBoxes::Critical(this, MessageBoxes::Title(), message);
        return;
    }
    MessageBoxes::Information(this, MessageBoxes::Title(), message);
    Refresh();
}
