#include "devices/ViewDeviceDetailsWindow.h"

#include "devices/GetDeviceLatestPostObject.h"
#include "devices/GetDeviceLatestPostWorker.h"
#include "kit/MessageBoxes.h"
#include "kit/TableHelpers.h"
#include "ui_ViewDeviceDetailsWindow.h"

#include <QHeaderView>
#include <QStandardItemModel>

ViewDeviceDetailsWindow::ViewDeviceDetailsWindow(QWidget* parent, QString deviceUID)
    : QWidget(parent), ui(new Ui::ViewDeviceDetailsWindow), latestPostModel(new QStandardItemModel),
      deviceUID(std::move(deviceUID))
{
    ui->setupUi(this);

    latestPostWorker = new GetDeviceLatestPostWorker(this);
    connect(latestPostWorker, &GetDeviceLatestPostWorker::LatestPostReady, this,
            &ViewDeviceDetailsWindow::ShowLatestPost);
    connect(latestPostWorker, &ManagementAPIWorker::WorkerError, this,
            &ViewDeviceDetailsWindow::ShowWorkerError);

    GetDeviceLatestPost();
}

ViewDeviceDetailsWindow::~ViewDeviceDetailsWindow()
{
    // The view lets go of the model before the model goes.
    delete ui;
    delete latestPostModel;
}

void ViewDeviceDetailsWindow::GetDeviceLatestPost()
{
    GetDeviceLatestPostObject request;
    request.SetDeviceID(deviceUID);
    latestPostWorker->Send(request);
}

void ViewDeviceDetailsWindow::on_btnDevicesBack_clicked()
{
    emit GoToMainScreen();
}

void ViewDeviceDetailsWindow::on_btnDevicesDetailRefresh_clicked()
{
    GetDeviceLatestPost();
}

void ViewDeviceDetailsWindow::ShowLatestPost(bool status, ResultTable data)
{
    if (!status) {
        MessageBoxes::Critical(this, MessageBoxes::Title(), GetTableText(data));
        return;
    }
    QStandardItemModel* replaced = latestPostModel;
    QItemSelectionModel* replacedSelection = ui->tbDevicesLastDevicePost->selectionModel();
    latestPostModel = CreateTableModel(data);
    ui->tbDevicesLastDevicePost->setModel(latestPostModel);
    ui->tbDevicesLastDevicePost->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The view makes a new selection model for every model and leaves the old one to its owner.
    delete replacedSelection;
    delete replaced;
}

void ViewDeviceDetailsWindow::ShowWorkerError(QString error)
{
    MessageBoxes::Critical(this, MessageBoxes::Title(), tr("Status: ") + error);
}
