/*
 * Runs the user page. A list worker fills the table, Add and Edit open the user editor, and Delete
 * starts a DeleteSequence whose prompt asks for a reason. The sequence sends user deletes through
 * DeleteUserWorker. Two follow-ups react to the signals that name a notification band or a report
 * blocking a delete, and send that record's own delete body. Each step has its own prefix for a
 * server message that stops the sequence.
 */
#include "users/UsersWindow.h"

#include "kit/DeleteSequence.h"
#include "notifications/DeleteNotificationObject.h"
#include "notifications/DeleteNotificationWorker.h"
#include "reports/DeleteServiceGroupObject.h"
#include "reports/DeleteServiceGroupWorker.h"
#include "users/AlterUsersWindow.h"
#include "users/DeleteUserObject.h"
#include "users/DeleteUserWorker.h"
#include "users/GetUsersWorker.h"

#include <QHeaderView>
#include <QTableView>

UsersWindow::UsersWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    // The stored token is taken from the base class because the jwt parameter was moved into it.
    usersWorker = new GetUsersWorker(this, this->jwt);
    connect(usersWorker, &GetUsersWorker::AllUsersReady, this, &UsersWindow::AllItemsReady);
    SetListWorker(usersWorker);
    WatchWorkers({usersWorker});

    // MakeDeleteBody builds each delete body from the setter given; the last argument prefixes the
    // server's message when the sequence stops on a failure.
    deletes =
        new DeleteSequence(this, &DeleteUserWorker::UserDeleted, MakeDeleteBody(&DeleteUserObject::SetUserID),
                           tr("Delete stopped. Message while deleting user:\n\r"));
    // The ID emitted with SoleUserInNotification fills the notification delete body, and
    // NotificationDeleted reports its outcome.
    deletes->AddFollowUp(&DeleteUserWorker::SoleUserInNotification,
                         &DeleteNotificationWorker::NotificationDeleted,
                         MakeDeleteBody(&DeleteNotificationObject::SetNotificationBandID),
                         tr("Delete stopped. Message while deleting notification:\n\r"));
    // The same pairing for reports: the ID from SoleUserInService feeds the service group delete
    // body.
    deletes->AddFollowUp(&DeleteUserWorker::SoleUserInService, &DeleteServiceGroupWorker::ServiceGroupDeleted,
                         MakeDeleteBody(&DeleteServiceGroupObject::SetServiceGroupID),
                         tr("Delete stopped. Message while deleting report:\n\r"));

    ShowActions(Action::Cancel | Action::Delete | Action::Edit);
}

bool UsersWindow::IsDeleting() const
{
    return deletes->IsRunning();
}

void UsersWindow::AllItemsReady(bool status, ResultTable data)
{
    // The base class fills the table first, so the stretch applies to the header of the list just
    // loaded.
    DisplayForm::AllItemsReady(status, data);
    ListView()->horizontalHeader()->setStretchLastSection(true);
}

void UsersWindow::AddItem()
{
    // False and an empty user ID open the editor to create a new user.
    OpenChildPage(new AlterUsersWindow(this, userEmail, false, QString(), jwt));
}

void UsersWindow::EditItem()
{
    // An empty result opens nothing; the text passed is what the user is told in that case.
    const QString userID = SingleSelectedId(tr("Select a single item to edit."));
    if (!userID.isEmpty())
        OpenChildPage(new AlterUsersWindow(this, userEmail, true, userID, jwt));
}

void UsersWindow::DeleteItems()
{
    deletes->Run(tr("Are you sure you want to delete the selected users(s)?\r\nReason:"));
}
