#pragma once

#include "api/ResultTable.h"
#include "kit/EditorPage.h"
#include "kit/LatestLookup.h"
#include "solar/LoadsheddingAreaOstraneWorker.h"
#include "solar/stOSTRANE_METADATA_OBJECT.h"

class AlterOstraneWorker;
class GetOstraneBatteryTypesWorker;
class GetOstraneDetailsSetupWorker;
class GetOstraneDetailsWorker;
class GetOstraneInverterTypesWorker;
class GetOstraneOccupancyLevelsWorker;
class LookupGate;
class QComboBox;
class QTreeWidgetItem;

namespace Ui {
class AlterOstraneWindow;
}

// Sets up a solar system, or changes one: the device, its inverter, batteries and occupancy, the panel
// strings, the position and the load-shedding area.
class AlterOstraneWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterOstraneWindow(QWidget* parent, QString userEmail, bool editing, QString deviceID);
    ~AlterOstraneWindow() override;

    // The directions a panel string can face, by the number the server keeps for each.
    static ResultTable PanelDirections();

private slots:
    void CheckEditInformationReady();
    void on_btnOstraneBack_clicked();
    void on_cbOstraneSerialNumber_activated(int index);
    void on_btnOstranePanelDetailsAdd_clicked();
    void on_btnOstraneLoadsheddingAreaSearch_clicked();
    void on_btnOstranePanelEdit_clicked();
    void on_twOstranePanelDetailsWindow_itemClicked(QTreeWidgetItem* item);
    void on_btnOstranePanelRemove_clicked();
    void on_btnOstraneDone_clicked();
    void on_cbOstraneLoadsheddingareas_activated(int index);

private:
    void ShowInverterTypes(bool status, ResultTable data);
    void ShowOccupancyLevels(bool status, ResultTable data);
    void ShowBatteryTypes(bool status, ResultTable data);
    void ShowSetupDevices(bool status, ResultTable data);
    void ShowLoadsheddingAreas(bool status, ResultTable data);
    void ShowPanelDirections(ResultTable data);
    void ShowOstraneDetails(bool status, stOSTRANE_METADATA_OBJECT device, QString msg);
    void ProcessOstraneAlter(bool status, QString message);

    // Fills a combo box from a look-up; false (after the failure box) when the look-up failed.
    bool ShowLookup(QComboBox* comboBox, bool status, const ResultTable& data);
    void SearchAreas(const QString& area);
    bool CheckInput() override;
    QString SaveQuestion() const override;
    int SendSave(const QString& reason) override;
    void TakeNote();
    stOSTRANE_METADATA_OBJECT SystemFromForm() const;
    void ForgetCurrentString();

    Ui::AlterOstraneWindow* ui;
    GetOstraneInverterTypesWorker* inverterTypesWorker;
    GetOstraneOccupancyLevelsWorker* occupancyLevelsWorker;
    GetOstraneBatteryTypesWorker* batteryTypesWorker;
    GetOstraneDetailsSetupWorker* setupDevicesWorker;
    AlterOstraneWorker* saveWorker;
    GetOstraneDetailsWorker* detailsWorker;
    LookupGate* lookups;
    LatestLookup<LoadsheddingAreaOstraneWorker> areaSearch;

    QTreeWidgetItem* currentString = nullptr;
    QString userEmail;
    bool editing;
    QString deviceID;
    bool editingString = false;
    // What the last press of Done got through: the checks, the reason dialog.
    bool inputChecked = false;
    bool reasonGiven = false;
    int organisationID = 0;
    int weatherSiteID = 0;
    QString loadsheddingAreaID{QLatin1String("")};
};
