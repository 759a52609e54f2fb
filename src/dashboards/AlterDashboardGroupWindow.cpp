/*
 * Creates or edits one dashboard group: its name, its site, the site users picked in a table and
 * an ordered list of site devices. The constructor asks for the sites. Once they arrive, the
 * LookupGate's Ready leads an update to the group detail request, whose reply fills the name, site
 * and devices and asks for the site's users and devices. On a create, picking a site asks for the
 * same two lists and locks the site. Saving runs through the EditorPage base, which this page
 * supplies with CheckInput, SaveQuestion and SendSave.
 */
#include "dashboards/AlterDashboardGroupWindow.h"

#include "api/GetOrganisationsWorker.h"
#include "dashboards/AlterDashboardGroupObject.h"
#include "dashboards/AlterDashboardGroupWorker.h"
#include "dashboards/GetDashboardGroupDetailObject.h"
#include "dashboards/GetDashboardGroupDetailWorker.h"
#include "devices/GetDevicesInOrganisationObject.h"
#include "devices/GetDevicesInOrganisationWorker.h"
#include "kit/LookupGate.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "ui_AlterDashboardGroupWindow.h"
#include "users/GetUsersInOrganisationObject.h"
#include "users/GetUsersInOrganisationWorker.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>

namespace {

enum DeviceColumn
{
    NameColumn = 0,
    PositionColumn = 1,
    DeviceIdColumn = 2
};

constexpr int CloseAfterSaveMs = 500;
constexpr int CloseAfterBackMs = 100;

} // namespace

AlterDashboardGroupWindow::AlterDashboardGroupWindow(QWidget* parent, QString userEmail, bool isUpdate,
                                                     int dashboardGroupID, QString jwt)
    : EditorPage(parent, CloseAfterSaveMs), ui(new Ui::AlterDashboardGroupWindow),
      organisationsWorker(new GetOrganisationsWorker(this, jwt)),
      usersWorker(new GetUsersInOrganisationWorker(this, jwt)),
      devicesWorker(new GetDevicesInOrganisationWorker(this)),
      alterWorker(new AlterDashboardGroupWorker(this, isUpdate)),
      detailWorker(new GetDashboardGroupDetailWorker(this)), lookups(new LookupGate(this, 1)),
      userEmail(std::move(userEmail)), isUpdate(isUpdate), dashboardGroupID(dashboardGroupID)
{
    ui->setupUi(this);

    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterDashboardGroupWindow::ShowOrganisations);
    connect(usersWorker, &GetUsersInOrganisationWorker::AllUsersInOrgReady, this,
            &AlterDashboardGroupWindow::ShowUsersInOrganisation);
    connect(devicesWorker, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady, this,
            &AlterDashboardGroupWindow::ShowDevicesInOrganisation);
    connect(alterWorker, &AlterDashboardGroupWorker::DashboardGroupAltered, this,
            &AlterDashboardGroupWindow::SaveAnswered);
    connect(detailWorker, &GetDashboardGroupDetailWorker::DashboardGroupDetailsReady, this,
            &AlterDashboardGroupWindow::ShowDashboardGroupDetails);
    WatchWorkers({organisationsWorker, usersWorker, devicesWorker, detailWorker});
    WatchSaveWorkers({alterWorker});
    SetSaveButton(ui->btnDashGroupsCreateGroup);
    // The detail request is sent only once the gate reports Ready, so the site list is loaded
    // before the group's site is shown in it.
    connect(lookups, &LookupGate::Ready, this, &AlterDashboardGroupWindow::CheckEditInformationReady);

    // Typed text must never become an entry that the server does not know.
    ui->cbDashGroupsOrganisation->setInsertPolicy(QComboBox::NoInsert);
    ui->cbDashGroupsDevice->setInsertPolicy(QComboBox::NoInsert);

    ui->edtDashGroupsGroupName->clear();
    ui->twDashGroupsDevicesInGroup->clear();
    // Positions start at 1, and each add raises the box by one, so adds in a row give 1, 2, 3.
    ui->sbDashGroupsDevicePosition->setValue(1);
    ui->btnDashGroupsRemoveDevice->setEnabled(false);

    ui->twDashGroupsDevicesInGroup->setHeaderLabels({QStringLiteral("Devices In Group:"),
                                                     QStringLiteral("Device Position:"),
                                                     QStringLiteral("DeviceID")});
    ui->twDashGroupsDevicesInGroup->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The hidden ID column is what SendSave reads for each device.
    ui->twDashGroupsDevicesInGroup->hideColumn(DeviceIdColumn);

    organisationsWorker->SendRequest();

    ui->btnDashGroupsCreateGroup->setText(isUpdate ? QStringLiteral("Update") : QStringLiteral("Create"));
    // A create cannot add devices until a site is picked, since the device list comes from that
    // site. An update keeps its site fixed.
    ui->gbDashboardGroupDevices->setEnabled(isUpdate);
    ui->cbDashGroupsOrganisation->setEnabled(!isUpdate);
}

