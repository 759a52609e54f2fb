/*
 * Edits a user's details and the roles they hold per site, for a new user or an existing one. The
 * site and role lists load first. LookupGate counts their successes, and once both are in, an edit
 * asks for the user's details, which fill the fields and the tree. The tree holds site rows at the
 * top level and role rows under them, with IDs in hidden columns, and SendSave reads it back into
 * the request. Remove and Add Role act on the row last clicked, kept in rememberedRow.
 */
#include "users/AlterUsersWindow.h"

#include "api/AppSettings.h"
#include "api/GetOrganisationsWorker.h"
#include "kit/LookupGate.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "ui_AlterUsersWindow.h"
#include "users/AlterUserObject.h"
#include "users/AlterUserWorker.h"
#include "users/GetUserDetailObject.h"
#include "users/GetUserDetailWorker.h"
#include "users/GetUserRolesWorker.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

namespace {

// Indices passed to LookupGate::Succeeded; LookupCount, 2, is the number of look-ups the gate is
// made to wait for.
enum Lookup
{
    SitesLookup,
    RolesLookup,
    LookupCount
};

// The 500 ms goes to EditorPage; Back closes through CloseSoon with 100 ms.
constexpr int CloseAfterSaveMs = 500;
constexpr int CloseAfterBackMs = 100;

// Columns of the roles tree. The two ID columns are hidden; site rows fill only
// OrganisationIdColumn and role rows fill only RoleIdColumn.
enum TreeColumn
{
    NameColumn = 0,
    KindColumn = 1,
    OrganisationIdColumn = 2,
    RoleIdColumn = 3
};

// The editor's own input checks carry this title; results and errors carry the program's.
QString InputCheckTitle()
{
    return AlterUsersWindow::tr("Kelvra User");
}

} // namespace

AlterUsersWindow::AlterUsersWindow(QWidget* parent, QString userEmail, bool isUpdate, QString userID,
                                   QString jwt)
    : EditorPage(parent, CloseAfterSaveMs), ui(new Ui::AlterUsersWindow), userEmail(std::move(userEmail)),
      isUpdate(isUpdate), userID(std::move(userID)), lookups(new LookupGate(this, LookupCount))
{
    ui->setupUi(this);
    // Only the organisations look-up is given the JWT.
    organisationsWorker = new GetOrganisationsWorker(this, std::move(jwt));
    rolesWorker = new GetUserRolesWorker(this);
    alterWorker = new AlterUserWorker(this, isUpdate);
    detailWorker = new GetUserDetailWorker(this);

    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterUsersWindow::ShowOrganisations);
    connect(rolesWorker, &GetUserRolesWorker::AllUserRolesReady, this, &AlterUsersWindow::ShowUserRoles);
    connect(alterWorker, &AlterUserWorker::UserAltered, this, &AlterUsersWindow::SaveAnswered);
    connect(detailWorker, &GetUserDetailWorker::UserDetailsReady, this, &AlterUsersWindow::ShowUserDetails);
    WatchWorkers({organisationsWorker, rolesWorker, detailWorker});
    // alterWorker is watched apart from the look-up workers, as the save worker.
    WatchSaveWorkers({alterWorker});
    SetSaveButton(ui->btnUsersCreateUser);
    // A look-up that fails in transport never lets the details be asked for.
    connect(organisationsWorker, &ManagementAPIWorker::WorkerError, lookups, &LookupGate::Fail);
    connect(rolesWorker, &ManagementAPIWorker::WorkerError, lookups, &LookupGate::Fail);
    // These links are made before the two look-ups are sent further down.
    connect(lookups, &LookupGate::Ready, this, &AlterUsersWindow::CheckEditInformationReady);

    ui->edtUsersUserFirstname->clear();
    ui->edtUsersUserLastname->clear();
    ui->edtUsersUserEmail->clear();
    ui->edtUsersUserContactNum->clear();
    // Shows the initial password a new user gets; the field is never read and the value never sent.
    ui->edtUsersUserPassword->setPlaceholderText(AppSettings::UserPlaceholderPassword());
    // Remove and Add Role stay off until a name cell in the tree is clicked.
    ui->btnUsersRemove->setEnabled(false);
    ui->btnUsersAddRole->setEnabled(false);

    ui->twUsersUserRolesPerOrg->clear();
    ui->twUsersUserRolesPerOrg->setColumnCount(4);
    ui->twUsersUserRolesPerOrg->setHeaderLabels(
        {tr("Roles Per Organisation:"), tr("Description:"), tr("OrganisationID"), tr("RoleID")});
    ui->twUsersUserRolesPerOrg->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The hidden columns still hold the IDs that SendSave reads back.
    ui->twUsersUserRolesPerOrg->hideColumn(OrganisationIdColumn);
    ui->twUsersUserRolesPerOrg->hideColumn(RoleIdColumn);

    organisationsWorker->SendRequest();
    rolesWorker->SendRequest();

    ui->btnUsersCreateUser->setText(isUpdate ? tr("Update") : tr("Create"));
}

