#pragma once

#include "api/ResultTable.h"
#include "kit/EditorPage.h"

class GetDeviceLatestPostWorker;

namespace Ui {
class ViewDeviceDetailsWindow;
}

// A read-only page with the latest post of one device: per parameter its unit, formula, latest value
// and the time of the most recent post.
class ViewDeviceDetailsWindow : public EditorPage
{
    Q_OBJECT

public:
    ViewDeviceDetailsWindow(QWidget* parent, QString deviceUID);
    ~ViewDeviceDetailsWindow() override;

private slots:
    void GetDeviceLatestPost();
    void on_btnDevicesBack_clicked();
    void on_btnDevicesDetailRefresh_clicked();

private:
    void ShowLatestPost(bool status, ResultTable data);

    Ui::ViewDeviceDetailsWindow* ui;
    GetDeviceLatestPostWorker* latestPostWorker;
    QString deviceUID;
};
