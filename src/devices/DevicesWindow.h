#pragma once

#include "kit/DisplayForm.h"

class DeleteSequence;
class GetDevicesWorker;

// The device page: lists the devices with their UIDs, opens the device editor, the latest-post page and
// the data export, and deletes the selected devices one after another. When a device is the only device
// of a notification band, a data plot, a report attachment or a report, the server keeps the device and
// the page offers to delete that record first, then sends the same device again.
class DevicesWindow : public DisplayForm
{
    Q_OBJECT

public:
    DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);

    // True from a confirmed delete until its sequence ends, fails or is declined.
    bool IsDeleting() const;

protected:
    void AllItemsReady(bool status, ResultTable data) override;
    void ViewItemDetails() override;
    void EditItem() override;
    void DeleteItems() override;
    void AddItem() override;
    void DataExport() override;

private:
    GetDevicesWorker* devicesWorker;
    DeleteSequence* deletes;
    bool isAdmin;
};
