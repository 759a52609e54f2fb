#pragma once

#include "kit/DisplayForm.h"

class DeleteOstraneWorker;
class EnableDisableOstraneWorker;
class GetOstraneWorker;

// The solar page: the installed solar systems, enabled, disabled and deleted here, and the set-up window
// and the settings view opened over the list.
class OstraneWindow : public DisplayForm
{
    Q_OBJECT

public:
    OstraneWindow(QWidget* parent, QString userEmail, QString jwt);

protected:
    void EnableDisableItems() override;
    void ViewItemDetails() override;
    void EditItem() override;
    void DeleteItems() override;
    void AddItem() override;

private:
    GetOstraneWorker* listWorker;
    DeleteOstraneWorker* deleteWorker;
    EnableDisableOstraneWorker* enableDisableWorker;
};
