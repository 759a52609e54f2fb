#pragma once

#include "api/ResultTable.h"

#include <QWidget>

class GetDeviceLatestPostWorker;
class QStandardItemModel;

namespace Ui {
class ViewDeviceDetailsWindow;
}

// A read-only page with the latest post of one device: per parameter its unit, formula, latest value
// and the time of the most recent post.
class ViewDeviceDetailsWindow : public QWidget
{
    Q_OBJECT

public:
    ViewDeviceDetailsWindow(QWidget* parent, QString deviceUID);
    ~ViewDeviceDetailsWindow() override;

signals:
    void GoToMainScreen();

private slots:
    void GetDeviceLatestPost();
    void on_btnDevicesBack_clicked();
    void on_btnDevicesDetailRefresh_clicked();

private:
    void ShowLatestPost(bool status, ResultTable data);
    void ShowWorkerError(QString error);

    Ui::ViewDeviceDetailsWindow* ui;
    GetDeviceLatestPostWorker* latestPostWorker;
    QStandardItemModel* latestPostModel;
    QString deviceUID;
};
