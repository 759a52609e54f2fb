#pragma once

#include "kit/DisplayForm.h"

class DeleteNotificationWorker;
class EnableDisableNotificationWorker;
class GetNotificationsWorker;

// The notification band list: bands enabled or disabled and deleted with a reason, and the band editor.
class NotificationsWindow : public DisplayForm
{
    Q_OBJECT

public:
    NotificationsWindow(QWidget* parent, QString userEmail, QString jwt);

protected:
    void EnableDisableItems() override;
    void EditItem() override;
    void DeleteItems() override;
    void AddItem() override;

private:
    void OpenAlterWindow(bool editing, int notificationBandID);

    GetNotificationsWorker* listWorker;
    EnableDisableNotificationWorker* enableDisableWorker;
    DeleteNotificationWorker* deleteWorker;
};
