#pragma once

#include <QDialog>

class DeviceDataExportWorker;

namespace Ui {
class DeviceDataExportWindow;
}

// Asks the server to export one device's data for a period; the export itself happens on the server.
// The dialog stays open after each answer, so other periods can be asked for.
class DeviceDataExportWindow : public QDialog
{
    Q_OBJECT

public:
    DeviceDataExportWindow(QWidget* parent, QString deviceID, QString userEmail);
    ~DeviceDataExportWindow() override;

    // A closed dialog shows no more answers, even before it is destroyed.
    void done(int result) override;

private slots:
    void on_btnDataExportSubmit_clicked();

private:
    void ProcessDeviceDataExported(bool status, QString message);
    void ShowWorkerError(QString error);

    Ui::DeviceDataExportWindow* ui;
    QString deviceID;
    QString userEmail;
    DeviceDataExportWorker* exportWorker;
};
