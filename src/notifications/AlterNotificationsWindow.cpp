/*
 * A page that creates a notification band or edits an existing one. It asks for sites and
 * notification types at once; the gate fires Ready once both have succeeded, and only then does an
 * edit request the band's detail, so ShowNotificationDetails can select the band's type and site
 * in lists already filled. Picking a site refetches its devices and users, and picking a device
 * refetches its parameters, each sent on the worker that `devices`, `parameters` or `users` gives
 * from Next(). Trigger zones and severities are built in two trees whose hidden columns carry IDs
 * and raw bounds. CheckInput numbers the severity levels, BandFromForm reads both trees back into
 * a band, and SendSave sends it once per selected type.
 */
#include "notifications/AlterNotificationsWindow.h"

#include "api/GetOrganisationsWorker.h"
#include "devices/GetDeviceParametersObject.h"
#include "devices/GetDeviceParametersWorker.h"
#include "devices/GetDevicesInOrganisationObject.h"
#include "devices/GetDevicesInOrganisationWorker.h"
#include "kit/LookupGate.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "notifications/AlterNotificationWorker.h"
#include "notifications/AlterNotificationsObject.h"
#include "notifications/GetNotificationDetailObject.h"
#include "notifications/GetNotificationDetailWorker.h"
#include "notifications/GetNotificationTypesWorker.h"
#include "ui_AlterNotificationsWindow.h"
#include "users/GetUsersInOrganisationObject.h"
#include "users/GetUsersInOrganisationWorker.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

namespace {

// A zone means lower <= x <= upper, where the lower bound is the server's TriggerAbove and the
// upper its TriggerBelow. Only the name and trigger text show; columns 2 to 5 are hidden and exist
// for BandFromForm and zone editing.
enum ZoneColumn
{
    ZoneNameColumn = 0,
    ZoneTriggerColumn = 1,
    ZoneParameterIdColumn = 2,
    ZoneUpperColumn = 3, // TriggerBelow
    ZoneLowerColumn = 4, // TriggerAbove
    ZoneIdColumn = 5
};

// Top-level rows are severities and their children are users; the hidden kind column tells them
// apart. Level is empty until CheckInput fills it, and UserID is set only on user rows.
enum SeverityColumn
{
    SeverityNameColumn = 0,
    SeverityCountColumn = 1,
    SeverityLevelColumn = 2,
    SeverityKindColumn = 3,
    SeverityUserIdColumn = 4,
    SeverityIdColumn = 5
};

// The look-ups counted before a band is loaded.
enum Lookup
{
    SitesLookup = 0,
    TypesLookup = 1
};

// The count text that marks a final severity, both when written by adding a severity and when
// SeverityTreeHasFinalSeverity looks for one.
const QString kFinalCount = QStringLiteral("0");

// A bound as the zone tree shows it and as saving reads it back: always with a point, whatever the
// locale, so the number read back is the number shown.
QString BoundText(double value, int decimals)
{
    // Fixed notation at the spin box's precision: 2.5 with two decimals gives "2.50", which
    // BandFromForm later parses with toFloat.
    return QString::number(value, 'f', decimals);
}

QString ZoneText(const QString& lowerText, const QString& upperText)
{
    // For instance "2.50 <= x <= 7.00".
    return lowerText + QStringLiteral(" <= x <= ") + upperText;
}

QTreeWidgetItem* TopLevelOf(QTreeWidgetItem* item)
{
    // Climbs from a user row to its severity; a top-level row is returned as is, and null stays
    // null.
    while (item && item->parent())
        item = item->parent();
    return item;
}

QModelIndexList SelectedRows(const QAbstractItemView* view)
{
    const QItemSelectionModel* selection = view->selectionModel();
    // Only rows selected as a whole count; a view without a selection model gives an empty list.
    return selection ? selection->selectedRows(0) : QModelIndexList();
}

} // namespace

