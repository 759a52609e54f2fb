#pragma once

#include "api/ResultTable.h"
#include "devices/stDEVICE_OBJECT.h"
#include "kit/EditorPage.h"
#include "kit/LatestLookup.h"

#include <QModelIndex>

#include <memory>

class AlterDeviceWorker;
class GetConfigNumbersWorker;
class GetDeviceDetailWorker;
class GetDeviceTypesWorker;
class GetHardwareVersionsWorker;
class GetOrganisationsWorker;
class GetSoftwareVersionsWorker;
class GetTemplateParametersWorker;
class GetUnitsOfMeasurementsWorker;
class LookupGate;
class QComboBox;
class QStandardItemModel;

namespace Ui {
class AlterDevicesWindow;
}

// Creates one device or edits one. A new device is built through the cascade device type, configuration
// number, hardware version, software version, whose template parameters the user switches on or off;
// an edit shows the stored device and its parameters. Parameters take a custom name, a formula and a
// unit in both modes.
class AlterDevicesWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterDevicesWindow(QWidget* parent, QString userEmail, bool isUpdate, QString deviceUID, bool isAdmin,
                       QString jwt);
    ~AlterDevicesWindow() override;

    // The parameter row the row controls act on; -1 when none.
    int RememberedParameterRow() const { return rememberedRow; }

private slots:
    void CheckEditInformationReady();
    void on_btnDevicesBack_clicked();
    void on_cbDevicesDeviceType_activated(int index);
    void on_cbDevicesDeviceConfig_activated(int index);
    void on_cbDevicesDeviceHV_activated(int index);
    void on_cbDevicesDeviceSV_activated(int index);
    void on_tbDevicesDeviceParams_clicked(QModelIndex index);
    void on_btnDevicesToggleParam_clicked();
    void on_btnDevicesSaveFormula_clicked();
    void on_btnDevicesDeleteFormula_clicked();
    void on_btnDevicesSaveParameterName_clicked();
    void on_btnDevicesCreateDevice_clicked();
    void on_cbDevicesParameterUnit_activated(int index);

protected:
    bool CheckInput() override;
    QString SaveQuestion() const override;
    int SendSave(const QString& reason) override;

private:
    // The levels of the cascade, from the device type down.
    enum Level
    {
        ConfigLevel,
        HardwareLevel,
        SoftwareLevel,
        TemplateLevel
    };

    void ShowDeviceTypes(bool status, ResultTable data);
    void ShowConfigNumbers(bool status, ResultTable data);
    void ShowHardwareVersions(bool status, ResultTable data);
    void ShowSoftwareVersions(bool status, ResultTable data);
    void ShowTemplateParameters(bool status, ResultTable data);
    void ShowOrganisations(bool status, ResultTable data);
    void ShowUnitsOfMeasurements(bool status, ResultTable data);
    void ShowDeviceDetails(bool status, stDEVICE_OBJECT device, QString msg);
    void ProcessDeviceAltered(bool status, QString message);

    // Fills a combo box from a look-up; a failed look-up shows its text and changes nothing.
    bool FillComboBox(QComboBox* comboBox, bool status, const ResultTable& data);
    // Asks the cascade's next level for the entries under the chosen row.
    void RequestLevel(Level level, QComboBox* chosenIn, int index);
    // Forgets every answer still due from `level` down: a late answer to an earlier choice must not
    // land under the newer one.
    // Forgets every answer still due below `level`: a late answer to an earlier choice must not land
    // under the newer one.
    void DropBelow(Level level);
    // A fresh worker for a level's look-up, connected to the level's handler; each choice takes one.
    template <class Worker>
    std::unique_ptr<LatestLookup<Worker>> MakeLevel(void (Worker::*ready)(bool, ResultTable),
                                                    void (AlterDevicesWindow::*show)(bool, ResultTable));
    void ShowParameterTable(ResultTable table);
    void SetRowControlsEnabled(bool enabled);
    // Replaces one cell of the remembered row; false when no row of the current table is remembered.
    bool WriteRememberedCell(int column, const QString& text);
    QString ChosenCell(QComboBox* comboBox, int column) const;
    QList<stDEVICE_PARAM_ITEM> ParametersToSend();

    Ui::AlterDevicesWindow* ui;
    GetDeviceTypesWorker* typesWorker;
    std::unique_ptr<LatestLookup<GetConfigNumbersWorker>> configLookup;
    std::unique_ptr<LatestLookup<GetHardwareVersionsWorker>> hardwareLookup;
    std::unique_ptr<LatestLookup<GetSoftwareVersionsWorker>> softwareLookup;
    std::unique_ptr<LatestLookup<GetTemplateParametersWorker>> templateLookup;
    GetUnitsOfMeasurementsWorker* unitsWorker;
    GetOrganisationsWorker* organisationsWorker;
    AlterDeviceWorker* alterWorker;
    GetDeviceDetailWorker* detailWorker;
    LookupGate* lookups;
    QStandardItemModel* parameterModel = nullptr;

    QString userEmail;
    bool isUpdate;
    QString deviceUID;
    bool isAdmin;
    int storedSoftwareVersionID = 0;
    QString storedPrimaryCode;
    QString storedSecondaryCode;
    int rememberedRow = -1;
};
