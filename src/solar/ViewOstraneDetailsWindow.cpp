/*
 * Shows the latest settings post of one device and sends a new battery capacity for it. The device
 * id given at construction goes into both requests. The post is asked for at once and again on
 * Refresh. Each answer comes back through a slot that does nothing once the page is closing.
 */
#include "solar/ViewOstraneDetailsWindow.h"

#include "kit/MessageBoxes.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "solar/GetOstraneLatestPostObject.h"
#include "solar/GetOstraneLatestPostWorker.h"
#include "solar/UpdateOstraneBatteryCapWorker.h"
#include "solar/UpdateOstraneBatteryCapacityObject.h"
#include "ui_ViewOstraneDetailsWindow.h"

#include <QHeaderView>

ViewOstraneDetailsWindow::ViewOstraneDetailsWindow(QWidget* parent, QString deviceID)
    : EditorPage(parent, 0), ui(new Ui::ViewOstraneDetailsWindow),
      latestPostWorker(new GetOstraneLatestPostWorker(this)),
      batteryCapacityWorker(new UpdateOstraneBatteryCapWorker(this)), deviceID(std::move(deviceID))
{
    ui->setupUi(this);
    connect(latestPostWorker, &GetOstraneLatestPostWorker::LatestPostReady, this,
            &ViewOstraneDetailsWindow::ShowLatestPost);
    connect(batteryCapacityWorker, &UpdateOstraneBatteryCapWorker::BatteryCapacityReady, this,
            &ViewOstraneDetailsWindow::ProcessBatteryCapacityReady);
    WatchWorkers({latestPostWorker, batteryCapacityWorker});
    GetOstraneLatestPost();
}

ViewOstraneDetailsWindow::~ViewOstraneDetailsWindow()
{
    delete ui;
}

void ViewOstraneDetailsWindow::on_btnOstraneDetailsBack_clicked()
{
    CloseSoon(0);
}

void ViewOstraneDetailsWindow::GetOstraneLatestPost()
{
    GetOstraneLatestPostObject request;
    request.SetDeviceID(deviceID);
    latestPostWorker->Send(request);
}

void ViewOstraneDetailsWindow::on_btnOstraneViewRefresh_clicked()
{
    GetOstraneLatestPost();
}

void ViewOstraneDetailsWindow::ShowLatestPost(bool status, ResultTable data)
{
    // An answer that arrives after Back was pressed is dropped, so the widgets of a closing page
    // are not touched.
    if (IsClosing())
        return;
    // LookupFailed judges the status and the table; after a failed answer the table keeps its
    // previous rows.
    if (LookupFailed(status, data))
        return;
    TableFill::IntoView(ui->tbOstraneLatestPostTable, data);
    ui->tbOstraneLatestPostTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ViewOstraneDetailsWindow::on_btnOstraneViewBatteryCapacity_clicked()
{
    UpdateOstraneBatteryCapacityObject request;
    request.SetDeviceID(deviceID);
    // The spin box value replaces the request's default capacity of 1.
    request.SetCapacity(ui->sbOstraneViewBatteryCapacity->value());
    batteryCapacityWorker->Send(request);
}

void ViewOstraneDetailsWindow::ProcessBatteryCapacityReady(bool status)
{
    if (IsClosing())
        return;
    if (status)
        ShowInformation(MessageBoxes::Title(), tr("Battery capacity updated."));
    else
        ShowCritical(MessageBoxes::Title(), tr("Error updating battery capacity."));
}
