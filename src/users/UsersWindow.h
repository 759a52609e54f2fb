#pragma once

#include "kit/DisplayForm.h"

#include <QStringList>

class AlterUsersWindow;
class DeleteNotificationWorker;
class DeleteServiceGroupWorker;
class DeleteUserWorker;
class GetUsersWorker;

// The user page: lists the users, opens the user editor, and deletes the selected users one after
// another. When a user is the only recipient of a notification band or a report, the server keeps the
// user and the page offers to delete that record first, then sends the same user again.
class UsersWindow : public DisplayForm
{
    Q_OBJECT

public:
    UsersWindow(QWidget* parent, QString userEmail, QString jwt);

    // True from a confirmed delete until its sequence ends, fails or is declined.
    bool IsDeleting() const { return deleting; }

protected:
    void LoadAllItems() override;
    void ResetButtons() override;
    void AllItemsReady(bool status, ResultTable data) override;
    void EditItem() override;
    void DeleteItems() override;
    void AddItem() override;
    void ItemDeleted(bool status, QString message) override;

private:
    void DeleteNextUser();
    void ProcessSoleUserInNotification(int notificationBandID, QString message);
    void ProcessSoleUserInService(int serviceGroupID, QString msg);
    void ProcessNotificationDeleted(bool status, QString message);
    void ProcessServiceGroupDeleted(bool status, QString message);
    void CloseAlterWindow();

    void OpenEditor(bool isUpdate, const QString& userID);
    void EndDeleteSequence();
    void DeleteWorkerError(const QString& error);

    GetUsersWorker* usersWorker;
    DeleteUserWorker* deleteUserWorker;
    DeleteNotificationWorker* deleteNotificationWorker;
    DeleteServiceGroupWorker* deleteServiceGroupWorker;
    AlterUsersWindow* alterWindow = nullptr;
    QString deleteReason;
    // The IDs still to delete, first the one whose request is out. They are read when the delete is
    // confirmed, so sorting, filtering or reloading the list meanwhile cannot change who is deleted.
    QStringList pendingUserIds;
    bool deleting = false;
};
