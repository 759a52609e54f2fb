#pragma once

#include "kit/DisplayForm.h"

class AlterControlBandsWindow;
class DeleteControlBandWorker;
class EnableDisableControlBandWorker;
class GetControlBandsWorker;

// The control band list (administrators only): enable/disable and delete with a reason, and the control
// band editor, opened for the command kind of the chosen band.
class ControlWindow : public DisplayForm
{
    Q_OBJECT

public:
    ControlWindow(QWidget* parent, QString userEmail, QString jwt);

    // The open editor page, if any.
    AlterControlBandsWindow* AlterWindow() const;

protected:
    void AllItemsReady(bool status, ResultTable data) override;
    void EnableDisableItems() override;
    void EditItem() override;
    void DeleteItems() override;
    void AddItem() override;

private:
    void OpenAlterWindow(bool isUpdate, int controlBandID, int controlTypeID);

    GetControlBandsWorker* bandsWorker;
    EnableDisableControlBandWorker* enableDisableWorker;
    DeleteControlBandWorker* deleteWorker;
};
