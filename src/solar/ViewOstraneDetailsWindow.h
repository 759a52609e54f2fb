/*
 * Declares the settings-post page: its button slots, the two answer handlers, and the device id
 * that both requests carry.
 */
#pragma once

#include "api/ResultTable.h"
#include "kit/EditorPage.h"

class GetOstraneLatestPostWorker;
class UpdateOstraneBatteryCapWorker;

namespace Ui {
class ViewOstraneDetailsWindow;
}

// The latest settings post of one solar system, and a new battery capacity for it.
class ViewOstraneDetailsWindow : public EditorPage
{
    Q_OBJECT

public:
    ViewOstraneDetailsWindow(QWidget* parent, QString deviceID);
    ~ViewOstraneDetailsWindow() override;

private slots:
    void on_btnOstraneDetailsBack_clicked();
    // Declared as a slot, and also called directly by the constructor and by Refresh.
    void GetOstraneLatestPost();
    void on_btnOstraneViewRefresh_clicked();
    void on_btnOstraneViewBatteryCapacity_clicked();

private:
    void ShowLatestPost(bool status, ResultTable data);
    void ProcessBatteryCapacityReady(bool status);

    Ui::ViewOstraneDetailsWindow* ui;
    GetOstraneLatestPostWorker* latestPostWorker;
    UpdateOstraneBatteryCapWorker* batteryCapacityWorker;
    QString deviceID;
};
