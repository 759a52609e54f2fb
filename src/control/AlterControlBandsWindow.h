#pragma once

#include "api/ResultTable.h"
#include "control/stCTRL_OBJECT.h"
#include "kit/EditorPage.h"
#include "kit/LatestLookup.h"
#include "kit/ModelFilter.h"

#include <QString>

class AlterConfigControlBandWorker;
class AlterIOControlBandWorker;
class AlterRFControlBandWorker;
class AlterSunSynkDeyeControlBandWorker;
class AlterTimeControlBandWorker;
class GetControlBandDetailWorker;
class GetControlCommandsWorker;
class GetControlDevicesInOrganisationWorker;
class GetControlGatewaysInOrganisationWorker;
class GetControlPeripheralsWorker;
class GetControlScheduleTypesWorker;
class GetControlTargetsWorker;
class GetControlTriggersWorker;
class GetControlTypesWorker;
class GetNotificationsWorker;
class GetOrganisationsWorker;
class LookupGate;
class QComboBox;
class QStandardItemModel;
class QTreeWidgetItem;

namespace Ui {
class AlterControlBandsWindow;
}

// The kind of a row of the schedule tree; column 1 of the row carries its text.
enum enSCHEDULE_ITEM
{
    SCHEDULE_ITEM_TYPE = 0,
    SCHEDULE_ITEM_TIME = 1
};

// Creates or edits one control band of any command kind: its trigger (linked notification bands, or
// once-off, daily and weekly schedules), the gateway, peripheral or WSN device its command goes to, and
// the command. An edited band keeps its trigger type, target, control type and command.
class AlterControlBandsWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterControlBandsWindow(QWidget* parent, QString userEmail, bool isUpdate, int controlBandID,
                            int controlTypeID, QString jwt);
    ~AlterControlBandsWindow() override;

    bool IsUpdate() const { return isUpdate; }
    int ControlBandID() const { return controlBandID; }
    int ControlTypeID() const { return controlTypeID; }

    // 1 "Sunday" ... 7 "Saturday"; any other number "Error".
    static QString GetWeekdayName(int day);
    // The number of an exact weekday name; 0 for any other text.
    static int GetWeekdayNumber(const QString& weekday);
    static QString GetScheduleType(enSCHEDULE_ITEM item);
    static enSCHEDULE_ITEM GetScheduleItem(const QString& str);

private slots:
    void on_btnControlBack_clicked();
    void on_cbControlTrigger_activated(int index);
    void on_cbControlSite_activated(int index);
    void on_cbControlTarget_activated(int index);
    void on_cbControlType_activated(int index);
    void on_cbControlCommand_activated(int index);
    void on_cbControlDevice_activated(int index);
    void on_cbControlPeripheral_activated(int index);
    void on_cbControlScheduleType_activated(int index);
    void on_edtControlNotifSearch_returnPressed();
    void on_btnControlNotifSearch_clicked();
    void on_btnControlNotifSearchClear_clicked();
    void on_cbControlNotifOrganisationFilter_activated(const QString& arg1);
    void on_btnControlNotifAdd_clicked();
    void on_btnControlNotifRemove_clicked();
    void on_twControlScheduleLayout_itemClicked(QTreeWidgetItem* item, int column);
    void on_btnControlScheduleCreate_clicked();
    void on_btnControlScheduleEdit_clicked();
    void on_btnControlScheduleDelete_clicked();
    void on_btnControlScheduleCancel_clicked();
    void on_btnControlScheduleEnableDisable_clicked();
    void on_btnControlCreate_clicked();

protected:
    bool CheckInput() override;
    QString SaveQuestion() const override;
    int SendSave(const QString& reason) override;

