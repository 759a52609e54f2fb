/*
 * The devices list page. It loads the list through one worker and opens the view, edit, add and
 * export pages for the selected device. It deletes the selected devices through a delete sequence,
 * which is given a follow-up for each record kind that can hold a device as its only device.
 * Adding is open only to administrators, and the UID column stays visible.
 */
#include "devices/DevicesWindow.h"

#include "devices/AlterDevicesWindow.h"
#include "devices/DeleteDeviceObject.h"
#include "devices/DeleteDeviceWorker.h"
#include "devices/DeviceDataExportWindow.h"
#include "devices/GetDevicesWorker.h"
#include "devices/ViewDeviceDetailsWindow.h"
#include "kit/DeleteSequence.h"
#include "notifications/DeleteNotificationObject.h"
#include "notifications/DeleteNotificationWorker.h"
#include "reports/DeleteDataPlotObject.h"
#include "reports/DeleteDataPlotWorker.h"
#include "reports/DeleteServiceGroupObject.h"
#include "reports/DeleteServiceGroupWorker.h"
#include "reports/DeleteServiceObject.h"
#include "reports/DeleteServiceWorker.h"

#include <QPointer>
#include <QPushButton>
#include <QTableView>

DevicesWindow::DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)), isAdmin(isAdmin)
{
    // this->jwt names the base member, because the jwt parameter was moved into the base.
    devicesWorker = new GetDevicesWorker(this, this->jwt);
    connect(devicesWorker, &GetDevicesWorker::AllDevicesReady, this, &DevicesWindow::AllItemsReady);
    SetListWorker(devicesWorker);
    WatchWorkers({devicesWorker});

    deletes = new DeleteSequence(this, &DeleteDeviceWorker::DeviceDeleted,
                                 MakeDeleteBody(&DeleteDeviceObject::SetDeviceID),
                                 tr("Delete stopped. Message while deleting device:\n\r"));
    // Each follow-up pairs one of the device worker's sole-device signals with the signal that
    // ends that record's delete, and with the setter that names the record in its body.
    deletes->AddFollowUp(&DeleteDeviceWorker::SoleDeviceInNotification,
                         &DeleteNotificationWorker::NotificationDeleted,
                         MakeDeleteBody(&DeleteNotificationObject::SetNotificationBandID),
                         tr("Delete stopped. Message while deleting notification:\n\r"));
    deletes->AddFollowUp(&DeleteDeviceWorker::SoleDeviceInPlot, &DeleteDataPlotWorker::DataPlotDeleted,
                         MakeDeleteBody(&DeleteDataPlotObject::SetDataPlotID),
                         tr("Delete stopped. Message while deleting data plot:\n\r"));
    deletes->AddFollowUp(&DeleteDeviceWorker::SoleDeviceInService, &DeleteServiceWorker::ServiceDeleted,
                         MakeDeleteBody(&DeleteServiceObject::SetServiceID),
                         tr("Delete stopped. Message while deleting attachment:\n\r"));
    deletes->AddFollowUp(&DeleteDeviceWorker::SoleDeviceInServiceGroup,
                         &DeleteServiceGroupWorker::ServiceGroupDeleted,
                         MakeDeleteBody(&DeleteServiceGroupObject::SetServiceGroupID),
                         tr("Delete stopped. Message while deleting report:\n\r"));

    ShowActions(Action::Cancel | Action::ViewDetails | Action::Edit | Action::Delete | Action::DataExport);
    StretchColumnsOnLoad();
    // Only an administrator adds devices; nothing shows the button again for this login.
    if (!isAdmin) {
        if (auto* add = findChild<QPushButton*>(QStringLiteral("btnDisplayFormAdd")))
            add->hide();
    }
}

bool DevicesWindow::IsDeleting() const
{
    return deletes->IsRunning();
}

void DevicesWindow::AllItemsReady(bool status, ResultTable data)
{
    // The base fills the view first; showing column 0 afterwards overrides whatever the base did
    // to that column.
    DisplayForm::AllItemsReady(status, data);
    // The UID is what the user knows a device by: it stays in view, unlike the other lists' IDs.
    ListView()->showColumn(0);
}

void DevicesWindow::ViewItemDetails()
{
    // An empty UID means no single row was chosen; SingleSelectedId is given the message for that
    // case.
    const QString deviceUID = SingleSelectedId(tr("Select a single item to view details."));
    if (!deviceUID.isEmpty())
        OpenChildPage(new ViewDeviceDetailsWindow(this, deviceUID));
}

void DevicesWindow::EditItem()
{
    const QString deviceUID = SingleSelectedId(tr("Select a single item to edit."));
    // true opens the editor in update mode for this UID.
    if (!deviceUID.isEmpty())
        OpenChildPage(new AlterDevicesWindow(this, userEmail, true, deviceUID, isAdmin, jwt));
}

void DevicesWindow::AddItem()
{
    // Checked again here, so a non-administrator gets no editor even if this runs; add mode takes
    // an empty UID.
    if (isAdmin)
        OpenChildPage(new AlterDevicesWindow(this, userEmail, false, QString(), isAdmin, jwt));
}

void DevicesWindow::DataExport()
{
    const QString deviceUID = SingleSelectedId(tr("Select a single device to export data."));
    if (deviceUID.isEmpty())
        return;
    // The page may be deleted while the dialog runs (a logout); the dialog goes with it then.
    QPointer<DeviceDataExportWindow> dialog = new DeviceDataExportWindow(this, deviceUID, userEmail);
    // exec blocks until the dialog closes. If the page, and the dialog with it, was deleted
    // meanwhile, the QPointer is null, and deleting a null pointer does nothing.
    dialog->exec();
    delete dialog;
}

void DevicesWindow::DeleteItems()
{
    // Run receives the confirmation prompt, which asks the user for a reason.
    deletes->Run(tr("Are you sure you want to delete the selected devices(s)?\r\nReason:"));
}
