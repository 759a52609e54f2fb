/*
 * Shows the latest post of one device in a table and loads it again whenever Refresh is clicked.
 * The constructor connects the worker's result to ShowLatestPost and sends the first request at
 * once. Each send builds a new body from the stored UID, so a refresh always asks about the same
 * device.
 */
#include "devices/ViewDeviceDetailsWindow.h"

#include "devices/GetDeviceLatestPostObject.h"
#include "devices/GetDeviceLatestPostWorker.h"
#include "kit/MessageBoxes.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "ui_ViewDeviceDetailsWindow.h"

#include <QHeaderView>

ViewDeviceDetailsWindow::ViewDeviceDetailsWindow(QWidget* parent, QString deviceUID)
    : EditorPage(parent, 0), ui(new Ui::ViewDeviceDetailsWindow), deviceUID(std::move(deviceUID))
{
    ui->setupUi(this);

    latestPostWorker = new GetDeviceLatestPostWorker(this);
    connect(latestPostWorker, &GetDeviceLatestPostWorker::LatestPostReady, this,
            &ViewDeviceDetailsWindow::ShowLatestPost);
    WatchWorkers({latestPostWorker});

    GetDeviceLatestPost();
}

ViewDeviceDetailsWindow::~ViewDeviceDetailsWindow()
{
    delete ui;
}

void ViewDeviceDetailsWindow::GetDeviceLatestPost()
{
    // Once the page is closing, no request goes out, so a Refresh click cannot start a look-up
    // whose answer would reach a page that is going away.
    if (IsClosing())
        return;
    GetDeviceLatestPostObject request;
    request.SetDeviceID(deviceUID);
    latestPostWorker->Send(request);
}

void ViewDeviceDetailsWindow::on_btnDevicesBack_clicked()
{
    // Straight back: nothing on this page is left to save.
    CloseSoon(0);
}

void ViewDeviceDetailsWindow::on_btnDevicesDetailRefresh_clicked()
{
    GetDeviceLatestPost();
}

void ViewDeviceDetailsWindow::ShowLatestPost(bool status, ResultTable data)
{
    // On a failed look-up the table keeps its previous rows; LookupFailed decides whether the
    // look-up failed.
    if (LookupFailed(status, data))
        return;
    TableFill::IntoView(ui->tbDevicesLastDevicePost, data);
    // The columns are stretched again after every fill so that they share the whole width of the
    // table.
    ui->tbDevicesLastDevicePost->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}
