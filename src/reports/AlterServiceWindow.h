#pragma once

#include "api/ResultTable.h"
#include "kit/EditorPage.h"
#include "kit/LatestLookup.h"
#include "reports/stSERV_OBJECT.h"

class AlterServiceWorker;
class GetBotCategoriesWorker;
class GetBotInputParametersWorker;
class GetBotsInCategoryWorker;
class GetDeviceParametersWorker;
class GetDevicesInOrganisationWorker;
class GetServiceDetailWorker;
class GetServiceFrequencyTypesWorker;
class GetUsersInOrganisationWorker;
class LookupGate;
class ManagementAPIWorker;
class QComboBox;
class QTreeWidgetItem;

namespace Ui {
class AlterServiceWindow;
}

// The kind of an item of the report's configuration tree; column 1 of the item carries its text.
enum enSERVICE_GROUP_ITEM
{
    SERVICE_GROUP_ATTACHMENT = 0,
    SERVICE_GROUP_BOT = 1,
    SERVICE_GROUP_DATA_PLOT = 2,
    SERVICE_GROUP_BOT_PARAMETER = 3,
    SERVICE_GROUP_DATA_PLOT_PARAMETER = 4
};

// The report editor: creates a report at site or parent-site level, or edits one. The report's
// attachments, with their bots and data plots, are composed in a tree; saving sends one request per
// chosen run schedule.
class AlterServiceWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterServiceWindow(QWidget* parent, QString userEmail, bool isUpdate, int serviceGroupID, QString jwt);
    ~AlterServiceWindow() override;

    bool IsUpdate() const { return isUpdate; }
    int ServiceGroupID() const { return serviceGroupID; }

protected:
    bool CheckInput() override;
    QString SaveQuestion() const override;
    int SendSave(const QString& reason) override;

private slots:
    QString GetServiceGroupType(enSERVICE_GROUP_ITEM item);
    enSERVICE_GROUP_ITEM GetServiceGroupItem(QString str);
    void CheckEditInformationReady();
    void SetupGUIConditions(enSERVICE_GROUP_ITEM type);
    void GetOrganisations(bool parentOrganisations);
    void GetBotInputParameters(bool getDefault);
    void on_btnServicesBack_clicked();
    void on_chkServicesAddParentLevelReport_clicked(bool checked);
    void on_cbServicesOrganisation_activated(int index);
    void on_btnServicesAddServiceToGroup_clicked();
    void on_cbServicesBotsCategory_activated(int index);
    void on_cbServicesBotsType_activated(int index);
    void on_chkServicesUseDefaultBotParams_clicked(bool checked);
    void on_cbServicesBotsTimeParameters_activated(int index);
    void on_btnServicesAddDataPlotToService_clicked();
    void on_cbServicesDevice_activated(int index);
    void on_btnServicesAddBotsToService_clicked();
    void on_btnServicesAddParameterToDataPlot_clicked();
    void on_btnServicesRemoveServiceGroupItem_clicked();
    void on_tvServiceGroupConfig_itemClicked(QTreeWidgetItem* item, int column);
    void on_btnServicesCreateServiceGroup_clicked();
    void on_btnServicesEditServiceGroupItem_clicked();

private:
    void ShowOrganisations(bool status, ResultTable data);
    void ShowFrequencyTypes(bool status, ResultTable data);
    void ShowUsers(bool status, ResultTable data);
    void ShowDevices(bool status, ResultTable data);
    void ShowDeviceParameters(bool status, ResultTable data);
    void ShowBotCategories(bool status, ResultTable data);
    void ShowBotsInCategory(bool status, ResultTable data);
    void ShowBotInputParameters(bool status, ResultTable data, enSERV_BOT_PARAM_TYPES type);
    void ShowServiceDetails(bool status, stSERV_OBJECT service, QString msg);
    void ProcessServiceAltered(bool status, QString message);

    template <class Worker> Worker* Watched(Worker* worker);
    // The workers of the look-ups that follow the user's choices, one per request.
    ManagementAPIWorker* SitesWorker(QObject* owner);
    GetUsersInOrganisationWorker* UsersWorker(QObject* owner);
    GetDevicesInOrganisationWorker* DevicesWorker(QObject* owner);
    GetDeviceParametersWorker* DeviceParametersWorker(QObject* owner);
    GetBotsInCategoryWorker* BotsWorker(QObject* owner);
    GetBotInputParametersWorker* BotParametersWorker(QObject* owner, enSERV_BOT_PARAM_TYPES type);
    void RequestSiteLists(int organisationID);
    void RequestBotParameters(enSERV_BOT_PARAM_TYPES type);
    void ForgetTimeParameters();

    QTreeWidgetItem* MakeItem(enSERVICE_GROUP_ITEM kind, const QString& name);
    QTreeWidgetItem* MakeBotParameter(const QString& name, const QString& code, const QString& value,
                                      const QString& unitID);
    void LoadTree(const QList<stSERV_SERVICE_ITEM>& services);
    void SelectStoredRecipients();
    stSERV_OBJECT ReportFromForm() const;
    // The text of column `column` of the current row of a combo box; empty without a current row.
    static QString CurrentCell(const QComboBox* comboBox, int column);

    Ui::AlterServiceWindow* ui;
    QString jwt;
    GetServiceFrequencyTypesWorker* frequencyTypesWorker;
    GetBotCategoriesWorker* botCategoriesWorker;
    AlterServiceWorker* alterWorker;
    GetServiceDetailWorker* detailWorker;
    // The lists that follow the user's latest choice: an answer to an earlier choice never fills them.
    // The site list holds all sites or the parent sites; the parameter table the default or the other
    // parameters of the chosen bot; the time parameters fill their own combo box.
    LatestLookup<ManagementAPIWorker> sites;
    LatestLookup<GetUsersInOrganisationWorker> users;
    LatestLookup<GetDevicesInOrganisationWorker> devices;
    LatestLookup<GetDeviceParametersWorker> deviceParameters;
    LatestLookup<GetBotsInCategoryWorker> bots;
    LatestLookup<GetBotInputParametersWorker> tableParameters;
    LatestLookup<GetBotInputParametersWorker> timeParameters;
    bool parentSites = false;
    enSERV_BOT_PARAM_TYPES tableParameterType = SERV_BOT_PARAM_DEFAULT;
    // The run schedules: the details of an edited report are asked for once they are listed.
    LookupGate* lookups;

    QString userEmail;
    bool isUpdate;
    int serviceGroupID;
    int selectedBot = 0;
    // The item last clicked; null when none is, or when it was removed.
    QTreeWidgetItem* selectedItem = nullptr;
    enSERVICE_GROUP_ITEM currentKind = SERVICE_GROUP_ATTACHMENT;
    bool renaming = false;
    int organisationID = 0;
    QList<stSERV_USER_ITEM> storedRecipients;
};