// Each factory lambda builds a worker under the owner it is given, wires its result to the
// matching Show slot and registers it with WatchWorkers; the users factory reads the `jwt` member,
// because the lambda captures only `this`.
AlterNotificationsWindow::AlterNotificationsWindow(QWidget* parent, QString userEmail, bool editing,
                                                   int notificationBandID, QString jwt)
    : EditorPage(parent, 500), ui(new Ui::AlterNotificationsWindow), jwt(std::move(jwt)),
      devices(this,
              [this](QObject* owner) {
                  auto* worker = new GetDevicesInOrganisationWorker(owner);
                  connect(worker, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady, this,
                          &AlterNotificationsWindow::ShowDevices);
                  WatchWorkers({worker});
                  return worker;
              }),
      parameters(this,
                 [this](QObject* owner) {
                     auto* worker = new GetDeviceParametersWorker(owner);
                     connect(worker, &GetDeviceParametersWorker::AllDeviceParametersReady, this,
                             &AlterNotificationsWindow::ShowDeviceParameters);
                     WatchWorkers({worker});
                     return worker;
                 }),
      users(this,
            [this](QObject* owner) {
                auto* worker = new GetUsersInOrganisationWorker(owner, this->jwt);
                connect(worker, &GetUsersInOrganisationWorker::AllUsersInOrgReady, this,
                        &AlterNotificationsWindow::ShowUsers);
                WatchWorkers({worker});
                return worker;
            }),
      userEmail(std::move(userEmail)), isUpdate(editing), notificationBandID(notificationBandID)
{
    // Must come first: everything below touches widgets that setupUi creates.
    ui->setupUi(this);

    // Reads the member, because the `jwt` parameter has already been moved into it.
    organisationsWorker = new GetOrganisationsWorker(this, this->jwt);
    typesWorker = new GetNotificationTypesWorker(this);
    // The edit flag fixes this worker's endpoint and texts for the page's whole life.
    alterWorker = new AlterNotificationWorker(this, isUpdate);
    detailWorker = new GetNotificationDetailWorker(this);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterNotificationsWindow::ShowOrganisations);
    connect(typesWorker, &GetNotificationTypesWorker::AllNotificationTypesReady, this,
            &AlterNotificationsWindow::ShowNotificationTypes);
    connect(alterWorker, &AlterNotificationWorker::NotificationAltered, this,
            &AlterNotificationsWindow::ProcessNotificationAltered);
    connect(detailWorker, &GetNotificationDetailWorker::NotificationDetailsReady, this,
            &AlterNotificationsWindow::ShowNotificationDetails);
    WatchWorkers({organisationsWorker, typesWorker, detailWorker});
    WatchSaveWorkers({alterWorker});
    SetSaveButton(ui->btnNotificationsCreateNotification);

    // Counts the two look-ups of the Lookup enum, sites and types; CheckEditInformationReady runs
    // once both have reported success.
    lookupGate = new LookupGate(this, 2);
    connect(lookupGate, &LookupGate::Ready, this, &AlterNotificationsWindow::CheckEditInformationReady);

    ui->edtNotificationsSeverityName->clear();
    ui->sbNotificationsCountInSeverity->setEnabled(true);
    ui->chbNotificationsFinalSeverity->setChecked(false);
    ui->btnNotificationsRemoveParameter->setEnabled(false);
    ui->btnNotificationsEditTriggerZone->setEnabled(false);
    ui->btnNotificationsRemoveSeverity->setEnabled(false);
    ui->btnNotificationsEditSeverity->setEnabled(false);
    ui->btnNotificationsInsertSeverity->setEnabled(false);
    ui->btnNotificationsAddParameters->setText(tr("Add"));
    ui->btnNotificationsAddSeverity->setText(tr("Add"));

    // Six columns with four hidden, so only the parameter name and the trigger text are shown.
    QTreeWidget* zones = ui->twNotificationsTriggerZones;
    zones->clear();
    zones->setColumnCount(6);
    zones->setHeaderLabels({tr("Parameter:"), tr("Trigger:"), tr("ParameterID"), tr("TriggerBelow"),
                            tr("TriggerAbove"), tr("TriggerZoneID")});
    zones->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (int column : {ZoneParameterIdColumn, ZoneUpperColumn, ZoneLowerColumn, ZoneIdColumn})
        zones->hideColumn(column);

    // Same layout as the zone tree: only the name and the count are shown.
    QTreeWidget* severities = ui->twNotificationsCurrentSeverities;
    severities->clear();
    severities->setColumnCount(6);
    severities->setHeaderLabels({tr("Name of Severity:"), tr("Count Before Next Severity:"),
                                 tr("Severity Level:"), tr("Description:"), tr("UserID"), tr("SeverityID")});
    severities->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (int column : {SeverityLevelColumn, SeverityKindColumn, SeverityUserIdColumn, SeverityIdColumn})
        severities->hideColumn(column);

    // The two requests may answer in either order, since the gate waits for both.
    typesWorker->SendRequest();
    organisationsWorker->SendRequest();

    if (isUpdate) {
        ui->btnNotificationsCreateNotification->setText(tr("Update"));
        // An edit changes one band, which has one type, so one type may be chosen; a create may
        // choose several, and SendSave sends one request per type.
        ui->tbNotificationsNotifTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        ui->btnNotificationsCreateNotification->setText(tr("Create"));
        ui->tbNotificationsNotifTypes->setSelectionMode(QAbstractItemView::MultiSelection);
        ui->sbNotificationsHysteresis->setValue(0);
        ui->sbNotificationsIgnore->setValue(0);
        ui->sbNotificationsMaxNotif->setValue(1);
        ui->sbNotificationsTriggerAbove->setValue(0);
        ui->sbNotificationsTriggerBelow->setValue(0);
    }
}

AlterNotificationsWindow::~AlterNotificationsWindow()
{
    delete ui;
}

// Gives the text kept in the hidden kind column; a value outside the enum gives an empty string.
QString AlterNotificationsWindow::GetSeverityType(enSEVERITY_ITEM item)
{
    switch (item) {
    case SEVERITY_ITEM_SEVERITY:
        return QStringLiteral("Severity");
    case SEVERITY_ITEM_USER:
        return QStringLiteral("User");
    }
    return QString();
}

enSEVERITY_ITEM AlterNotificationsWindow::GetSeverityItem(QString str)
{
    // Any text other than "User", an empty one included, counts as a severity.
    if (str == GetSeverityType(SEVERITY_ITEM_USER))
        return SEVERITY_ITEM_USER;
    return SEVERITY_ITEM_SEVERITY;
}