AlterDashboardGroupWindow::~AlterDashboardGroupWindow()
{
    delete ui;
}

void AlterDashboardGroupWindow::ShowOrganisations(bool status, ResultTable data)
{
    if (!status) {
        lookups->Fail();
        ShowCritical(MessageBoxes::Title(), GetTableText(data));
        return;
    }
    // siteModel keeps each site's ID in column 0 by combo row; the activated slot and SendSave
    // read it there.
    siteModel = TableFill::IntoComboBox(ui->cbDashGroupsOrganisation, data);
    // The gate was made for one lookup, and the sites are lookup 0.
    lookups->Succeeded(0);
}

void AlterDashboardGroupWindow::CheckEditInformationReady()
{
    // A create has no group to load; it waits for the user to pick a site.
    if (!isUpdate)
        return;
    GetDashboardGroupDetailObject request;
    request.SetDashboardGroupID(dashboardGroupID);
    detailWorker->Send(request);
}

void AlterDashboardGroupWindow::ShowDashboardGroupDetails(bool status, stDASH_OBJECT group, QString msg)
{
    if (!status) {
        ShowCritical(MessageBoxes::Title(), msg);
        return;
    }
    ShownText::Show(ui->cbDashGroupsOrganisation, group.Organisation);
    ShownText::Show(ui->edtDashGroupsGroupName, group.GroupName);
    // The site ID is kept for SendSave, because during an update the combo is disabled and its row
    // is not read.
    groupSiteID = group.OrganisationID;
    // The group's users are kept until the site's user list arrives, when ShowUsersInOrganisation
    // selects their rows.
    groupUsers = group.UsersInDashboardGroup;
    // Devices are added in reply order with their stored positions and their IDs in the hidden
    // column.
    for (const stDASH_DEVICE_ITEM& device : qAsConst(group.DevicesInDashboardGroup)) {
        ui->twDashGroupsDevicesInGroup->addTopLevelItem(new QTreeWidgetItem(
            QStringList{device.Name, QString::number(device.DevicePosition), device.DeviceID}));
    }
    LoadSiteLists(group.OrganisationID);
}

void AlterDashboardGroupWindow::LoadSiteLists(int organisationID)
{
    GetUsersInOrganisationObject users;
    users.SetOrganisationID(organisationID);
    usersWorker->Send(users);
    GetDevicesInOrganisationObject devices;
    devices.SetOrganisationID(organisationID);
    devicesWorker->Send(devices);
}

void AlterDashboardGroupWindow::on_cbDashGroupsOrganisation_activated(int index)
{
    // Guards against a missing or shorter site model, for example index -1 on an empty combo.
    if (!siteModel || index < 0 || index >= siteModel->rowCount())
        return;
    LoadSiteLists(siteModel->index(index, 0).data().toInt());
    // One group belongs to one site: once its lists are asked for, the site stays.
    ui->cbDashGroupsOrganisation->setEnabled(false);
    ui->gbDashboardGroupDevices->setEnabled(true);
}