private:
    // Look-up answers.
    void ShowOrganisations(bool status, ResultTable data);
    void ShowControlTargets(bool status, ResultTable data);
    void ShowControlTriggers(bool status, ResultTable data);
    void ShowControlTypes(bool status, ResultTable data);
    void ShowNotifications(bool status, ResultTable data);
    void ShowControlScheduleTypes(bool status, ResultTable data);
    void ShowControlCommands(bool status, ResultTable data);
    void ShowControlDevices(bool status, ResultTable data);
    void ShowControlPeripherals(bool status, ResultTable data);

    // Loading a band for editing.
    void CheckEditInformationReady();
    void ShowDetailsError(QString msg);
    void ShowIOControlBandDetails(bool status, stCTRL_IO_OBJECT band, QString msg);
    void ShowConfControlBandDetails(bool status, stCTRL_CONF_OBJECT band, QString msg);
    void ShowTimeControlBandDetails(bool status, stCTRL_TIME_OBJECT band, QString msg);
    void ShowRFControlBandDetails(bool status, stCTRL_RF_OBJECT band, QString msg);
    void ShowSunSynkDeyeControlBandDetails(bool status, stCTRL_SUNSYNCDEYE_OBJECT band, QString msg);
    // The common part; false when the page may not be touched (a failure, or the page is closing).
    bool ShowControlBandDetails(bool status, const stCTRL_OBJECT& band, const QString& msg);
    void ShowLoadedCommand(int controlCommandID, const QString& controlCommand);
    void ShowLoadedAction(bool ioState, bool time);
    void AddLoadedSchedules(const QList<stCTRL_SCHEDULE_TRIGGER_ITEM>& triggers);

    // Trigger, target and command.
    void SetupTriggerUI(int trigger);
    void SetupScheduleUI(int type, bool editSchedule);
    void SetupCommandInfoUI(int type);
    void ClearCommandsUI();
    void GetControlCommands(int controlTargetID, int controlTypeID);
    void GetControlDevicesAndPeripherals(int organisationID, int target);
    void ProcessControlBandAltered(bool status, QString message);

    // Schedules.
    QTreeWidgetItem* FindTypeRow(const QString& typeName) const;
    void ForgetScheduleRow(QTreeWidgetItem* row);

    // Saving.
    stCTRL_OBJECT BandFromForm() const;
    QList<stCTRL_SCHEDULE_TRIGGER_ITEM> SchedulesFromTree() const;
    bool ComboChosen(const QComboBox* comboBox) const;
    static int RowId(const QStandardItemModel* model, int row, int column = 0);
    static QString RowText(const QStandardItemModel* model, int row, int column = 0);

    Ui::AlterControlBandsWindow* ui;
    QString userEmail;
    bool isUpdate;
    int controlBandID;
    int controlTypeID;
    QString jwt;

    GetOrganisationsWorker* organisationsWorker;
    GetNotificationsWorker* notificationsWorker;
    GetControlTargetsWorker* targetsWorker;
    GetControlTriggersWorker* triggersWorker;
    GetControlScheduleTypesWorker* scheduleTypesWorker;
    GetControlTypesWorker* typesWorker;
    // The look-ups that follow the site, target and type: an answer to an earlier choice is dropped.
    // The device list comes from the gateway or the WSN device look-up, by the target it was asked for.
    LatestLookup<GetControlCommandsWorker> commandsLookup;
    LatestLookup<ManagementAPIWorker> deviceListLookup;
    LatestLookup<GetControlPeripheralsWorker> peripheralsLookup;
    int deviceListTarget = 0;
    AlterIOControlBandWorker* ioWorker;
    AlterConfigControlBandWorker* configWorker;
    AlterTimeControlBandWorker* timeWorker;
    AlterRFControlBandWorker* rfWorker;
    AlterSunSynkDeyeControlBandWorker* sunSynkDeyeWorker;
    GetControlBandDetailWorker* detailWorker;
    LookupGate* lookupGate;

    // Models of the combo boxes and tables; each is owned by the widget that shows it.
    QStandardItemModel* siteModel = nullptr;
    QStandardItemModel* targetModel = nullptr;
    QStandardItemModel* triggerModel = nullptr;
    QStandardItemModel* typeModel = nullptr;
    QStandardItemModel* scheduleTypeModel = nullptr;
    QStandardItemModel* commandModel = nullptr;
    QStandardItemModel* deviceModel = nullptr;
    QStandardItemModel* peripheralModel = nullptr;
    QStandardItemModel* linkedModel = nullptr;
    // The notification bands to choose from, behind the search filter; owned here.
    QStandardItemModel* notificationTemplateModel = nullptr;
    ModelFilter notificationFilter;

    int selectedTrigger = 0;
    int selectedTarget = 0;
    int selectedType = 0;
    int selectedSite = 0;
    QString gatewayID;
    QString deviceID;
    int controlCommandID = 0;
    int peripheralID = 0;
    // The command of a loaded band, shown without its list.
    bool commandLoaded = false;

    // The schedule row clicked last, and the one an Edit works on, fixed when the Edit starts.
    QTreeWidgetItem* selectedScheduleRow = nullptr;
    QTreeWidgetItem* scheduleEditRow = nullptr;
    bool scheduleEditMode = false;

    const QString onceOffName = QStringLiteral("Once-Off");
    const QString dailyName = QStringLiteral("Daily");
    const QString weeklyName = QStringLiteral("Weekly");
};