void AlterNotificationsWindow::ShowOrganisations(bool status, ResultTable data)
{
    // When LookupFailed says so, nothing is filled and the gate is not told, so an edit then never
    // loads its band.
    if (LookupFailed(status, data))
        return;
    // Column 0 of the site model holds the site ID, read by on_cbNotificationsNotifOrg_activated
    // and ShowNotificationDetails; a combo index equals a model row.
    siteModel = TableFill::IntoComboBox(ui->cbNotificationsNotifOrg, data);
    lookupGate->Succeeded(SitesLookup);
}

void AlterNotificationsWindow::ShowNotificationTypes(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    // Column 0 holds the type ID, hidden from the user but read by ShowNotificationDetails and
    // SendSave.
    typeModel = TableFill::IntoView(ui->tbNotificationsNotifTypes, data);
    ui->tbNotificationsNotifTypes->hideColumn(0);
    ui->tbNotificationsNotifTypes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lookupGate->Succeeded(TypesLookup);
}

void AlterNotificationsWindow::ShowDevices(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    // Devices do not take part in the gate; they only feed the zone pickers.
    deviceModel = TableFill::IntoComboBox(ui->cbNotificationsNotifDevice, data);
}

void AlterNotificationsWindow::ShowDeviceParameters(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    // Column 0 holds the ParameterID that a new zone row takes.
    parameterModel = TableFill::IntoComboBox(ui->cbNotificationsNotifParam, data);
}