void AlterDashboardGroupWindow::ShowDevicesInOrganisation(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    // deviceModel keeps device IDs in column 0 by combo row, which the add button reads.
    deviceModel = TableFill::IntoComboBox(ui->cbDashGroupsDevice, data);
}

void AlterDashboardGroupWindow::ShowUsersInOrganisation(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    QTableView* view = ui->tbDashGroupsUsersInGroup;
    usersModel = TableFill::IntoView(view, data);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 holds the user ID: hidden from view, but read for the selection below and for
    // saving.
    view->hideColumn(0);
    // A create starts with no users selected.
    if (!isUpdate)
        return;
    QItemSelectionModel* selection = view->selectionModel();
    // Each row whose ID matches a group user is selected as a whole row. For example, site users
    // A, B, C with group user B select row 1 only.
    for (int row = 0; row < usersModel->rowCount(); ++row) {
        const QString userID = usersModel->index(row, 0).data().toString();
        for (const stDASH_USER_ITEM& user : qAsConst(groupUsers)) {
            if (user.UserID == userID) {
                selection->select(usersModel->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
                break;
            }
        }
    }
}

void AlterDashboardGroupWindow::on_btnDashGroupsAddDevice_clicked()
{
    const int current = ui->cbDashGroupsDevice->currentIndex();
    // current is -1 when nothing is chosen, and deviceModel is null until the site's devices
    // arrive.
    if (current < 0 || !deviceModel) {
        ShowInformation(MessageBoxes::Title(), tr("Please select a device."));
        return;
    }
    const QString name = ShownText::Kept(ui->cbDashGroupsDevice);
    const int position = ui->sbDashGroupsDevicePosition->text().toInt();
    const QString deviceID = deviceModel->index(current, 0).data().toString();

    QTreeWidget* tree = ui->twDashGroupsDevicesInGroup;
    // Duplicates are found by shown name, not by device ID.
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        if (tree->topLevelItem(row)->text(NameColumn) == name) {
            ShowInformation(MessageBoxes::Title(), tr("The device is allready assigned to this group."));
            return;
        }
    }

    auto* item = new QTreeWidgetItem(QStringList{name, QString::number(position), deviceID});
    int insertAt = -1;
    // The new device goes at the first row already holding the chosen position. For example, with
    // positions 1, 2, 3 and position 2 chosen, it is inserted at row 1 and the old 2 and 3 become
    // 3 and 4. With no match, such as position 5, it is appended.
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        if (tree->topLevelItem(row)->text(PositionColumn) == QString::number(position)) {
            insertAt = row;
            break;
        }
    }
    if (insertAt < 0) {
        tree->addTopLevelItem(item);
    } else {
        // The new device takes the place; it and every device below it move down by one.
        for (int row = insertAt; row < tree->topLevelItemCount(); ++row) {
            QTreeWidgetItem* below = tree->topLevelItem(row);
            below->setText(PositionColumn, QString::number(below->text(PositionColumn).toInt() + 1));
        }
        tree->insertTopLevelItem(insertAt, item);
    }
    // The box moves one past the position just used, so repeated adds fall in order.
    ui->sbDashGroupsDevicePosition->setValue(ui->sbDashGroupsDevicePosition->value() + 1);
}

void AlterDashboardGroupWindow::on_twDashGroupsDevicesInGroup_itemClicked(QTreeWidgetItem* item, int column)
{
    // Only a click on the name column arms removal; a click elsewhere disables the button but
    // leaves clickedDevice set.
    if (column == NameColumn) {
        clickedDevice = item;
        ui->btnDashGroupsRemoveDevice->setEnabled(true);
    } else {
        ui->btnDashGroupsRemoveDevice->setEnabled(false);
    }
}