AlterUsersWindow::~AlterUsersWindow()
{
    delete ui;
}

// Gives the Kind column text; a value outside the two cases gives an empty string.
QString AlterUsersWindow::GetRolesPerOrganisationType(enROLES_PER_ORG_ITEM item)
{
    switch (item) {
    case ROLES_PER_ORG_ORGANISATION:
        return QStringLiteral("Organisation");
    case ROLES_PER_ORG_USER_ROLE:
        return QStringLiteral("User Role");
    }
    return QString();
}

enROLES_PER_ORG_ITEM AlterUsersWindow::GetRolesPerOrganisationItem(QString str)
{
    // Only the exact text "User Role" counts as a role; any other text, empty included, reads as a
    // site.
    if (str == GetRolesPerOrganisationType(ROLES_PER_ORG_USER_ROLE))
        return ROLES_PER_ORG_USER_ROLE;
    return ROLES_PER_ORG_ORGANISATION;
}

void AlterUsersWindow::ShowOrganisations(bool status, ResultTable data)
{
    // A failed list fails the whole gate, so an edit never asks for the user's details.
    if (!status) {
        lookups->Fail();
        ShowCritical(MessageBoxes::Title(), GetTableText(data));
        return;
    }
    // The kept model is later read at the combo's current index, column 0, to get a new site's ID.
    siteModel = TableFill::IntoComboBox(ui->cbUsersUserOrganisation, data);
    lookups->Succeeded(SitesLookup);
}

void AlterUsersWindow::ShowUserRoles(bool status, ResultTable data)
{
    if (!status) {
        lookups->Fail();
        ShowCritical(MessageBoxes::Title(), GetTableText(data));
        return;
    }
    roleModel = TableFill::IntoView(ui->tbUsersUserRoles, data);
    ui->tbUsersUserRoles->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 holds the role ID, read later together with the name from column 1 when roles are
    // added.
    ui->tbUsersUserRoles->hideColumn(0);
    lookups->Succeeded(RolesLookup);
}

void AlterUsersWindow::CheckEditInformationReady()
{
    // Runs on every Ready; a create, or a gate that is not ready, sends nothing.
    if (!isUpdate || !lookups->IsReady())
        return;
    GetUserDetailObject request;
    request.SetUserID(userID);
    detailWorker->Send(request);
}

void AlterUsersWindow::ShowUserDetails(bool status, stUSR_OBJECT user, QString msg)
{
    // On failure the fields and the tree stay as they were.
    if (!status) {
        ShowCritical(MessageBoxes::Title(), msg);
        return;
    }
    ShownText::Show(ui->edtUsersUserFirstname, user.FirstName);
    ShownText::Show(ui->edtUsersUserLastname, user.Lastname);
    ShownText::Show(ui->edtUsersUserEmail, user.Email);
    ShownText::Show(ui->edtUsersUserContactNum, user.ContactNumber);

    // A title that is not one of the items stays as the combo's text, so saving keeps it.
    const int titleIndex =
        ui->cbUsersUserTitle->findText(user.Title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The match is exact and case-sensitive, so "mr" does not select an item "Mr".
    if (titleIndex >= 0) {
        ui->cbUsersUserTitle->setCurrentIndex(titleIndex);
    } else {
        ui->cbUsersUserTitle->setCurrentIndex(-1);
        ShownText::Show(ui->cbUsersUserTitle, user.Title);
    }

    // currentSiteRow ends on the last site added; role rows are built detached and then attached
    // under their site.
    for (const stUSR_ORG_ITEM& site : qAsConst(user.Organisations)) {
        currentSiteRow = AppendSiteRow(site.Organisation, QString::number(site.OrganisationID));
        for (const stUSR_ROLE_ITEM& role : site.Roles)
            currentSiteRow->addChild(MakeRoleRow(role.Name, QString::number(role.RoleID)));
    }
}

QTreeWidgetItem* AlterUsersWindow::AppendSiteRow(const QString& name, const QString& organisationID)
{
    // Giving the tree as parent makes the row a top-level item at the end.
    auto* row = new QTreeWidgetItem(ui->twUsersUserRolesPerOrg);
    row->setText(NameColumn, name);
    row->setText(KindColumn, GetRolesPerOrganisationType(ROLES_PER_ORG_ORGANISATION));
    row->setText(OrganisationIdColumn, organisationID);
    return row;
}

QTreeWidgetItem* AlterUsersWindow::MakeRoleRow(const QString& name, const QString& roleID)
{
    auto* row = new QTreeWidgetItem;
    row->setText(NameColumn, name);
    row->setText(KindColumn, GetRolesPerOrganisationType(ROLES_PER_ORG_USER_ROLE));
    row->setText(RoleIdColumn, roleID);
    return row;
}

bool AlterUsersWindow::TreeHasRowNamed(const QString& name) const
{
    // Matches the name column at both levels, so a name equal to any site row or role row counts.
    const QTreeWidget* tree = ui->twUsersUserRolesPerOrg;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* site = tree->topLevelItem(i);
        if (site->text(NameColumn) == name)
            return true;
        for (int j = 0; j < site->childCount(); ++j)
            if (site->child(j)->text(NameColumn) == name)
                return true;
    }
    return false;
}