void AlterNotificationsWindow::ShowUsers(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    // Columns 0, 1 and 2 hold user ID, first name and last name, as
    // on_btnNotificationsAddSeverity_clicked reads them.
    userModel = TableFill::IntoView(ui->tbNotificationsUsersInNotif, data);
    ui->tbNotificationsUsersInNotif->hideColumn(0);
    ui->tbNotificationsUsersInNotif->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void AlterNotificationsWindow::CheckEditInformationReady()
{
    // Only an edit loads a band, and not once the page has begun closing.
    if (!isUpdate || IsClosing())
        return;
    GetNotificationDetailObject request;
    request.SetNotificationBandID(notificationBandID);
    detailWorker->Send(request);
}

void AlterNotificationsWindow::ShowNotificationDetails(bool status, stNOTIF_OBJECT notification, QString msg)
{
    // A failed load shows the server's message and leaves the form as the constructor set it.
    if (!status) {
        ShowCritical(MessageBoxes::Title(), msg);
        return;
    }
    ShownText::Show(ui->edtNotificationsNotifTitle, notification.Title);
    ShownText::Show(ui->edtNotificationsNotifMessage, notification.Message);
    ui->sbNotificationsHysteresis->setValue(notification.Hysteresis);
    ui->sbNotificationsIgnore->setValue(notification.Ignore);
    ui->sbNotificationsMaxNotif->setValue(notification.MaxNotifications);

    // Guards against a missing model, though the gate has normally filled it before the detail is
    // requested.
    if (typeModel) {
        for (int row = 0; row < typeModel->rowCount(); ++row) {
            if (typeModel->index(row, 0).data().toInt() == notification.NotificationTypeID) {
                // Selecting with Rows marks the whole row, which SelectedRows needs in order to
                // count it.
                ui->tbNotificationsNotifTypes->selectionModel()->select(typeModel->index(row, 0),
                                                                        QItemSelectionModel::ClearAndSelect |
                                                                            QItemSelectionModel::Rows);
                break;
            }
        }
    }

    // Loaded bounds are shown with six significant digits rather than with BoundText, so 12.3f
    // appears as "12.3"; the hidden columns keep the same text, and saving parses it back.
    for (const stNOTIF_TRIGGER_ZONE_ITEM& zone : qAsConst(notification.TriggerZones)) {
        AppendZoneRow(zone.DeviceName + QStringLiteral(" | ") + zone.Parameter,
                      QString::number(static_cast<double>(zone.TriggerAbove), 'g', 6),
                      QString::number(static_cast<double>(zone.TriggerBelow), 'g', 6),
                      QString::number(zone.ParameterID), QString::number(zone.TriggerZoneID));
    }

    // Loaded severities keep their server SeverityID in the hidden column, which BandFromForm
    // sends back in the update.
    for (const stNOTIF_SEVERITY_ITEM& severity : qAsConst(notification.Severities)) {
        auto* row = new QTreeWidgetItem(ui->twNotificationsCurrentSeverities);
        row->setText(SeverityNameColumn, severity.Name);
        row->setText(SeverityCountColumn, QString::number(severity.CountBeforeNextSeverity));
        row->setText(SeverityKindColumn, GetSeverityType(SEVERITY_ITEM_SEVERITY));
        row->setText(SeverityIdColumn, QString::number(severity.SeverityID));
        // User rows are named "first last", the same form the severity editor builds, so its
        // duplicate check also matches loaded users.
        for (const stNOTIF_SEVERITY_USER_ITEM& user : severity.UsersInSeverity)
            row->addChild(MakeUserRow(user.Firstname + QLatin1Char(' ') + user.Lastname, user.UserID));
    }

    if (siteModel) {
        for (int row = 0; row < siteModel->rowCount(); ++row) {
            // The combo index equals the model row, so the row found is the index to set.
            if (siteModel->index(row, 0).data().toInt() == notification.OrganisationID) {
                ui->cbNotificationsNotifOrg->setCurrentIndex(row);
                break;
            }
        }
    }
    // Only the users of the band's site are requested here; devices are asked for only when a site
    // is picked, so the device list stays empty until then.
    RequestUsers(notification.OrganisationID);
}

void AlterNotificationsWindow::RequestDevices(int organisationID)
{
    GetDevicesInOrganisationObject request;
    request.SetOrganisationID(organisationID);
    // Next() supplies the worker that this request is sent on.
    devices.Next()->Send(request);
}

void AlterNotificationsWindow::RequestDeviceParameters(const QString& deviceID)
{
    GetDeviceParametersObject request;
    request.SetDeviceID(deviceID);
    parameters.Next()->Send(request);
}

void AlterNotificationsWindow::RequestUsers(int organisationID)
{
    GetUsersInOrganisationObject request;
    request.SetOrganisationID(organisationID);
    users.Next()->Send(request);
}

void AlterNotificationsWindow::on_cbNotificationsNotifOrg_activated(int index)
{
    // Rejects the -1 that an emptied combo reports, any index past the model, and activations
    // while the page is closing.
    if (!siteModel || index < 0 || index >= siteModel->rowCount() || IsClosing())
        return;
    // Read before the lists are cleared, so the ID still comes from the row the user picked.
    const int organisationID = siteModel->index(index, 0).data().toInt();
    // Until the new site's lists arrive, nothing of the previous site may be picked.
    deviceModel = TableFill::IntoComboBox(ui->cbNotificationsNotifDevice, MakeResultTable());
    parameterModel = TableFill::IntoComboBox(ui->cbNotificationsNotifParam, MakeResultTable());
    userModel = TableFill::IntoView(ui->tbNotificationsUsersInNotif, MakeResultTable());
    RequestDevices(organisationID);
    RequestUsers(organisationID);
}

void AlterNotificationsWindow::on_cbNotificationsNotifDevice_activated(int index)
{
    if (!deviceModel || index < 0 || index >= deviceModel->rowCount() || IsClosing())
        return;
    // The parameters of the previous device must not be paired with this one.
    parameterModel = TableFill::IntoComboBox(ui->cbNotificationsNotifParam, MakeResultTable());
    // The device ID is read from column 0 as text and sent as text.
    RequestDeviceParameters(deviceModel->index(index, 0).data().toString());
}

void AlterNotificationsWindow::ShowInputProblem(const QString& text)
{
    ShowInformation(MessageBoxes::Title(), text);
}

QTreeWidgetItem* AlterNotificationsWindow::AppendZoneRow(const QString& name, const QString& lowerText,
                                                         const QString& upperText, const QString& parameterID,
                                                         const QString& zoneID)
{
    auto* row = new QTreeWidgetItem(ui->twNotificationsTriggerZones);
    row->setText(ZoneNameColumn, name);
    // Writes the shown trigger text and the two hidden bounds together, so they always agree.
    SetZoneBounds(row, lowerText, upperText);
    row->setText(ZoneParameterIdColumn, parameterID);
    row->setText(ZoneIdColumn, zoneID);
    return row;
}

void AlterNotificationsWindow::SetZoneBounds(QTreeWidgetItem* row, const QString& lowerText,
                                             const QString& upperText)
{
    row->setText(ZoneTriggerColumn, ZoneText(lowerText, upperText));
    row->setText(ZoneUpperColumn, upperText);
    row->setText(ZoneLowerColumn, lowerText);
}

void AlterNotificationsWindow::on_btnNotificationsAddParameters_clicked()
{
    // The TriggerAbove box holds the lower bound and the TriggerBelow box the upper; 2 and 7 make
    // the zone 2 <= x <= 7. Equal bounds are allowed.
    const double lower = ui->sbNotificationsTriggerAbove->value();
    const double upper = ui->sbNotificationsTriggerBelow->value();
    if (lower > upper) {
        ShowInputProblem(tr("Please select valid trigger conditions"));
        return;
    }
    // The texts are built at each box's own precision, so the hidden columns hold exactly what the
    // row shows.
    const QString lowerText = BoundText(lower, ui->sbNotificationsTriggerAbove->decimals());
    const QString upperText = BoundText(upper, ui->sbNotificationsTriggerBelow->decimals());

    // In zone edit mode only the bounds change; the pickers are disabled, so the parameter and
    // name stay as they were.
    if (zoneEditMode) {
        if (zoneEditRow)
            SetZoneBounds(zoneEditRow, lowerText, upperText);
        EndZoneEdit();
    } else {
        const int siteIndex = ui->cbNotificationsNotifOrg->currentIndex();
        const int deviceIndex = ui->cbNotificationsNotifDevice->currentIndex();
        const int parameterIndex = ui->cbNotificationsNotifParam->currentIndex();
        // The parameter index is checked against the model as well, since the combo may still be
        // filling or may have just been emptied.
        if (siteIndex < 0 || deviceIndex < 0 || parameterIndex < 0 || !parameterModel ||
            parameterIndex >= parameterModel->rowCount()) {
            ShowInputProblem(tr("Please select an organisation, device and a parameter."));
            return;
        }
        // A new zone has an empty zone ID, which BandFromForm's toInt turns into 0 on an edit.
        AppendZoneRow(ui->cbNotificationsNotifDevice->itemText(deviceIndex) + QStringLiteral(" | ") +
                          ui->cbNotificationsNotifParam->itemText(parameterIndex),
                      lowerText, upperText, parameterModel->index(parameterIndex, 0).data().toString(),
                      QString());
    }

    // Both paths end with empty pickers and zeroed bounds, ready for the next zone.
    ui->cbNotificationsNotifDevice->setCurrentIndex(-1);
    ui->cbNotificationsNotifParam->setCurrentIndex(-1);
    ui->sbNotificationsTriggerAbove->setValue(0);
    ui->sbNotificationsTriggerBelow->setValue(0);
}

// Re-enables the pickers and forgets the edited row, so a later Add appends a new zone instead of
// overwriting one.
void AlterNotificationsWindow::EndZoneEdit()
{
    ui->cbNotificationsNotifOrg->setEnabled(true);
    ui->cbNotificationsNotifDevice->setEnabled(true);
    ui->cbNotificationsNotifParam->setEnabled(true);
    ui->btnNotificationsAddParameters->setText(tr("Add"));
    ui->btnNotificationsRemoveParameter->setEnabled(false);
    ui->btnNotificationsEditTriggerZone->setEnabled(false);
    zoneEditMode = false;
    zoneEditRow = nullptr;
}

void AlterNotificationsWindow::on_twNotificationsTriggerZones_itemClicked(QTreeWidgetItem* item)
{
    // Remembered for the remove and edit buttons, which work on this row and not on the tree's
    // current selection.
    selectedZoneRow = item;
    ui->btnNotificationsRemoveParameter->setEnabled(item != nullptr);
    ui->btnNotificationsEditTriggerZone->setEnabled(item != nullptr);
}

void AlterNotificationsWindow::on_btnNotificationsRemoveParameter_clicked()
{
    QTreeWidgetItem* row = selectedZoneRow;
    // Forgotten before deletion, so no later click can reach the freed row.
    selectedZoneRow = nullptr;
    // The zone being edited may be the one going: the edit ends with it.
    if (zoneEditMode) {
        EndZoneEdit();
        ui->sbNotificationsTriggerAbove->setValue(0);
        ui->sbNotificationsTriggerBelow->setValue(0);
    }
    // Deleting a tree item takes it out of its tree; a null row does nothing.
    delete row;
    ui->btnNotificationsRemoveParameter->setEnabled(false);
    ui->btnNotificationsEditTriggerZone->setEnabled(false);
}

void AlterNotificationsWindow::on_btnNotificationsEditTriggerZone_clicked()
{
    if (!selectedZoneRow)
        return;
    ui->cbNotificationsNotifOrg->setEnabled(false);
    ui->cbNotificationsNotifDevice->setEnabled(false);
    ui->cbNotificationsNotifParam->setEnabled(false);
    // Lower bound into the TriggerAbove box and upper into TriggerBelow, the reverse of what the
    // Add button reads.
    ui->sbNotificationsTriggerAbove->setValue(selectedZoneRow->text(ZoneLowerColumn).toDouble());
    ui->sbNotificationsTriggerBelow->setValue(selectedZoneRow->text(ZoneUpperColumn).toDouble());
    ui->btnNotificationsAddParameters->setText(tr("Update"));
    zoneEditMode = true;
    // The Add button, now reading "Update", writes back to this row.
    zoneEditRow = selectedZoneRow;
}

void AlterNotificationsWindow::on_chbNotificationsFinalSeverity_toggled(bool checked)
{
    ApplyFinalSeverity(checked);
}

void AlterNotificationsWindow::ApplyFinalSeverity(bool checked)
{
    // on_btnNotificationsAddSeverity_clicked reads this flag rather than the checkbox. Callers
    // call this directly after setChecked because setChecked emits toggled only when the state
    // changes.
    finalSeverity = checked;
    ui->sbNotificationsCountInSeverity->setEnabled(!checked);
    // A final severity always has a count of 0, the text kFinalCount marks it by.
    if (checked)
        ui->sbNotificationsCountInSeverity->setValue(0);
    else
        ui->btnNotificationsAddSeverity->setEnabled(true);
}

QTreeWidgetItem* AlterNotificationsWindow::MakeUserRow(const QString& name, const QString& userID)
{
    // Made without a parent; the caller adds it as a child of its severity.
    auto* row = new QTreeWidgetItem;
    row->setText(SeverityNameColumn, name);
    row->setText(SeverityKindColumn, GetSeverityType(SEVERITY_ITEM_USER));
    row->setText(SeverityUserIdColumn, userID);
    return row;
}

// Looks at user rows too, so a new severity may not share a name with any severity or user already
// in the tree.
bool AlterNotificationsWindow::SeverityTreeHasRowNamed(const QString& name) const
{
    const QTreeWidget* tree = ui->twNotificationsCurrentSeverities;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* severity = tree->topLevelItem(i);
        if (severity->text(SeverityNameColumn) == name)
            return true;
        for (int j = 0; j < severity->childCount(); ++j)
            if (severity->child(j)->text(SeverityNameColumn) == name)
                return true;
    }
    return false;
}