void AlterDashboardGroupWindow::on_btnDashGroupsRemoveDevice_clicked()
{
    QTreeWidget* tree = ui->twDashGroupsDevicesInGroup;
    // The clicked row itself goes, not the first of the same name: two devices may share a name.
    const int row = clickedDevice ? tree->indexOfTopLevelItem(clickedDevice) : -1;
    // row is -1 when no device was clicked or the clicked item is no longer in the tree.
    if (row >= 0) {
        delete tree->takeTopLevelItem(row);
        // Rows after the removed one move up a position. For example, removing 2 from positions 1,
        // 2, 3, 4 gives 1, 2, 3.
        for (int below = row; below < tree->topLevelItemCount(); ++below) {
            QTreeWidgetItem* item = tree->topLevelItem(below);
            item->setText(PositionColumn, QString::number(item->text(PositionColumn).toInt() - 1));
        }
    }
    // The item was deleted, so the pointer is cleared before it can be used again.
    ForgetClickedDevice();
}

void AlterDashboardGroupWindow::ForgetClickedDevice()
{
    clickedDevice = nullptr;
    ui->btnDashGroupsRemoveDevice->setEnabled(false);
}

bool AlterDashboardGroupWindow::CheckInput()
{
    QString problem;
    // Checks the name, then the users, then the devices, and reports only the first problem found.
    if (ui->edtDashGroupsGroupName->text().isEmpty())
        problem = tr("Please add a group name.");
    else if (!ui->tbDashGroupsUsersInGroup->selectionModel() ||
             ui->tbDashGroupsUsersInGroup->selectionModel()->selectedRows(0).isEmpty())
        problem = tr("Please select users to be in this group.");
    else if (ui->twDashGroupsDevicesInGroup->topLevelItemCount() == 0)
        problem = tr("Please add devices to the group.");
    if (problem.isEmpty())
        return true;
    ShowInformation(MessageBoxes::Title(), problem);
    return false;
}

QString AlterDashboardGroupWindow::SaveQuestion() const
{
    // For example, an update of a group named Sales asks whether to update "the Sales dashboard
    // group", followed by a Reason line.
    return tr("Are you sure you want to ") +
           (isUpdate ? QStringLiteral("update") : QStringLiteral("create")) + QStringLiteral(" the ") +
           ui->edtDashGroupsGroupName->text() + tr(" dashboard group?\r\nReason:");
}

int AlterDashboardGroupWindow::SendSave(const QString& reason)
{
    stDASH_OBJECT group;
    group.GroupName = ShownText::Kept(ui->edtDashGroupsGroupName);
    if (isUpdate) {
        group.DashboardGroupID = dashboardGroupID;
        // An update saves the site from the loaded details. A create reads it from the combo's
        // current row, and leaves 0 if the sites never loaded.
        group.OrganisationID = groupSiteID;
    } else if (siteModel) {
        group.OrganisationID =
            siteModel->index(ui->cbDashGroupsOrganisation->currentIndex(), 0).data().toInt();
    }
    const QModelIndexList users = ui->tbDashGroupsUsersInGroup->selectionModel()->selectedRows(0);
    // Only UserID is filled, and only UserID goes into the body.
    for (const QModelIndex& user : users)
        group.UsersInDashboardGroup.append({user.data().toString(), QString(), QString()});
    QTreeWidget* tree = ui->twDashGroupsDevicesInGroup;
    // Devices go in tree order with their shown positions; the name is not sent.
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = tree->topLevelItem(row);
        group.DevicesInDashboardGroup.append(
            {item->text(DeviceIdColumn), item->text(PositionColumn).toInt(), QString()});
    }

    AlterDashboardGroupObject request(this, isUpdate);
    request.SetUserEmail(userEmail);
    request.SetDashboardGroupObject(group);
    request.SetReason(reason);
    // One request carries the whole group.
    alterWorker->Send(request);
    return 1;
}

void AlterDashboardGroupWindow::on_btnDashGroupsCreateGroup_clicked()
{
    Save();
}

void AlterDashboardGroupWindow::on_btnDashGroupsBack_clicked()
{
    // Back waits 100 ms before closing, against the 500 ms EditorPage was given for closing after
    // a save.
    CloseSoon(CloseAfterBackMs);
}
