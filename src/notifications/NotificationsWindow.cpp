#include "notifications/NotificationsWindow.h"

#include "kit/DeleteBody.h"
#include "kit/MessageBoxes.h"
#include "notifications/AlterNotificationsWindow.h"
#include "notifications/DeleteNotificationObject.h"
#include "notifications/DeleteNotificationWorker.h"
#include "notifications/EnableDisableNotificationObject.h"
#include "notifications/EnableDisableNotificationWorker.h"
#include "notifications/GetNotificationsWorker.h"

#include <QHeaderView>
#include <QTableView>

NotificationsWindow::NotificationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)),
      listWorker(new GetNotificationsWorker(this, this->jwt)),
      enableDisableWorker(new EnableDisableNotificationWorker(this)),
      deleteWorker(new DeleteNotificationWorker(this))
{
    connect(listWorker, &GetNotificationsWorker::AllNotificationsReady, this,
            &NotificationsWindow::AllItemsReady);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &NotificationsWindow::EnableDisableComplete);
    connect(deleteWorker, &DeleteNotificationWorker::NotificationDeleted, this,
            &NotificationsWindow::ItemDeleted);
    WatchWorkers({listWorker, enableDisableWorker, deleteWorker});
    ShowActions(Action::EnableDisable | Action::Cancel | Action::Delete | Action::Edit);
}

void NotificationsWindow::LoadAllItems()
{
    listWorker->SendRequest();
}

void NotificationsWindow::AllItemsReady(bool status, ResultTable data)
{
    DisplayForm::AllItemsReady(status, data);
    ListView()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void NotificationsWindow::EnableDisableItems()
{
    const int selected = SelectedIds().size();
    QString reason;
    if (selected > 0 &&
        !MessageBoxes::AskReason(this,
                                 tr("Are you sure you want to enable/disable ") + QString::number(selected) +
                                     tr(" notification(s)?\r\nReason:"),
                                 &reason))
        return;

    // Read only now: the list may have been reloaded while the question was open. The IDs are read as
    // a delete would read them, so a row whose ID cannot be read is named and left out.
    const QStringList ids = ReadableSelectedIds(DeleteIds::IsInt32);
    if (selected > 0 && ids.isEmpty())
        return;
    EnableDisableNotificationObject request;
    request.SetUserEmail(userEmail);
    for (const QString& id : ids)
        request.AddNotificationBandID(id.toInt());
    if (!reason.isEmpty())
        request.SetReason(reason);
    enableDisableWorker->Send(request);
}

void NotificationsWindow::DeleteItems()
{
    DeleteSelected(tr("Are you sure you want to delete the selected notification(s)?\r\nReason:"),
                   deleteWorker, MakeDeleteBody(&DeleteNotificationObject::SetNotificationBandID));
}

void NotificationsWindow::OpenAlterWindow(bool editing, int notificationBandID)
{
    OpenChildPage(new AlterNotificationsWindow(this, userEmail, editing, notificationBandID, jwt));
}

void NotificationsWindow::EditItem()
{
    const QString id = SingleSelectedId(tr("Select a single item to edit."));
    if (id.isEmpty())
        return;
    OpenAlterWindow(true, id.toInt());
}

void NotificationsWindow::AddItem()
{
    OpenAlterWindow(false, 0);
}