bool AlterNotificationsWindow::SeverityTreeHasFinalSeverity() const
{
    const QTreeWidget* tree = ui->twNotificationsCurrentSeverities;
    // A severity row counts as final when its count text is "0".
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(SeverityCountColumn) == kFinalCount)
            return true;
    return false;
}

// Adds a severity, or in severity edit mode rewrites the edited one, or in insert mode places a
// new one above the chosen row; the selected users are then added under it.
void AlterNotificationsWindow::on_btnNotificationsAddSeverity_clicked()
{
    const QString name = ShownText::Kept(ui->edtNotificationsSeverityName);
    if (name.isEmpty()) {
        ShowInputProblem(tr("Please provide a name for the severity."));
        return;
    }
    const QModelIndexList users = SelectedRows(ui->tbNotificationsUsersInNotif);
    // An edit may leave the user selection empty: the severity keeps its users and only its name
    // and count change.
    if (users.isEmpty() && !severityEditMode) {
        ShowInputProblem(tr("Please select users to be in the severity."));
        return;
    }
    // The name and final checks are skipped in edit mode, so an edited severity keeps its name, or
    // takes a new one, without matching itself.
    if (!severityEditMode && SeverityTreeHasRowNamed(name)) {
        ShowInputProblem(tr("There is allready a severity named ") + name);
        return;
    }
    if (finalSeverity && !severityEditMode && SeverityTreeHasFinalSeverity()) {
        ShowInputProblem(tr("There is allready a final severity."));
        return;
    }

    QTreeWidget* tree = ui->twNotificationsCurrentSeverities;
    // Insert and severity edit modes never hold together, since each one ends the other, so an
    // inserted row is always new.
    QTreeWidgetItem* row = severityEditMode ? severityEditRow : nullptr;
    const bool isNewRow = row == nullptr;
    if (isNewRow)
        row = new QTreeWidgetItem;
    row->setText(SeverityNameColumn, name);
    // Stored as text: a final severity gets "0" and any other the spin box value, for instance
    // "3".
    row->setText(SeverityCountColumn,
                 finalSeverity ? kFinalCount : QString::number(ui->sbNotificationsCountInSeverity->value()));
    row->setText(SeverityKindColumn, GetSeverityType(SEVERITY_ITEM_SEVERITY));

    if (insertMode) {
        // With three rows, inserting above the second gives position 1; if the row to insert above
        // is no longer in the tree, the index is -1 and the new row goes last.
        const int position = insertAboveRow ? tree->indexOfTopLevelItem(insertAboveRow) : -1;
        if (isNewRow)
            tree->insertTopLevelItem(position >= 0 ? position : tree->topLevelItemCount(), row);
        EndInsertMode();
    } else if (isNewRow) {
        tree->addTopLevelItem(row);
    }
    // Keeps every user row visible under its severity.
    tree->expandAll();

    for (const QModelIndex& selected : users) {
        // Without a user list no user can be read, so no users are added.
        if (!userModel)
            break;
        // The full name is first name and last name joined by a space, the same form
        // ShowNotificationDetails uses.
        const QString userName = userModel->index(selected.row(), 1).data().toString() + QLatin1Char(' ') +
                                 userModel->index(selected.row(), 2).data().toString();
        // A user already under this severity stops the add with a message.
        for (int i = 0; i < row->childCount(); ++i) {
            if (row->child(i)->text(SeverityNameColumn) == userName) {
                ShowInputProblem(tr("The user is allready assigned to the ") + row->text(SeverityNameColumn) +
                                 tr(" severity."));
                return;
            }
        }
        row->addChild(MakeUserRow(userName, userModel->index(selected.row(), 0).data().toString()));
    }

    ui->tbNotificationsUsersInNotif->clearSelection();
    ui->edtNotificationsSeverityName->clear();
    // Clearing the inputs comes first; ending the edit then resets the final checkbox and the
    // buttons.
    if (severityEditMode)
        EndSeverityEdit();
}

