/*
 * Declares the page that creates or edits a dashboard group, built on EditorPage like the device
 * editor. It supplies the CheckInput, SaveQuestion and SendSave overrides. It holds one worker
 * each for the site list, a site's users, a site's devices, the stored group and the save itself.
 * Lookup answers arrive in the Show slots, and three item models hold the listed sites, devices
 * and users.
 */
#pragma once

#include "api/ResultTable.h"
#include "dashboards/stDASH_OBJECT.h"
#include "kit/EditorPage.h"

class AlterDashboardGroupWorker;
class GetDashboardGroupDetailWorker;
class GetDevicesInOrganisationWorker;
class GetOrganisationsWorker;
class GetUsersInOrganisationWorker;
class LookupGate;
class QStandardItemModel;
class QTreeWidgetItem;

namespace Ui {
class AlterDashboardGroupWindow;
}

// Creates or edits one dashboard group: its site (chosen once, in create mode), its name, the site's
// users who may see it and the site's devices in order.
class AlterDashboardGroupWindow : public EditorPage
{
    Q_OBJECT

public:
    // The groups page passes false and 0 to create, or true and the selected group's ID to edit.
    AlterDashboardGroupWindow(QWidget* parent, QString userEmail, bool isUpdate, int dashboardGroupID,
                              QString jwt);
    ~AlterDashboardGroupWindow() override;

protected:
    bool CheckInput() override;
    QString SaveQuestion() const override;
    int SendSave(const QString& reason) override;

private slots:
    void CheckEditInformationReady();
    void on_cbDashGroupsOrganisation_activated(int index);
    void on_btnDashGroupsAddDevice_clicked();
    void on_twDashGroupsDevicesInGroup_itemClicked(QTreeWidgetItem* item, int column);
    void on_btnDashGroupsRemoveDevice_clicked();
    void on_btnDashGroupsCreateGroup_clicked();
    void on_btnDashGroupsBack_clicked();

private:
    void ShowOrganisations(bool status, ResultTable data);
    void ShowDevicesInOrganisation(bool status, ResultTable data);
    void ShowUsersInOrganisation(bool status, ResultTable data);
    void ShowDashboardGroupDetails(bool status, stDASH_OBJECT group, QString msg);
    void LoadSiteLists(int organisationID);
    void ForgetClickedDevice();

    Ui::AlterDashboardGroupWindow* ui;
    GetOrganisationsWorker* organisationsWorker;
    GetUsersInOrganisationWorker* usersWorker;
    GetDevicesInOrganisationWorker* devicesWorker;
    AlterDashboardGroupWorker* alterWorker;
    GetDashboardGroupDetailWorker* detailWorker;
    LookupGate* lookups;
    QStandardItemModel* siteModel = nullptr;
    QStandardItemModel* deviceModel = nullptr;
    QStandardItemModel* usersModel = nullptr;
    QString userEmail;
    bool isUpdate;
    // Zero when creating, since the groups page passes 0 for a new group.
    qint32 dashboardGroupID;
    qint32 groupSiteID = 0;
    QList<stDASH_USER_ITEM> groupUsers;
    // The devices-tree row that Remove takes out; forgotten when it is removed.
    QTreeWidgetItem* clickedDevice = nullptr;
};
