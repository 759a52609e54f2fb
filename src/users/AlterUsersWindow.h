#pragma once

#include "api/ResultTable.h"
#include "kit/EditorPage.h"
#include "users/stUSR_OBJECT.h"

class AlterUserWorker;
class GetOrganisationsWorker;
class GetUserDetailWorker;
class GetUserRolesWorker;
class LookupGate;
class QStandardItemModel;
class QTreeWidgetItem;

namespace Ui {
class AlterUsersWindow;
}

// The kind of a row of the roles-per-site tree; column 1 of the row carries its text.
enum enROLES_PER_ORG_ITEM
{
    ROLES_PER_ORG_ORGANISATION = 0,
    ROLES_PER_ORG_USER_ROLE = 1
};

// Creates a user, or edits one, with the user's roles per site held as a two-level tree: site rows,
// each with the rows of the user's roles at that site.
class AlterUsersWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterUsersWindow(QWidget* parent, QString userEmail, bool isUpdate, QString userID, QString jwt);
    ~AlterUsersWindow() override;

protected:
    bool CheckInput() override;
    QString SaveQuestion() const override;
    int SendSave(const QString& reason) override;

private slots:
    QString GetRolesPerOrganisationType(enROLES_PER_ORG_ITEM item);
    enROLES_PER_ORG_ITEM GetRolesPerOrganisationItem(QString str);
    void CheckEditInformationReady();
    void on_btnUsersBack_clicked();
    void on_btnUsersAddRolesPerOrg_clicked();
    void on_twUsersUserRolesPerOrg_itemClicked(QTreeWidgetItem* item, int column);
    void on_btnUsersRemove_clicked();
    void on_btnUsersAddRole_clicked();
    void on_btnUsersCreateUser_clicked();

private:
    void ShowOrganisations(bool status, ResultTable data);
    void ShowUserRoles(bool status, ResultTable data);
    void ShowUserDetails(bool status, stUSR_OBJECT user, QString msg);

    QTreeWidgetItem* AppendSiteRow(const QString& name, const QString& organisationID);
    QTreeWidgetItem* MakeRoleRow(const QString& name, const QString& roleID);
    bool TreeHasRowNamed(const QString& name) const;
    void LeaveAddRoleMode();

    Ui::AlterUsersWindow* ui;
    GetOrganisationsWorker* organisationsWorker;
    GetUserRolesWorker* rolesWorker;
    AlterUserWorker* alterWorker;
    GetUserDetailWorker* detailWorker;
    QStandardItemModel* siteModel = nullptr;
    QStandardItemModel* roleModel = nullptr;
    QString userEmail;
    bool isUpdate;
    QString userID;
    bool addRoleMode = false;
    QTreeWidgetItem* currentSiteRow = nullptr;
    QTreeWidgetItem* rememberedRow = nullptr;
    enROLES_PER_ORG_ITEM rememberedKind = ROLES_PER_ORG_ORGANISATION;
    // The site and role look-ups; the details of an edited user are asked for once both succeeded.
    LookupGate* lookups;
};