// Leaves insert mode and clears the severity selection, so the next Add appends a new row at the
// end.
void AlterNotificationsWindow::EndInsertMode()
{
    insertMode = false;
    insertAboveRow = nullptr;
    selectedSeverityRow = nullptr;
    ui->twNotificationsCurrentSeverities->clearSelection();
    ui->btnNotificationsRemoveSeverity->setEnabled(false);
    ui->btnNotificationsEditSeverity->setEnabled(false);
    ui->btnNotificationsInsertSeverity->setEnabled(false);
    ui->chbNotificationsFinalSeverity->setEnabled(true);
    ui->btnNotificationsAddSeverity->setText(tr("Add"));
}

void AlterNotificationsWindow::EndSeverityEdit()
{
    severityEditMode = false;
    severityEditRow = nullptr;
    selectedSeverityRow = nullptr;
    ui->twNotificationsCurrentSeverities->clearSelection();
    ui->btnNotificationsRemoveSeverity->setEnabled(false);
    ui->btnNotificationsEditSeverity->setEnabled(false);
    ui->btnNotificationsInsertSeverity->setEnabled(false);
    // setChecked(false) emits nothing when the box is already off, so the state is also applied
    // directly on the next line.
    ui->chbNotificationsFinalSeverity->setChecked(false);
    ApplyFinalSeverity(false);
    ui->btnNotificationsAddSeverity->setText(tr("Add"));
}

