/*
 * A dialog that takes a start and end time for one device's data export and sends it through the
 * one worker it owns. Each answer or worker error shows in a message box and leaves the dialog
 * open. Closing silences the worker first, so a late answer raises no box over a closed dialog.
 */
#include "devices/DeviceDataExportWindow.h"

#include "devices/DeviceDataExportObject.h"
#include "devices/DeviceDataExportWorker.h"
#include "kit/MessageBoxes.h"
#include "kit/WorkerSilence.h"
#include "ui_DeviceDataExportWindow.h"

#include <QDateTime>

DeviceDataExportWindow::DeviceDataExportWindow(QWidget* parent, QString deviceID, QString userEmail)
    : QDialog(parent), ui(new Ui::DeviceDataExportWindow), deviceID(std::move(deviceID)),
      userEmail(std::move(userEmail))
{
    ui->setupUi(this);

    // One reading of the clock, so the period is exactly seven days.
    const QDateTime now = QDateTime::currentDateTime();
    ui->dtExportEnd->setDateTime(now);
    ui->dtExportStart->setDateTime(now.addDays(-7));

    exportWorker = new DeviceDataExportWorker(this);
    connect(exportWorker, &DeviceDataExportWorker::DeviceDataExported, this,
            &DeviceDataExportWindow::ProcessDeviceDataExported);
    connect(exportWorker, &ManagementAPIWorker::WorkerError, this, &DeviceDataExportWindow::ShowWorkerError);
}

DeviceDataExportWindow::~DeviceDataExportWindow()
{
    delete ui;
}

void DeviceDataExportWindow::done(int result)
{
    // Silencing has to come before the base done, which hides the dialog and ends a running exec.
    SilenceWorkers(this);
    QDialog::done(result);
}

void DeviceDataExportWindow::on_btnDataExportSubmit_clicked()
{
    // The period is not checked here: a start later than the end is sent as it is.
    DeviceDataExportObject request;
    request.SetExportDetails(deviceID, userEmail, ui->dtExportStart->dateTime(), ui->dtExportEnd->dateTime());
    exportWorker->Send(request);
}

void DeviceDataExportWindow::ProcessDeviceDataExported(bool status, QString message)
{
    if (status)
        MessageBoxes::Information(this, MessageBoxes::Title(), message);
    else
        MessageBoxes::Critical(this, MessageBoxes::Title(), message);
}

void DeviceDataExportWindow::ShowWorkerError(QString error)
{
    MessageBoxes::Critical(this, MessageBoxes::Title(), tr("Status: ") + error);
}
