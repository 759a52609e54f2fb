#include "users/UsersWindow.h"

#include "kit/MessageBoxes.h"
#include "kit/ui_DisplayForm.h"
#include "notifications/DeleteNotificationObject.h"
#include "notifications/DeleteNotificationWorker.h"
#include "reports/DeleteServiceGroupObject.h"
#include "reports/DeleteServiceGroupWorker.h"
#include "users/AlterUsersWindow.h"
#include "users/DeleteUserObject.h"
#include "users/DeleteUserWorker.h"
#include "users/GetUsersWorker.h"

#include <QHeaderView>

UsersWindow::UsersWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    usersWorker = new GetUsersWorker(this, this->jwt);
    deleteUserWorker = new DeleteUserWorker(this);
    deleteNotificationWorker = new DeleteNotificationWorker(this);
    deleteServiceGroupWorker = new DeleteServiceGroupWorker(this);

    connect(usersWorker, &GetUsersWorker::AllUsersReady, this, &UsersWindow::AllItemsReady);
    connect(deleteUserWorker, &DeleteUserWorker::UserDeleted, this, &UsersWindow::ItemDeleted);
    connect(deleteUserWorker, &DeleteUserWorker::SoleUserInNotification, this,
            &UsersWindow::ProcessSoleUserInNotification);
    connect(deleteUserWorker, &DeleteUserWorker::SoleUserInService, this,
            &UsersWindow::ProcessSoleUserInService);
    connect(deleteNotificationWorker, &DeleteNotificationWorker::NotificationDeleted, this,
            &UsersWindow::ProcessNotificationDeleted);
    connect(deleteServiceGroupWorker, &DeleteServiceGroupWorker::ServiceGroupDeleted, this,
            &UsersWindow::ProcessServiceGroupDeleted);

    connect(usersWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::ShowWorkerError);
    for (ManagementAPIWorker* worker : {static_cast<ManagementAPIWorker*>(deleteUserWorker),
                                        static_cast<ManagementAPIWorker*>(deleteNotificationWorker),
                                        static_cast<ManagementAPIWorker*>(deleteServiceGroupWorker)})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &UsersWindow::DeleteWorkerError);
}

void UsersWindow::LoadAllItems()
{
    usersWorker->SendRequest();
}

void UsersWindow::ResetButtons()
{
    DisplayForm::ResetButtons();
    ui->btnDisplayFormEnableDisable->hide();
    ui->btnDisplayFormViewDetails->hide();
    ui->btnDisplayFormCancelSelection->show();
    ui->btnDisplayFormDelete->show();
    ui->btnDisplayFormEdit->show();
    ui->btnDisplayFormDataExport->hide();
    ui->btnDisplayFormNotificationReport->hide();
}

void UsersWindow::AllItemsReady(bool status, ResultTable data)
{
    DisplayForm::AllItemsReady(status, data);
    ui->tbDisplayFormAll->horizontalHeader()->setStretchLastSection(true);
}

void UsersWindow::AddItem()
{
    OpenEditor(false, QString());
}

void UsersWindow::EditItem()
{
    const QString userID = SingleSelectedId(tr("Select a single item to edit."));
    if (!userID.isEmpty())
        OpenEditor(true, userID);
}

void UsersWindow::OpenEditor(bool isUpdate, const QString& userID)
{
    alterWindow = new AlterUsersWindow(this, userEmail, isUpdate, userID, jwt);
    connect(alterWindow, &AlterUsersWindow::GoToMainScreen, this, &UsersWindow::CloseAlterWindow);
    ShowChildPage(alterWindow);
}

void UsersWindow::CloseAlterWindow()
{
    auto* editor = qobject_cast<AlterUsersWindow*>(sender());
    if (!editor)
        return;
    if (editor == alterWindow)
        alterWindow = nullptr;
    CloseChildPage(editor);
}

void UsersWindow::DeleteItems()
{
    // One sequence at a time: a second one would take over the replies of the first.
    if (deleting)
        return;

    QString reason;
    if (!MessageBoxes::AskReason(
            this, tr("Are you sure you want to delete the selected users(s)?\r\nReason:"), &reason))
        return;
    // The dialog runs an event loop; a sequence cannot have started meanwhile, but the selection may
    // have changed, so it is read only now.
    if (deleting)
        return;
    const QStringList ids = SelectedIds();
    if (ids.isEmpty())
        return;

    deleteReason = reason;
    pendingUserIds = ids;
    deleting = true;
    DeleteNextUser();
}

void UsersWindow::DeleteNextUser()
{
    if (pendingUserIds.isEmpty()) {
        EndDeleteSequence();
        return;
    }
    DeleteUserObject request;
    request.SetUserID(pendingUserIds.constFirst());
    request.SetUserEmail(userEmail);
    request.SetReason(deleteReason);
    deleteUserWorker->Send(request);
}

void UsersWindow::EndDeleteSequence()
{
    deleting = false;
    pendingUserIds.clear();
}

void UsersWindow::ItemDeleted(bool status, QString message)
{
    // A reply that arrives after its sequence ended (a late answer to a timed-out request) starts nothing.
    if (!deleting)
        return;
    if (!pendingUserIds.isEmpty())
        pendingUserIds.removeFirst();

    if (!status) {
        EndDeleteSequence();
        MessageBoxes::Critical(this, MessageBoxes::Title(),
                               tr("Delete stopped. Message while deleting user:\n\r") + message);
        return;
    }
    if (!pendingUserIds.isEmpty()) {
        DeleteNextUser();
        return;
    }
    EndDeleteSequence();
    MessageBoxes::Information(this, MessageBoxes::Title(), message);
    Refresh();
}

void UsersWindow::ProcessSoleUserInNotification(int notificationBandID, QString message)
{
    if (!deleting)
        return;
    if (!MessageBoxes::Question(this, MessageBoxes::Title(), message)) {
        EndDeleteSequence();
        return;
    }
    DeleteNotificationObject request;
    request.SetNotificationBandID(notificationBandID);
    request.SetReason(deleteReason);
    request.SetUserEmail(userEmail);
    deleteNotificationWorker->Send(request);
}

void UsersWindow::ProcessSoleUserInService(int serviceGroupID, QString msg)
{
    if (!deleting)
        return;
    if (!MessageBoxes::Question(this, MessageBoxes::Title(), msg)) {
        EndDeleteSequence();
        return;
    }
    DeleteServiceGroupObject request;
    request.SetServiceGroupID(serviceGroupID);
    request.SetReason(deleteReason);
    request.SetUserEmail(userEmail);
    deleteServiceGroupWorker->Send(request);
}

void UsersWindow::ProcessNotificationDeleted(bool status, QString message)
{
    if (!deleting)
        return;
    if (!status) {
        EndDeleteSequence();
        MessageBoxes::Critical(this, MessageBoxes::Title(),
                               tr("Delete stopped. Message while deleting notification:\n\r") + message);
        return;
    }
    // The user was not deleted yet and is still first in line.
    DeleteNextUser();
}

void UsersWindow::ProcessServiceGroupDeleted(bool status, QString message)
{
    if (!deleting)
        return;
    if (!status) {
        EndDeleteSequence();
        MessageBoxes::Critical(this, MessageBoxes::Title(),
                               tr("Delete stopped. Message while deleting report:\n\r") + message);
        return;
    }
    DeleteNextUser();
}

void UsersWindow::DeleteWorkerError(const QString& error)
{
    EndDeleteSequence();
    ShowWorkerError(error);
}