void AlterNotificationsWindow::on_twNotificationsCurrentSeverities_itemClicked(QTreeWidgetItem* item,
                                                                               int column)
{
    // Only a click on the name column selects; any other column only turns off remove and edit.
    if (column != SeverityNameColumn || !item) {
        ui->btnNotificationsRemoveSeverity->setEnabled(false);
        ui->btnNotificationsEditSeverity->setEnabled(false);
        return;
    }
    selectedSeverityRow = item;
    // User rows can be removed but not edited or inserted above.
    const bool isSeverity = GetSeverityItem(item->text(SeverityKindColumn)) == SEVERITY_ITEM_SEVERITY;
    ui->btnNotificationsRemoveSeverity->setEnabled(true);
    ui->btnNotificationsEditSeverity->setEnabled(isSeverity);
    ui->btnNotificationsInsertSeverity->setEnabled(isSeverity);
}

void AlterNotificationsWindow::on_btnNotificationsRemoveSeverity_clicked()
{
    // Whatever was clicked, severity or user, is what goes.
    QTreeWidgetItem* row = selectedSeverityRow;
    // Every mode ends and every remembered row is forgotten before a row goes, so nothing can write
    // through a row that is gone.
    if (insertMode)
        EndInsertMode();
    if (severityEditMode)
        EndSeverityEdit();
    selectedSeverityRow = nullptr;
    // Deleting a severity row takes its user rows with it.
    delete row;
    ui->btnNotificationsRemoveSeverity->setEnabled(false);
    ui->btnNotificationsEditSeverity->setEnabled(false);
    ui->btnNotificationsInsertSeverity->setEnabled(false);
    ui->twNotificationsCurrentSeverities->clearSelection();
}

void AlterNotificationsWindow::on_btnNotificationsInsertSeverity_clicked()
{
    // With a user row selected, the insert goes above its severity.
    QTreeWidgetItem* target = TopLevelOf(selectedSeverityRow);
    if (!target)
        return;
    if (severityEditMode)
        EndSeverityEdit();
    insertMode = true;
    insertAboveRow = target;
    ui->edtNotificationsSeverityName->setEnabled(true);
    ui->chbNotificationsFinalSeverity->setEnabled(true);
    ui->sbNotificationsCountInSeverity->setEnabled(true);
    ui->btnNotificationsAddSeverity->setEnabled(true);
    // An inserted severity is never the final one.
    ui->chbNotificationsFinalSeverity->setChecked(false);
    ApplyFinalSeverity(false);
    ui->chbNotificationsFinalSeverity->setEnabled(false);
    ui->btnNotificationsAddSeverity->setText(tr("Insert"));
    ui->edtNotificationsSeverityName->setFocus();
}

void AlterNotificationsWindow::on_btnNotificationsEditSeverity_clicked()
{
    // A user row opens its severity for editing.
    QTreeWidgetItem* target = TopLevelOf(selectedSeverityRow);
    if (!target)
        return;
    if (insertMode)
        EndInsertMode();
    ShownText::Show(ui->edtNotificationsSeverityName, target->text(SeverityNameColumn));
    // A count of 0 marks a final severity: "3" loads as count 3, not final, and "0" ticks the
    // final box and locks the count.
    const int count = target->text(SeverityCountColumn).toInt(nullptr, 10);
    ui->sbNotificationsCountInSeverity->setValue(count);
    ui->chbNotificationsFinalSeverity->setChecked(count == 0);
    ApplyFinalSeverity(count == 0);
    ui->btnNotificationsAddSeverity->setEnabled(true);
    ui->btnNotificationsAddSeverity->setText(tr("Update"));
    ui->edtNotificationsSeverityName->setFocus();
    severityEditMode = true;
    // on_btnNotificationsAddSeverity_clicked then rewrites this row instead of adding a new one.
    severityEditRow = target;
}

void AlterNotificationsWindow::on_btnNotificationsCreateNotification_clicked()
{
    Save();
}

