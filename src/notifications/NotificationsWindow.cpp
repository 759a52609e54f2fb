/*
 * Fills the generic list form with notification bands. The list worker loads the rows. The
 * enable/disable and delete actions turn the selected band IDs into requests, and add and edit
 * open the band editor as a child page. Each worker's result signal is routed back to the form's
 * shared handlers.
 */
#include "notifications/NotificationsWindow.h"

#include "kit/DeleteBody.h"
#include "kit/MessageBoxes.h"
#include "notifications/AlterNotificationsWindow.h"
#include "notifications/DeleteNotificationObject.h"
#include "notifications/DeleteNotificationWorker.h"
#include "notifications/EnableDisableNotificationObject.h"
#include "notifications/EnableDisableNotificationWorker.h"
#include "notifications/GetNotificationsWorker.h"

// listWorker is given this->jwt, the base form's copy, because the jwt parameter has already been
// moved into DisplayForm by the time members are built.
NotificationsWindow::NotificationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)),
      listWorker(new GetNotificationsWorker(this, this->jwt)),
      enableDisableWorker(new EnableDisableNotificationWorker(this)),
      deleteWorker(new DeleteNotificationWorker(this))
{
    connect(listWorker, &GetNotificationsWorker::AllNotificationsReady, this,
            &NotificationsWindow::AllItemsReady);
    // The enable/disable result is connected through the base worker's EnableDisableDone signal,
    // because the notification worker declares no signal of its own.
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &NotificationsWindow::EnableDisableComplete);
    connect(deleteWorker, &DeleteNotificationWorker::NotificationDeleted, this,
            &NotificationsWindow::ItemDeleted);
    SetListWorker(listWorker);
    WatchWorkers({listWorker, enableDisableWorker, deleteWorker});
    ShowActions(Action::EnableDisable | Action::Cancel | Action::Delete | Action::Edit);
    StretchColumnsOnLoad();
}

void NotificationsWindow::EnableDisableItems()
{
    // The first lambda builds the question from the number of selected rows, so 3 gives
    // "...enable/disable 3 notification(s)?". The second lambda gets the chosen IDs and the reason
    // and sends them all in one request.
    EnableDisableSelected(
        [](int count) {
            return tr("Are you sure you want to enable/disable ") + QString::number(count) +
                   tr(" notification(s)?\r\nReason:");
        },
        [this](const QList<int>& ids, const QString& reason) {
            EnableDisableNotificationObject request;
            request.SetUserEmail(userEmail);
            for (int id : ids)
                request.AddNotificationBandID(id);
            request.SetReason(reason);
            enableDisableWorker->Send(request);
        });
}

void NotificationsWindow::DeleteItems()
{
    // MakeDeleteBody is given the setter that puts a selected ID into a DeleteNotificationObject.
    DeleteSelected(tr("Are you sure you want to delete the selected notification(s)?\r\nReason:"),
                   deleteWorker, MakeDeleteBody(&DeleteNotificationObject::SetNotificationBandID));
}

void NotificationsWindow::OpenAlterWindow(bool editing, int notificationBandID)
{
    OpenChildPage(new AlterNotificationsWindow(this, userEmail, editing, notificationBandID, jwt));
}

void NotificationsWindow::EditItem()
{
    // The editor opens only when SingleSelectedNumber reports success; the text passed in is its
    // message for a bad selection.
    int id = 0;
    if (SingleSelectedNumber(tr("Select a single item to edit."), &id))
        OpenAlterWindow(true, id);
}

void NotificationsWindow::AddItem()
{
    // A new band has no ID yet, so 0 is passed with editing set to false.
    OpenAlterWindow(false, 0);
}