void AlterUsersWindow::on_twUsersUserRolesPerOrg_itemClicked(QTreeWidgetItem* item, int column)
{
    // A click outside the name column, or without an item, turns both buttons off but leaves
    // rememberedRow as it was.
    if (column != NameColumn || !item) {
        ui->btnUsersRemove->setEnabled(false);
        ui->btnUsersAddRole->setEnabled(false);
        return;
    }
    rememberedKind = GetRolesPerOrganisationItem(item->text(KindColumn));
    rememberedRow = item;
    ui->btnUsersRemove->setEnabled(true);
    // Add Role is offered only for site rows; a role row can still be removed.
    ui->btnUsersAddRole->setEnabled(rememberedKind == ROLES_PER_ORG_ORGANISATION);
}

void AlterUsersWindow::on_btnUsersRemove_clicked()
{
    if (rememberedRow) {
        QTreeWidgetItem* row = rememberedRow;
        // Both pointers are cleared so neither refers to the deleted item.
        if (row == currentSiteRow)
            currentSiteRow = nullptr;
        rememberedRow = nullptr;
        // Deleting an item takes it, with its role rows, out of the tree.
        delete row;
    }
    ui->btnUsersRemove->setEnabled(false);
    // Removing ends add-role mode, which re-enables the site box.
    if (addRoleMode)
        LeaveAddRoleMode();
}

void AlterUsersWindow::on_btnUsersAddRole_clicked()
{
    addRoleMode = true;
    // The site box is locked so the roles go to the remembered site and not to a newly chosen one.
    ui->cbUsersUserOrganisation->setEnabled(false);
}

void AlterUsersWindow::LeaveAddRoleMode()
{
    ui->cbUsersUserOrganisation->setEnabled(true);
    ui->btnUsersAddRole->setEnabled(false);
    ui->btnUsersRemove->setEnabled(false);
    addRoleMode = false;
}

void AlterUsersWindow::on_btnUsersAddRolesPerOrg_clicked()
{
    QItemSelectionModel* roleSelection = ui->tbUsersUserRoles->selectionModel();
    // A row counts as selected only when its column 0 is; a table without a selection model gives
    // no rows.
    const QModelIndexList selectedRoles = roleSelection ? roleSelection->selectedRows(0) : QModelIndexList();

    // Roles added in add-role mode go to the site of the remembered row, also when a role row of that
    // site was clicked last.
    QTreeWidgetItem* site = nullptr;
    if (addRoleMode) {
        if (rememberedRow)
            site = rememberedRow->parent() ? rememberedRow->parent() : rememberedRow;
    } else {
        const int siteIndex = ui->cbUsersUserOrganisation->currentIndex();
        // Outside add-role mode, a site, the site model and at least one role must all be chosen.
        if (siteIndex < 0 || !siteModel || selectedRoles.isEmpty()) {
            ShowInformation(InputCheckTitle(),
                            tr("Please select an Organisation and User Roles for that Organisation."));
            return;
        }
        const QString siteName = ShownText::Kept(ui->cbUsersUserOrganisation);
        // A site already in the tree under the same name is refused rather than added twice.
        if (TreeHasRowNamed(siteName)) {
            ShowInformation(InputCheckTitle(), tr("The user is allready assigned to ") + siteName);
            return;
        }
        const QString siteId = siteModel->index(siteIndex, 0).data().toString();
        currentSiteRow = AppendSiteRow(siteName, siteId);
        site = currentSiteRow;
    }

    // In add-role mode with no remembered row nothing is added, yet the resets below still run.
    if (site && roleModel) {
        for (const QModelIndex& selected : selectedRoles) {
            const QString roleId = roleModel->index(selected.row(), 0).data().toString();
            const QString roleName = roleModel->index(selected.row(), 1).data().toString();
            // Only add-role mode checks for a role name already under the site; the first repeat
            // shows a message and returns before the resets below.
            if (addRoleMode) {
                for (int i = 0; i < site->childCount(); ++i) {
                    if (site->child(i)->text(NameColumn) == roleName) {
                        ShowInformation(InputCheckTitle(), tr("The user is allready assigned to the ") +
                                                               roleName + tr(" role in the ") +
                                                               site->text(NameColumn) + tr(" organisation."));
                        return;
                    }
                }
            }
            site->addChild(MakeRoleRow(roleName, roleId));
        }
    }

    // The combo and the role selection are cleared so the next addition starts blank.
    ui->cbUsersUserOrganisation->setCurrentIndex(-1);
    ui->tbUsersUserRoles->clearSelection();
    if (addRoleMode)
        LeaveAddRoleMode();
}

