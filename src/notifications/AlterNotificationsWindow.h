#pragma once

#include "api/ResultTable.h"
#include "kit/EditorPage.h"
#include "kit/LatestLookup.h"
#include "notifications/stNOTIF_OBJECT.h"

class AlterNotificationWorker;
class GetDeviceParametersWorker;
class GetDevicesInOrganisationWorker;
class GetNotificationDetailWorker;
class GetNotificationTypesWorker;
class GetOrganisationsWorker;
class GetUsersInOrganisationWorker;
class LookupGate;
class QStandardItemModel;
class QTreeWidgetItem;

namespace Ui {
class AlterNotificationsWindow;
}

// The kind of a row of the severity tree; column 3 of the row carries its text.
enum enSEVERITY_ITEM
{
    SEVERITY_ITEM_SEVERITY = 0,
    SEVERITY_ITEM_USER = 1
};

// Creates a notification band, one per chosen notification type, or edits one: its trigger zones (a value
// range of one device parameter each) and its escalation of severities, each with the users it tells.
class AlterNotificationsWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterNotificationsWindow(QWidget* parent, QString userEmail, bool editing, int notificationBandID,
                             QString jwt);
    ~AlterNotificationsWindow() override;

private slots:
    QString GetSeverityType(enSEVERITY_ITEM item);
    enSEVERITY_ITEM GetSeverityItem(QString str);
    void CheckEditInformationReady();
    void on_btnNotificationsBack_clicked();
    void on_cbNotificationsNotifOrg_activated(int index);
    void on_cbNotificationsNotifDevice_activated(int index);
    void on_btnNotificationsAddParameters_clicked();
    void on_btnNotificationsRemoveParameter_clicked();
    void on_btnNotificationsEditTriggerZone_clicked();
    void on_twNotificationsTriggerZones_itemClicked(QTreeWidgetItem* item);
    void on_chbNotificationsFinalSeverity_toggled(bool checked);
    void on_btnNotificationsAddSeverity_clicked();
    void on_btnNotificationsRemoveSeverity_clicked();
    void on_btnNotificationsInsertSeverity_clicked();
    void on_twNotificationsCurrentSeverities_itemClicked(QTreeWidgetItem* item, int column);
    void on_btnNotificationsCreateNotification_clicked();
    void on_btnNotificationsEditSeverity_clicked();

protected:
    bool CheckInput() override;
    QString SaveQuestion() const override;
    int SendSave(const QString& reason) override;

private:
    void ShowOrganisations(bool status, ResultTable data);
    void ShowNotificationTypes(bool status, ResultTable data);
    void ShowDevices(bool status, ResultTable data);
    void ShowDeviceParameters(bool status, ResultTable data);
    void ShowUsers(bool status, ResultTable data);
    void ShowNotificationDetails(bool status, stNOTIF_OBJECT notification, QString msg);
    void ProcessNotificationAltered(bool status, QString message);

    void RequestDevices(int organisationID);
    void RequestDeviceParameters(const QString& deviceID);
    void RequestUsers(int organisationID);

    void ShowInputProblem(const QString& text);
    QTreeWidgetItem* AppendZoneRow(const QString& name, const QString& lowerText, const QString& upperText,
                                   const QString& parameterID, const QString& zoneID);
    void SetZoneBounds(QTreeWidgetItem* row, const QString& lowerText, const QString& upperText);
    QTreeWidgetItem* MakeUserRow(const QString& name, const QString& userID);
    bool SeverityTreeHasRowNamed(const QString& name) const;
    bool SeverityTreeHasFinalSeverity() const;
    void EndZoneEdit();
    void EndInsertMode();
    void EndSeverityEdit();
    void ApplyFinalSeverity(bool checked);
    stNOTIF_OBJECT BandFromForm();

    Ui::AlterNotificationsWindow* ui;
    QString jwt;
    GetOrganisationsWorker* organisationsWorker;
    GetNotificationTypesWorker* typesWorker;
    // The devices, parameters and users of the latest choice: a late answer to an earlier choice cannot
    // overwrite the list.
    LatestLookup<GetDevicesInOrganisationWorker> devices;
    LatestLookup<GetDeviceParametersWorker> parameters;
    LatestLookup<GetUsersInOrganisationWorker> users;
    AlterNotificationWorker* alterWorker;
    GetNotificationDetailWorker* detailWorker;
    LookupGate* lookupGate;
    // Owned by the widgets that show them.
    QStandardItemModel* typeModel = nullptr;
    QStandardItemModel* siteModel = nullptr;
    QStandardItemModel* deviceModel = nullptr;
    QStandardItemModel* parameterModel = nullptr;
    QStandardItemModel* userModel = nullptr;
    QString userEmail;
    bool isUpdate;
    int notificationBandID;

    bool finalSeverity = false;
    bool insertMode = false;
    bool severityEditMode = false;
    bool zoneEditMode = false;
    // The rows the user clicked last, and the rows a mode works on, fixed when the mode starts. Every
    // one is cleared before its row can be taken out of a tree.
    QTreeWidgetItem* selectedZoneRow = nullptr;
    QTreeWidgetItem* zoneEditRow = nullptr;
    QTreeWidgetItem* selectedSeverityRow = nullptr;
    QTreeWidgetItem* insertAboveRow = nullptr;
    QTreeWidgetItem* severityEditRow = nullptr;
};