// Checks run in a fixed order and stop at the first problem. On success the method also writes
// each severity's level, so it must run before BandFromForm.
bool AlterNotificationsWindow::CheckInput()
{
    if (ui->edtNotificationsNotifTitle->text().isEmpty() ||
        ui->edtNotificationsNotifMessage->text().isEmpty()) {
        ShowInputProblem(tr("Please fill in all the required fields indicated with *"));
        return false;
    }
    if (SelectedRows(ui->tbNotificationsNotifTypes).isEmpty()) {
        ShowInputProblem(tr("Please select the notification type."));
        return false;
    }
    if (ui->twNotificationsTriggerZones->topLevelItemCount() == 0) {
        ShowInputProblem(tr("Please add notification trigger zones."));
        return false;
    }
    QTreeWidget* severities = ui->twNotificationsCurrentSeverities;
    if (severities->topLevelItemCount() == 0) {
        ShowInputProblem(tr("Please add severities to the notification."));
        return false;
    }
    const QString severityKind = GetSeverityType(SEVERITY_ITEM_SEVERITY);
    for (int i = 0; i < severities->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = severities->topLevelItem(i);
        // Every severity needs at least one user row.
        if (row->text(SeverityKindColumn) == severityKind && row->childCount() == 0) {
            ShowInputProblem(tr("Please add users to all severities."));
            return false;
        }
    }
    // Levels count from 1 at the top.
    int level = 0;
    // Levels follow tree order: three severities become levels 1, 2 and 3, whatever levels they
    // were loaded with.
    for (int i = 0; i < severities->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = severities->topLevelItem(i);
        if (row->text(SeverityKindColumn) == severityKind)
            row->setText(SeverityLevelColumn, QString::number(++level));
    }
    return true;
}

QString AlterNotificationsWindow::SaveQuestion() const
{
    // The question ends by asking for a reason, such as the one SendSave puts into each request.
    return tr("Are you sure you want to ") + (isUpdate ? tr("update") : tr("create")) + QLatin1Char(' ') +
           ui->edtNotificationsNotifTitle->text() + tr(" notification?\r\nReason:");
}

// Reads the page back into a band: the zones from the hidden columns and the severities with their
// levels and users. Neither the type nor the site is set here; SendSave sets the type for each
// request.
stNOTIF_OBJECT AlterNotificationsWindow::BandFromForm()
{
    stNOTIF_OBJECT band;
    band.Title = ShownText::Kept(ui->edtNotificationsNotifTitle);
    band.Message = ShownText::Kept(ui->edtNotificationsNotifMessage);
    band.Hysteresis = ui->sbNotificationsHysteresis->value();
    band.Ignore = ui->sbNotificationsIgnore->value();
    band.MaxNotifications = ui->sbNotificationsMaxNotif->value();
    // A create carries 0, though NotificationJson sends the band ID only for an edit anyway.
    band.NotificationBandID = isUpdate ? notificationBandID : 0;

    const QTreeWidget* zones = ui->twNotificationsTriggerZones;
    for (int i = 0; i < zones->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = zones->topLevelItem(i);
        stNOTIF_TRIGGER_ZONE_ITEM zone;
        zone.ParameterID = row->text(ZoneParameterIdColumn).toInt();
        // The lower-bound text becomes TriggerAbove and the upper becomes TriggerBelow; the texts
        // always use a point, which toFloat reads whatever the locale.
        zone.TriggerAbove = row->text(ZoneLowerColumn).toFloat();
        zone.TriggerBelow = row->text(ZoneUpperColumn).toFloat();
        if (isUpdate)
            zone.TriggerZoneID = row->text(ZoneIdColumn).toInt();
        band.TriggerZones.append(zone);
    }

    const QTreeWidget* severities = ui->twNotificationsCurrentSeverities;
    const QString severityKind = GetSeverityType(SEVERITY_ITEM_SEVERITY);
    for (int i = 0; i < severities->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = severities->topLevelItem(i);
        if (row->text(SeverityKindColumn) != severityKind)
            continue;
        stNOTIF_SEVERITY_ITEM severity;
        severity.Name = row->text(SeverityNameColumn);
        // Relies on the level CheckInput has just written; a row it has not numbered gives 0.
        severity.Level = row->text(SeverityLevelColumn).toInt();
        severity.CountBeforeNextSeverity = row->text(SeverityCountColumn).toInt();
        if (isUpdate)
            severity.SeverityID = row->text(SeverityIdColumn).toInt();
        for (int j = 0; j < row->childCount(); ++j) {
            stNOTIF_SEVERITY_USER_ITEM user;
            // The user ID is kept as text, as the user list's column 0 gives it.
            user.UserID = row->child(j)->text(SeverityUserIdColumn);
            severity.UsersInSeverity.append(user);
        }
        band.Severities.append(severity);
    }
    return band;
}

int AlterNotificationsWindow::SendSave(const QString& reason)
{
    stNOTIF_OBJECT band = BandFromForm();
    int sent = 0;
    // One request per selected type, each the same band with only the type changed: three selected
    // types send three creates and return 3, while an edit allows one type and sends one.
    for (const QModelIndex& selected : SelectedRows(ui->tbNotificationsNotifTypes)) {
        if (!typeModel)
            break;
        band.NotificationTypeID = typeModel->index(selected.row(), 0).data().toInt();
        // The request has no parent and lives only for this loop pass; Send is handed it while it
        // still exists.
        AlterNotificationsObject request(nullptr, isUpdate);
        request.SetUserEmail(userEmail);
        request.SetNotificationObject(band);
        request.SetReason(reason);
        alterWorker->Send(request);
        ++sent;
    }
    return sent;
}

void AlterNotificationsWindow::ProcessNotificationAltered(bool status, QString message)
{
    // The alter worker's answer goes to SaveAnswered, which the page's save handling provides.
    SaveAnswered(status, message);
}

void AlterNotificationsWindow::on_btnNotificationsBack_clicked()
{
    CloseSoon(100);
}