bool AlterUsersWindow::CheckInput()
{
    // The four text fields are required; the title is not.
    if (ui->edtUsersUserFirstname->text().isEmpty() || ui->edtUsersUserLastname->text().isEmpty() ||
        ui->edtUsersUserEmail->text().isEmpty() || ui->edtUsersUserContactNum->text().isEmpty()) {
        ShowInformation(InputCheckTitle(), tr("Please fill in all the required fields indicated with *"));
        return false;
    }
    // At least one site row is needed; a site with no roles passes.
    if (ui->twUsersUserRolesPerOrg->topLevelItemCount() == 0) {
        ShowInformation(InputCheckTitle(),
                        tr("Please select an organisation and user roles for that organisation."));
        return false;
    }
    return true;
}

QString AlterUsersWindow::SaveQuestion() const
{
    // For an edit this reads "Are you sure you want to update the user ", then the first name,
    // then "?\r\nReason:".
    return tr("Are you sure you want to ") + (isUpdate ? tr("update") : tr("create")) + tr(" the user ") +
           ui->edtUsersUserFirstname->text() + tr("?\r\nReason:");
}

int AlterUsersWindow::SendSave(const QString& reason)
{
    stUSR_OBJECT user;
    user.FirstName = ShownText::Kept(ui->edtUsersUserFirstname);
    user.Lastname = ShownText::Kept(ui->edtUsersUserLastname);
    user.ContactNumber = ShownText::Kept(ui->edtUsersUserContactNum);
    // The email is sent in lower case, whatever case was typed.
    user.Email = ShownText::Kept(ui->edtUsersUserEmail).toLower();
    user.Title = ShownText::Kept(ui->cbUsersUserTitle);
    user.UserID = isUpdate ? userID : QString();

    const QTreeWidget* tree = ui->twUsersUserRolesPerOrg;
    const QString siteKind = GetRolesPerOrganisationType(ROLES_PER_ORG_ORGANISATION);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* siteRow = tree->topLevelItem(i);
        // Only rows whose Kind text is the site text become sites.
        if (siteRow->text(KindColumn) != siteKind)
            continue;
        stUSR_ORG_ITEM site;
        // IDs come back from the hidden columns as text: "12" gives 12, and text that is not a
        // number gives 0.
        site.OrganisationID = siteRow->text(OrganisationIdColumn).toInt();
        for (int j = 0; j < siteRow->childCount(); ++j) {
            stUSR_ROLE_ITEM role;
            role.RoleID = siteRow->child(j)->text(RoleIdColumn).toInt();
            site.Roles.append(role);
        }
        user.Organisations.append(site);
    }

    // The request has no parent and lives only for this call.
    AlterUserObject request(nullptr, isUpdate);
    request.SetUserEmail(userEmail);
    request.SetUserObject(user);
    request.SetReason(reason);
    alterWorker->Send(request);
    return 1;
}

void AlterUsersWindow::on_btnUsersCreateUser_clicked()
{
    Save();
}

void AlterUsersWindow::on_btnUsersBack_clicked()
{
    // Closes after 100 ms, not the 500 ms given to EditorPage.
    CloseSoon(CloseAfterBackMs);
}
