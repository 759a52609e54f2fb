#pragma once

#include "kit/DisplayForm.h"

class DeleteSequence;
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
    bool IsDeleting() const;

protected:
    void AllItemsReady(bool status, ResultTable data) override;
    void EditItem() override;
    void DeleteItems() override;
    void AddItem() override;

private:
    GetUsersWorker* usersWorker;
    DeleteSequence* deletes;
};
