/*
 * The window that creates or edits one control band. The constructor sends four look-ups (sites,
 * targets, triggers, types), and a LookupGate counts them; on an edit, the gate's Ready asks for
 * the band, whose details fill the form and start the dependent lists. Choices made in the combos
 * are mirrored into the selected* members and the gateway, device, peripheral and command IDs.
 * Schedules live in a tree with hidden data columns, and linked notifications live in a standard
 * model. CheckInput validates the form, BandFromForm and SchedulesFromTree build the common
 * record, and SendSave sends it through the worker of the band's type.
 */
#include "control/AlterControlBandsWindow.h"

#include "api/GetOrganisationsWorker.h"
#include "control/AlterConfigControlBandObject.h"
#include "control/AlterConfigControlBandWorker.h"
#include "control/AlterIOControlBandObject.h"
#include "control/AlterIOControlBandWorker.h"
#include "control/AlterRFControlBandObject.h"
#include "control/AlterRFControlBandWorker.h"
#include "control/AlterSunSynkDeyeControlBandObject.h"
#include "control/AlterSunSynkDeyeControlBandWorker.h"
#include "control/AlterTimeControlBandObject.h"
#include "control/AlterTimeControlBandWorker.h"
#include "control/ControlNotificationsModel.h"
#include "control/GetControlBandDetailWorker.h"
#include "control/GetControlBandDetailsObject.h"
#include "control/GetControlCommandsObject.h"
#include "control/GetControlCommandsWorker.h"
#include "control/GetControlDevicesInOrganisationWorker.h"
#include "control/GetControlGatewaysInOrganisationWorker.h"
#include "control/GetControlPeripheralsWorker.h"
#include "control/GetControlScheduleTypesWorker.h"
#include "control/GetControlTargetsWorker.h"
#include "control/GetControlTriggersWorker.h"
#include "control/GetControlTypesWorker.h"
#include "devices/GetDevicesInOrganisationObject.h"
#include "kit/LookupGate.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "notifications/GetNotificationsWorker.h"
#include "ui_AlterControlBandsWindow.h"

#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QRegExp>
#include <QStandardItemModel>
#include <QStyle>

#include <algorithm>

namespace {

// The look-ups an edit waits for before it asks for the band.
enum Lookup
{
    // Each value is the index given to LookupGate::Succeeded; the gate is made to wait for these
    // four.
    SitesLookup,
    TargetsLookup,
    TriggersLookup,
    TypesLookup
};

// Columns of the schedule tree.
enum ScheduleColumn
{
    // Display and Enabled are shown; the other columns carry the kind, type ID, stored value,
    // weekday and server IDs, which editing and saving read back.
    DisplayColumn = 0,
    KindColumn = 1,
    TypeIdColumn = 2,
    StoredColumn = 3,
    DayColumn = 4,
    EnabledColumn = 5,
    ScheduleIdColumn = 6,
    ItemIdColumn = 7
};

// Columns of the notification band list that the linked table takes, in its order.
const int kLinkedColumns[] = {0, 1, 3, 4, 5, 7, 9};

// The once-off moment as kept in the tree's stored column and sent on save; the display form
// beside it is only for the eye.
const QString kOnceOffStored = QStringLiteral("yyyy-MM-dd hh:mm");
// Formatted with the C locale wherever it is used, so day and month names are English whatever the
// user's locale.
const QString kOnceOffDisplay = QStringLiteral("dddd MMM d yyyy hh:mm");
// Daily and weekly times are stored and shown to the minute, for example 08:30; any seconds are
// dropped.
const QString kTimeOfDay = QStringLiteral("hh:mm");

// Empty when the view has no selection model, so callers can loop without a check.
QModelIndexList SelectedRows(const QAbstractItemView* view)
{
    const QItemSelectionModel* selection = view->selectionModel();
    return selection ? selection->selectedRows(0) : QModelIndexList();
}

// The combo's row whose column 0 reads as `id`; -1 when there is none.
int RowOfId(const QComboBox* comboBox, int id)
{
    // Compares as integers: a cell "007" matches id 7, and a cell that is not a number reads as 0.
    const QAbstractItemModel* model = comboBox->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString().toInt() == id)
            return row;
    }
    return -1;
}

// An exact text match on column 0, used for gateway and device IDs, which are strings.
int RowOfText(const QComboBox* comboBox, const QString& text)
{
    const QAbstractItemModel* model = comboBox->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == text)
            return row;
    }
    return -1;
}

// A time of day as the server may send it ("08:30", "08:30:00", "08:30:00.000"), in "hh:mm"; the
// server's own text when it is none of these, so that a value the client cannot read is kept.
QString TimeOfDayText(const QString& serverText)
{
    // An empty or unreadable server value gives an invalid time and so comes back unchanged; an
    // empty value stays empty.
    const QTime time = QTime::fromString(serverText, Qt::ISODateWithMs);
    return time.isValid() ? time.toString(kTimeOfDay) : serverText;
}

bool IsNonZero(const QString& text)
{
    // Text that is not a whole number reads as 0 and so counts as disabled.
    return text.toInt() != 0;
}

bool IsSettingCommand(const QString& commandText)
{
    // Decides in CheckInput whether the command needs an action or data: any command whose text
    // holds "set" in any case, such as "Set Output" or "RESET".
    return commandText.contains(QLatin1String("SET"), Qt::CaseInsensitive);
}

} // namespace

// Creates every fixed worker with this window as parent, connects them, prepares the schedule
// tree, then sends the four look-ups the gate counts; an edit asks for the band only after the
// gate's Ready.
AlterControlBandsWindow::AlterControlBandsWindow(QWidget* parent, QString userEmail, bool isUpdate,
                                                 int controlBandID, int controlTypeID, QString jwt)
    : EditorPage(parent, 500), ui(new Ui::AlterControlBandsWindow), userEmail(std::move(userEmail)),
      isUpdate(isUpdate), controlBandID(controlBandID), controlTypeID(controlTypeID), jwt(std::move(jwt)),
      commandsLookup(this,
                     [this](QObject* owner) {
                         // The factory parents the worker on the owner it is given and watches it,
                         // as is done for the fixed workers below.
                         auto* worker = new GetControlCommandsWorker(owner);
                         connect(worker, &GetControlCommandsWorker::AllControlCommandsReady, this,
                                 &AlterControlBandsWindow::ShowControlCommands);
                         WatchWorkers({worker});
                         return worker;
                     }),
      deviceListLookup(
          this,
          [this](QObject* owner) -> ManagementAPIWorker* {
              // deviceListTarget, set by GetControlDevicesAndPeripherals just before Next(), picks
              // a device list for WSN device targets and a gateway list otherwise; both answer
              // into ShowControlDevices.
              if (deviceListTarget == CTRL_TARGET_WSN_DEVICE) {
                  auto* worker = new GetControlDevicesInOrganisationWorker(owner);
                  connect(worker, &GetControlDevicesInOrganisationWorker::AllControlDevicesInOrgReady, this,
                          &AlterControlBandsWindow::ShowControlDevices);
                  WatchWorkers({worker});
                  return worker;
              }
              auto* worker = new GetControlGatewaysInOrganisationWorker(owner);
              connect(worker, &GetControlGatewaysInOrganisationWorker::AllControlGatewaysInOrgReady, this,
                      &AlterControlBandsWindow::ShowControlDevices);
              WatchWorkers({worker});
              return worker;
          }),
      peripheralsLookup(this,
                        [this](QObject* owner) {
                            auto* worker = new GetControlPeripheralsWorker(owner);
                            connect(worker, &GetControlPeripheralsWorker::AllControlPeriphReady, this,
                                    &AlterControlBandsWindow::ShowControlPeripherals);
                            WatchWorkers({worker});
                            return worker;
                        }),
      notificationFilter(this)
{
    ui->setupUi(this);

    organisationsWorker = new GetOrganisationsWorker(this, this->jwt);
    notificationsWorker = new GetNotificationsWorker(this, this->jwt);
    targetsWorker = new GetControlTargetsWorker(this);
    triggersWorker = new GetControlTriggersWorker(this);
    scheduleTypesWorker = new GetControlScheduleTypesWorker(this);
    typesWorker = new GetControlTypesWorker(this);
    // The five save workers share isUpdate, so they use the edit endpoints on an edit and the
    // create endpoints otherwise; SendSave uses only the one for the band's type.
    ioWorker = new AlterIOControlBandWorker(this, isUpdate);
    configWorker = new AlterConfigControlBandWorker(this, isUpdate);
    timeWorker = new AlterTimeControlBandWorker(this, isUpdate);
    rfWorker = new AlterRFControlBandWorker(this, isUpdate);
    sunSynkDeyeWorker = new AlterSunSynkDeyeControlBandWorker(this, isUpdate);
    // Given the band's control type; its answer arrives on one of the five typed detail signals
    // connected below.
    detailWorker = new GetControlBandDetailWorker(this, controlTypeID);

    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterControlBandsWindow::ShowOrganisations);
    connect(notificationsWorker, &GetNotificationsWorker::AllNotificationsReady, this,
            &AlterControlBandsWindow::ShowNotifications);
    connect(targetsWorker, &GetControlTargetsWorker::AllControlTargetsReady, this,
            &AlterControlBandsWindow::ShowControlTargets);
    connect(triggersWorker, &GetControlTriggersWorker::AllControlTriggersReady, this,
            &AlterControlBandsWindow::ShowControlTriggers);
    connect(scheduleTypesWorker, &GetControlScheduleTypesWorker::AllControlScheduleTypesReady, this,
            &AlterControlBandsWindow::ShowControlScheduleTypes);
    connect(typesWorker, &GetControlTypesWorker::AllControlTypesReady, this,
            &AlterControlBandsWindow::ShowControlTypes);
    // All five save answers meet in ProcessControlBandAltered and go on from there to
    // SaveAnswered.
    connect(ioWorker, &AlterIOControlBandWorker::IOControlBandAltered, this,
            &AlterControlBandsWindow::ProcessControlBandAltered);
    connect(configWorker, &AlterConfigControlBandWorker::ConfControlBandAltered, this,
            &AlterControlBandsWindow::ProcessControlBandAltered);
    connect(timeWorker, &AlterTimeControlBandWorker::TimeControlBandAltered, this,
            &AlterControlBandsWindow::ProcessControlBandAltered);
    connect(rfWorker, &AlterRFControlBandWorker::RFControlBandAltered, this,
            &AlterControlBandsWindow::ProcessControlBandAltered);
    connect(sunSynkDeyeWorker, &AlterSunSynkDeyeControlBandWorker::SunSynkDeyeControlBandAltered, this,
            &AlterControlBandsWindow::ProcessControlBandAltered);
    connect(detailWorker, &GetControlBandDetailWorker::GetDetailsError, this,
            &AlterControlBandsWindow::ShowDetailsError);
    connect(detailWorker, &GetControlBandDetailWorker::IOControlBandDetailsReady, this,
            &AlterControlBandsWindow::ShowIOControlBandDetails);
    connect(detailWorker, &GetControlBandDetailWorker::ConfControlBandDetailsReady, this,
            &AlterControlBandsWindow::ShowConfControlBandDetails);
    connect(detailWorker, &GetControlBandDetailWorker::TimeControlBandDetailsReady, this,
            &AlterControlBandsWindow::ShowTimeControlBandDetails);
    connect(detailWorker, &GetControlBandDetailWorker::RFControlBandDetailsReady, this,
            &AlterControlBandsWindow::ShowRFControlBandDetails);
    connect(detailWorker, &GetControlBandDetailWorker::SunSynkDeyeControlBandDetailsReady, this,
            &AlterControlBandsWindow::ShowSunSynkDeyeControlBandDetails);
    WatchWorkers({organisationsWorker, notificationsWorker, targetsWorker, triggersWorker,
                  scheduleTypesWorker, typesWorker, detailWorker});
    WatchSaveWorkers({ioWorker, configWorker, timeWorker, rfWorker, sunSynkDeyeWorker});
    SetSaveButton(ui->btnControlCreate);
    // A look-up that fails on the way stops the edit load as a refused one does.
    for (ManagementAPIWorker* worker :
         {static_cast<ManagementAPIWorker*>(organisationsWorker),
          static_cast<ManagementAPIWorker*>(targetsWorker), static_cast<ManagementAPIWorker*>(triggersWorker),
          static_cast<ManagementAPIWorker*>(typesWorker)})
        connect(worker, &ManagementAPIWorker::WorkerError, this, [this] { lookupGate->Fail(); });

    // Made after the error connections above: their lambdas read lookupGate only when an error
    // arrives, and no request goes out before the end of the constructor.
    lookupGate = new LookupGate(this, 4);
    connect(lookupGate, &LookupGate::Ready, this, &AlterControlBandsWindow::CheckEditInformationReady);

    // Parented to the table, so the model goes with it; ShowControlBandDetails later replaces it
    // with a model of the band's own notifications.
    linkedModel = new QStandardItemModel(ui->tbControlNotifications);
    ui->tbControlNotifications->setModel(linkedModel);
    ui->tbControlNotifications->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The template table shows the filter rather than the notification model, so the search and
    // the site filter narrow what is listed.
    ui->tbControlNotificationsTemplate->setModel(&notificationFilter);

    ui->btnControlNotifAdd->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui->btnControlNotifRemove->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->btnControlCreate->setText(isUpdate ? tr("Update") : tr("Create"));

    // Starts with empty command, device and peripheral lists, no target or type chosen, and the
    // command pages disabled, so nothing can be picked before the look-ups answer.
    ClearCommandsUI();
    ui->swTriggerInfo->setEnabled(false);
    ui->swTriggerInfo->setCurrentIndex(0);

    QTreeWidget* tree = ui->twControlScheduleLayout;
    tree->clear();
    // Eight columns, one for each ScheduleColumn value.
    tree->setColumnCount(8);
    tree->setHeaderLabels({tr("Schedules:"), tr("Description:"), tr("Schedule Type ID:"),
                           tr("Schedule Time:"), tr("Schedule Day:"), tr("Enabled:"), tr("ScheduleID:"),
                           tr("ItemID:")});
    for (int column : {KindColumn, TypeIdColumn, StoredColumn, DayColumn, ScheduleIdColumn, ItemIdColumn})
        tree->hideColumn(column);
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    // No row is clicked yet, so the row actions start off; a click on an entry turns them on.
    for (QPushButton* button : {ui->btnControlScheduleEnableDisable, ui->btnControlScheduleEdit,
                                ui->btnControlScheduleDelete, ui->btnControlScheduleCancel})
        button->setEnabled(false);

    // Each of these four answers reports to lookupGate; notifications and schedule types are asked
    // for only once a trigger needs them.
    organisationsWorker->SendRequest();
    targetsWorker->SendRequest();
    triggersWorker->SendRequest();
    typesWorker->SendRequest();
}

AlterControlBandsWindow::~AlterControlBandsWindow()
{
    // The filter must let go of the model before it goes.
    notificationFilter.setSourceModel(nullptr);
    // The template model is owned by this window, which deletes it here and whenever
    // ShowNotifications replaces it; ui goes last.
    delete notificationTemplateModel;
    delete ui;
}

// Days run from 1 = Sunday to 7 = Saturday, so 2 gives "Monday"; any other number gives "Error".
QString AlterControlBandsWindow::GetWeekdayName(int day)
{
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    if (day < 1 || day > 7)
        return QStringLiteral("Error");
    return QString::fromLatin1(names[day - 1]);
}

// The inverse of GetWeekdayName, matching the English name exactly: "Monday" gives 2, and any
// other text gives 0.
int AlterControlBandsWindow::GetWeekdayNumber(const QString& weekday)
{
    for (int day = 1; day <= 7; ++day) {
        if (GetWeekdayName(day) == weekday)
            return day;
    }
    return 0;
}

// The kind strings written to KindColumn: "Type" marks a schedule-type row and "Time" an entry
// under it.
QString AlterControlBandsWindow::GetScheduleType(enSCHEDULE_ITEM item)
{
    switch (item) {
    case SCHEDULE_ITEM_TYPE:
        return QStringLiteral("Type");
    case SCHEDULE_ITEM_TIME:
        return QStringLiteral("Time");
    }
    return QString();
}

enSCHEDULE_ITEM AlterControlBandsWindow::GetScheduleItem(const QString& str)
{
    // Anything but "Time", an empty kind included, counts as a type row.
    return str == GetScheduleType(SCHEDULE_ITEM_TIME) ? SCHEDULE_ITEM_TIME : SCHEDULE_ITEM_TYPE;
}

// Row text read as an integer: 0 when it is not a number or the row lies outside the model.
int AlterControlBandsWindow::RowId(const QStandardItemModel* model, int row, int column)
{
    return RowText(model, row, column).toInt();
}

QString AlterControlBandsWindow::RowText(const QStandardItemModel* model, int row, int column)
{
    // A null model or a row outside it, such as a combo index of -1, gives an empty string rather
    // than an invalid index.
    if (!model || row < 0 || row >= model->rowCount())
        return QString();
    return model->index(row, column).data().toString();
}

// ---- Look-ups ----------------------------------------------------------------------------------------

void AlterControlBandsWindow::ShowOrganisations(bool status, ResultTable data)
{
    // A refused site list stops the edit load through the gate, just as a failed request does.
    if (LookupFailed(status, data)) {
        lookupGate->Fail();
        return;
    }
    // The same organisation table fills the band's site and the notification filter; only the
    // first model is kept, because RowId needs it to turn a site row into an ID.
    siteModel = TableFill::IntoComboBox(ui->cbControlSite, data);
    TableFill::IntoComboBox(ui->cbControlNotifOrganisationFilter, data);
    // One of the four look-ups the gate waits for before an edit asks for the band.
    lookupGate->Succeeded(SitesLookup);
}

void AlterControlBandsWindow::ShowControlTargets(bool status, ResultTable data)
{
    if (LookupFailed(status, data)) {
        lookupGate->Fail();
        return;
    }
    // Kept so that RowId can turn a chosen target row into its ID.
    targetModel = TableFill::IntoComboBox(ui->cbControlTarget, data);
    lookupGate->Succeeded(TargetsLookup);
}

void AlterControlBandsWindow::ShowControlTriggers(bool status, ResultTable data)
{
    if (LookupFailed(status, data)) {
        lookupGate->Fail();
        return;
    }
    triggerModel = TableFill::IntoComboBox(ui->cbControlTrigger, data);
    lookupGate->Succeeded(TriggersLookup);
}

void AlterControlBandsWindow::ShowControlTypes(bool status, ResultTable data)
{
    if (LookupFailed(status, data)) {
        lookupGate->Fail();
        return;
    }
    typeModel = TableFill::IntoComboBox(ui->cbControlType, data);
    lookupGate->Succeeded(TypesLookup);
}

void AlterControlBandsWindow::ShowNotifications(bool status, ResultTable data)
{
    // Not counted by the gate: the notification list is asked for only once the notification
    // trigger is chosen, and a refused list leaves the previous one in place.
    if (LookupFailed(status, data))
        return;
    // The new model becomes the filter's source before the old one is deleted, so the filter never
    // refers to a deleted model.
    QStandardItemModel* replaced = notificationTemplateModel;
    notificationTemplateModel = CreateTableModel(data);
    notificationFilter.setSourceModel(notificationTemplateModel);
    // Clears any earlier search, so the whole new list shows, even though the search box keeps its
    // text.
    notificationFilter.SetFilter(QString());
    delete replaced;
    QTableView* view = ui->tbControlNotificationsTemplate;
    // Columns 0, 2, 6 and 8 are hidden, yet column 0 still supplies the band ID that
    // on_btnControlNotifAdd_clicked reads.
    for (int column : {0, 2, 6, 8})
        view->hideColumn(column);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void AlterControlBandsWindow::ShowControlScheduleTypes(bool status, ResultTable data)
{
    // A refused list leaves the combo and its model as they were.
    if (LookupFailed(status, data))
        return;
    scheduleTypeModel = TableFill::IntoComboBox(ui->cbControlScheduleType, data);
}

void AlterControlBandsWindow::ShowControlCommands(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    commandModel = TableFill::IntoComboBox(ui->cbControlCommand, data);
    // A command of the previous target or type must be chosen again from the new list.
    controlCommandID = 0;
}

void AlterControlBandsWindow::ShowControlDevices(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    // Replacing the list drops any earlier choice in the combo; the lines below choose again.
    deviceModel = TableFill::IntoComboBox(ui->cbControlDevice, data);
    // An edited band shows its own gateway or device again; when the list does not hold it, nothing is
    // chosen, so that the band is never saved with an entry the user did not pick.
    int row = -1;
    if (isUpdate) {
        // A WSN device band is matched by its device ID and every other target by its gateway ID,
        // so an edited peripheral band looks for its gateway.
        const QString wanted = selectedTarget == CTRL_TARGET_WSN_DEVICE ? deviceID : gatewayID;
        if (!wanted.isEmpty())
            row = RowOfText(ui->cbControlDevice, wanted);
    }
    // -1 leaves the combo empty, which ComboChosen then rejects on save.
    ui->cbControlDevice->setCurrentIndex(row);
    if (row < 0) {
        // Both IDs are cleared, so BandFromForm cannot send the ones chosen before.
        gatewayID.clear();
        deviceID.clear();
    }
}

void AlterControlBandsWindow::ShowControlPeripherals(bool status, ResultTable data)
{
    // Asked for while the target was a peripheral, which it no longer is.
    if (selectedTarget != CTRL_TARGET_PERIPHERAL || LookupFailed(status, data))
        return;
    peripheralModel = TableFill::IntoComboBox(ui->cbControlPeripheral, data);
    // Peripheral IDs are numbers, so RowOfId finds the row: peripheral 12 selects the row whose
    // first cell reads 12.
    const int row = isUpdate && peripheralID != 0 ? RowOfId(ui->cbControlPeripheral, peripheralID) : -1;
    ui->cbControlPeripheral->setCurrentIndex(row);
    // As with the device list, an unlisted peripheral is cleared rather than kept.
    if (row < 0)
        peripheralID = 0;
}

// ---- Loading ----------------------------------------------------------------------------------------

void AlterControlBandsWindow::CheckEditInformationReady()
{
    // Runs on the gate's Ready; a new band has nothing to load, and a window that is closing sends
    // nothing.
    if (!isUpdate || IsClosing())
        return;
    GetControlBandDetailsObject request;
    request.SetControlBandID(controlBandID);
    detailWorker->Send(request);
}

void AlterControlBandsWindow::ShowDetailsError(QString msg)
{
    ShowCritical(MessageBoxes::Title(), msg);
}

// Fills the fields that every control type shares and tells the typed handler whether to go on:
// false after a refusal or once the window is closing.
bool AlterControlBandsWindow::ShowControlBandDetails(bool status, const stCTRL_OBJECT& band,
                                                     const QString& msg)
{
    if (IsClosing())
        return false;
    if (!status) {
        ShowCritical(MessageBoxes::Title(), msg);
        return false;
    }
    // Server text is shown through ShownText::Show; BandFromForm reads the title back with
    // ShownText::Kept.
    ShownText::Show(ui->edtControlTitle, band.ControlBand);

    // Trigger, target and type are fixed for an edit: each combo shows the band's value when
    // listed and is then disabled.
    const int triggerRow = RowOfId(ui->cbControlTrigger, band.TriggerTypeID);
    if (triggerRow >= 0)
        ui->cbControlTrigger->setCurrentIndex(triggerRow);
    ui->cbControlTrigger->setEnabled(false);
    // Taken from the band rather than the combo, so an unlisted trigger ID still decides the
    // trigger page.
    selectedTrigger = band.TriggerTypeID;
    SetupTriggerUI(selectedTrigger);
    // The closing check follows each setup call, because a call that shows a box lets the window
    // begin closing meanwhile.
    if (IsClosing())
        return false;

    if (band.TriggerTypeID == CTRL_TRIGGER_NOTIFICATION) {
        // The band's notifications replace the linked model; its column 0, the band ID, stays
        // hidden as it does for rows added by hand.
        linkedModel = CreateControlNotificationsModel(band.NotificationTriggers);
        TableFill::IntoView(ui->tbControlNotifications, linkedModel);
        ui->tbControlNotifications->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        ui->tbControlNotifications->hideColumn(0);
    } else if (band.TriggerTypeID == CTRL_TRIGGER_SCHEDULE) {
        // A schedule band's entries go into the tree, from which SchedulesFromTree builds them
        // again on save.
        AddLoadedSchedules(band.ScheduleTriggers);
    }

    // The site stays changeable; selectedSite takes the band's value even when the list lacks it.
    const int siteRow = RowOfId(ui->cbControlSite, band.OrganisationID);
    if (siteRow >= 0)
        ui->cbControlSite->setCurrentIndex(siteRow);
    selectedSite = band.OrganisationID;

    const int targetRow = RowOfId(ui->cbControlTarget, band.ControlTargetID);
    if (targetRow >= 0)
        ui->cbControlTarget->setCurrentIndex(targetRow);
    ui->cbControlTarget->setEnabled(false);
    selectedTarget = band.ControlTargetID;

    const int typeRow = RowOfId(ui->cbControlType, band.ControlTypeID);
    if (typeRow >= 0)
        ui->cbControlType->setCurrentIndex(typeRow);
    ui->cbControlType->setEnabled(false);
    selectedType = band.ControlTypeID;
    SetupCommandInfoUI(selectedType);
    // SetupCommandInfoUI shows a critical box for an unknown type, during which the window may
    // begin to close.
    if (IsClosing())
        return false;

    // The gateway ID is kept for every target, the peripheral and device IDs only for their own
    // targets; the list answers then look these up and reselect them.
    gatewayID = band.GatewayID;
    ui->cbControlDevice->setEnabled(true);
    if (band.ControlTargetID == CTRL_TARGET_PERIPHERAL) {
        peripheralID = band.PeripheralID;
        ui->cbControlPeripheral->setEnabled(true);
    } else if (band.ControlTargetID == CTRL_TARGET_WSN_DEVICE) {
        deviceID = band.DeviceID;
    }
    // Asks for the device or gateway list, plus the peripheral list for a peripheral band; their
    // handlers reselect the IDs set above.
    GetControlDevicesAndPeripherals(band.OrganisationID, band.ControlTargetID);
    // False when a box shown on the way let the window begin to close.
    return !IsClosing();
}

void AlterControlBandsWindow::ShowLoadedCommand(int loadedCommandID, const QString& controlCommand)
{
    // The command list is not fetched while editing: the loaded command is shown as it is.
    commandLoaded = true;
    // Set to -1 first, so the shown text is no row of a list; commandLoaded lets CheckInput accept
    // that text, and controlCommandID carries the band's command.
    ui->cbControlCommand->setCurrentIndex(-1);
    ShownText::Show(ui->cbControlCommand, controlCommand);
    ui->cbControlCommand->setEnabled(false);
    controlCommandID = loadedCommandID;
}

void AlterControlBandsWindow::ShowLoadedAction(bool ioState, bool time)
{
    // time picks the radio buttons of the time page, otherwise those of the IO page: ioState true
    // on a time band checks rbTimeCommandOn.
    QRadioButton* on = time ? ui->rbTimeCommandOn : ui->rbIOCommandOn;
    QRadioButton* off = time ? ui->rbTimeCommandOff : ui->rbIOCommandOff;
    (ioState ? on : off)->setChecked(true);
}

// Each typed handler runs the shared part first and stops wherever that part returned false.
void AlterControlBandsWindow::ShowIOControlBandDetails(bool status, stCTRL_IO_OBJECT band, QString msg)
{
    if (!ShowControlBandDetails(status, band, msg))
        return;
    ShowLoadedCommand(band.ControlCommandID, band.ControlCommand);
    ui->sbIOCommandMask->setValue(band.IOMask);
    ShowLoadedAction(band.IOState, false);
}

void AlterControlBandsWindow::ShowConfControlBandDetails(bool status, stCTRL_CONF_OBJECT band, QString msg)
{
    if (!ShowControlBandDetails(status, band, msg))
        return;
    ShowLoadedCommand(band.ControlCommandID, band.ControlCommand);
    ShownText::Show(ui->edtConfigCommandData, band.CommandData);
}

void AlterControlBandsWindow::ShowTimeControlBandDetails(bool status, stCTRL_TIME_OBJECT band, QString msg)
{
    if (!ShowControlBandDetails(status, band, msg))
        return;
    ShowLoadedCommand(band.ControlCommandID, band.ControlCommand);
    ui->sbTimeCommandMask->setValue(band.IOMask);
    ShowLoadedAction(band.IOState, true);
    // The time is read with seconds; any other form leaves the editor's time as it was.
    const QTime time = QTime::fromString(band.Timestamp, QStringLiteral("hh:mm:ss"));
    if (time.isValid())
        ui->teTimeControlTime->setTime(time);
}

void AlterControlBandsWindow::ShowRFControlBandDetails(bool status, stCTRL_RF_OBJECT band, QString msg)
{
    if (!ShowControlBandDetails(status, band, msg))
        return;
    ShowLoadedCommand(band.ControlCommandID, band.ControlCommand);
    ShownText::Show(ui->edtRFCommandData, band.CommandData);
}

void AlterControlBandsWindow::ShowSunSynkDeyeControlBandDetails(bool status, stCTRL_SUNSYNCDEYE_OBJECT band,
                                                                QString msg)
{
    if (!ShowControlBandDetails(status, band, msg))
        return;
    ShowLoadedCommand(band.ControlCommandID, band.ControlCommand);
    ShownText::Show(ui->edtSunSynkDeyeCommandData, band.CommandData);
}

// Builds one top-level type row per server trigger, with its entries as children, in the same
// column layout as rows added by hand, plus the server IDs an update sends back.
void AlterControlBandsWindow::AddLoadedSchedules(const QList<stCTRL_SCHEDULE_TRIGGER_ITEM>& triggers)
{
    // The C locale, as for rows added by hand, so loaded and added displays compare equal in the
    // duplicate check.
    const QLocale c = QLocale::c();
    QTreeWidget* tree = ui->twControlScheduleLayout;
    for (const stCTRL_SCHEDULE_TRIGGER_ITEM& trigger : triggers) {
        auto* typeRow = new QTreeWidgetItem(tree);
        QString typeName;
        switch (trigger.ScheduleTypeID) {
        case CTRL_SCHEDULE_ONCE_OFF:
            typeName = onceOffName;
            break;
        case CTRL_SCHEDULE_DAILY:
            typeName = dailyName;
            break;
        case CTRL_SCHEDULE_WEEKLY:
            typeName = weeklyName;
            break;
        default:
            continue; // an empty row: the client does not know the type
        }
        typeRow->setText(DisplayColumn, typeName);
        typeRow->setText(KindColumn, GetScheduleType(SCHEDULE_ITEM_TYPE));
        typeRow->setText(TypeIdColumn, QString::number(trigger.ScheduleTypeID));
        // Only loaded type rows carry a schedule ID; rows added by hand leave the column empty,
        // which reads as 0 on save.
        typeRow->setText(ScheduleIdColumn, QString::number(trigger.ControlScheduleID));

        // Every entry row is a Time row whose enabled flag is "1" or "0" and whose item ID is the
        // server's.
        auto addRow = [&](const QString& display, const QString& stored, bool enabled, int itemID) {
            auto* row = new QTreeWidgetItem(typeRow);
            row->setText(DisplayColumn, display);
            row->setText(KindColumn, GetScheduleType(SCHEDULE_ITEM_TIME));
            row->setText(StoredColumn, stored);
            row->setText(EnabledColumn, enabled ? QStringLiteral("1") : QStringLiteral("0"));
            row->setText(ItemIdColumn, QString::number(itemID));
            return row;
        };
        for (const stCTRL_ONCEOFF_SCHEDULE_ITEM& item : trigger.OnceOffSchedules) {
            // A moment the client cannot read is kept as the server sent it.
            const QDateTime moment = QDateTime::fromString(item.Timestamp, Qt::ISODateWithMs);
            // Seconds are dropped from both forms; the stored form is what the Edit button reads
            // back with kOnceOffStored.
            const QString display = moment.isValid() ? c.toString(moment, kOnceOffDisplay) : item.Timestamp;
            const QString stored = moment.isValid() ? c.toString(moment, kOnceOffStored) : item.Timestamp;
            addRow(display, stored, item.IsEnabled, item.OnceOffScheduleID);
        }
        for (const stCTRL_DAILY_SCHEDULE_ITEM& item : trigger.DailySchedules) {
            // Daily and weekly entries show and store the same hh:mm time; weekly rows put the
            // weekday name in front only in the display.
            const QString time = TimeOfDayText(item.TimeOfDay);
            addRow(time, time, item.IsEnabled, item.DailyScheduleID);
        }
        for (const stCTRL_WEEKLY_SCHEDULE_ITEM& item : trigger.WeeklySchedules) {
            const QString time = TimeOfDayText(item.TimeOfDay);
            QTreeWidgetItem* row = addRow(GetWeekdayName(item.Day) + QLatin1Char(' ') + time, time,
                                          item.IsEnabled, item.WeeklyScheduleID);
            // The weekday number, 1 to 7, is kept in its own column for Edit and for saving, since
            // the display holds only the name.
            row->setText(DayColumn, QString::number(item.Day));
        }
        typeRow->setExpanded(true);
    }
}

// ---- Trigger ----------------------------------------------------------------------------------------

void AlterControlBandsWindow::on_cbControlTrigger_activated(int index)
{
    // A combo index of -1 means no row; otherwise the trigger ID comes from the model row, not
    // from the visible text.
    if (IsClosing() || index < 0)
        return;
    selectedTrigger = RowId(triggerModel, index);
    SetupTriggerUI(selectedTrigger);
}

// Page 0 of swTriggerInfo holds notifications and page 1 schedules; each trigger fetches its own
// list when chosen, and an unknown trigger leaves the pages as they were.
void AlterControlBandsWindow::SetupTriggerUI(int trigger)
{
    switch (trigger) {
    case CTRL_TRIGGER_NONE:
        ui->swTriggerInfo->setEnabled(false);
        break;
    case CTRL_TRIGGER_NOTIFICATION:
        ui->swTriggerInfo->setEnabled(true);
        ui->swTriggerInfo->setCurrentIndex(0);
        notificationsWorker->SendRequest();
        break;
    case CTRL_TRIGGER_SCHEDULE:
        ui->swTriggerInfo->setEnabled(true);
        ui->swTriggerInfo->setCurrentIndex(1);
        // Starts on the once-off page, then disables the schedule pages until a type is chosen
        // from the list asked for next.
        SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
        ui->swScheduleInfo->setEnabled(false);
        scheduleTypesWorker->SendRequest();
        break;
    default:
        break;
    }
}

void AlterControlBandsWindow::on_edtControlNotifSearch_returnPressed()
{
    // The search box, the search button and the site filter all set one and the same filter, each
    // replacing the last.
    notificationFilter.SetFilter(ui->edtControlNotifSearch->text());
}

void AlterControlBandsWindow::on_btnControlNotifSearch_clicked()
{
    notificationFilter.SetFilter(ui->edtControlNotifSearch->text());
}

void AlterControlBandsWindow::on_btnControlNotifSearchClear_clicked()
{
    notificationFilter.SetFilter(QString());
    ui->edtControlNotifSearch->clear();
}

void AlterControlBandsWindow::on_cbControlNotifOrganisationFilter_activated(const QString& arg1)
{
    // A site name is matched literally: names such as "Acme (Pty) Ltd" hold pattern characters.
    notificationFilter.SetFilter(QRegExp::escape(arg1));
}

void AlterControlBandsWindow::on_btnControlNotifAdd_clicked()
{
    // Nothing can be added before the first notification list has arrived.
    if (IsClosing() || !notificationTemplateModel)
        return;
    QTableView* templates = ui->tbControlNotificationsTemplate;
    // Rows are read through the view's model, which is the filter, so the selected rows are filter
    // rows, matching what the user sees.
    const QAbstractItemModel* shown = templates->model();
    const QModelIndexList rows = SelectedRows(templates);
    for (const QModelIndex& selected : rows) {
        // Headers are copied when the linked list is empty, from the same kLinkedColumns, so the
        // linked table's header matches its cells.
        if (linkedModel->rowCount() == 0) {
            QStringList labels;
            for (int column : kLinkedColumns)
                labels.append(shown->headerData(column, Qt::Horizontal).toString());
            linkedModel->setHorizontalHeaderLabels(labels);
        }
        // A selected row whose column 0 reads 17 is refused when a linked row already holds 17,
        // and the return also drops the selected rows not yet added.
        const int bandID = shown->index(selected.row(), 0).data().toString().toInt();
        for (int linked = 0; linked < linkedModel->rowCount(); ++linked) {
            if (RowId(linkedModel, linked) == bandID) {
                ShowInformation(MessageBoxes::Title(), tr("The ") + RowText(linkedModel, linked, 1) +
                                                           tr(" notification is allready added."));
                return;
            }
        }
        QList<QStandardItem*> cells;
        // Cells are copied as text in kLinkedColumns order: source columns 0, 1, 3, 4, 5, 7 and 9
        // become linked columns 0 to 6.
        for (int column : kLinkedColumns)
            cells.append(new QStandardItem(shown->index(selected.row(), column).data().toString()));
        linkedModel->appendRow(cells);
        ui->tbControlNotifications->hideColumn(0);
        // Clearing the selection does not change the loop, because the selected rows were copied
        // before it began.
        templates->clearSelection();
    }
}

void AlterControlBandsWindow::on_btnControlNotifRemove_clicked()
{
    QList<int> rows;
    for (const QModelIndex& index : SelectedRows(ui->tbControlNotifications))
        rows.append(index.row());
    // Removed from the bottom up so a removal does not shift the rows still to go: rows 2 and 5 go
    // as 5, then 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        linkedModel->removeRow(row);
    ui->tbControlNotifications->clearSelection();
}

// ---- Schedules --------------------------------------------------------------------------------------

void AlterControlBandsWindow::SetupScheduleUI(int type, bool editSchedule)
{
    // Shows the page for a schedule type, clears the tree selection and the row buttons, and
    // switches the button between adding and updating; an unknown type disables the page and stops
    // before any of that.
    ui->swScheduleInfo->setEnabled(true);
    ui->btnControlScheduleCreate->setEnabled(true);
    switch (type) {
    case CTRL_SCHEDULE_ONCE_OFF:
        ui->swScheduleInfo->setCurrentIndex(0);
        // A new once-off entry starts at the current time.
        ui->deOnceOffScheduleTimestamp->setDateTime(QDateTime::currentDateTime());
        break;
    case CTRL_SCHEDULE_DAILY:
        ui->swScheduleInfo->setCurrentIndex(1);
        break;
    case CTRL_SCHEDULE_WEEKLY:
        ui->swScheduleInfo->setCurrentIndex(2);
        break;
    default:
        ui->swScheduleInfo->setEnabled(false);
        ShowCritical(MessageBoxes::Title(), tr("An invalid type was received."));
        return;
    }
    ui->twControlScheduleLayout->clearSelection();
    ui->twControlScheduleLayout->setCurrentItem(nullptr);
    // The clicked row is forgotten along with the selection, so Edit, Delete and Enable act only
    // on a row clicked after this.
    selectedScheduleRow = nullptr;
    for (QPushButton* button : {ui->btnControlScheduleEnableDisable, ui->btnControlScheduleEdit,
                                ui->btnControlScheduleDelete, ui->btnControlScheduleCancel})
        button->setEnabled(false);

    // In edit mode the type and the enabled flag are locked, so an update changes only the time,
    // moment or day of scheduleEditRow.
    scheduleEditMode = editSchedule;
    ui->cbControlScheduleType->setEnabled(!editSchedule);
    ui->chbControlScheduleEnabled->setEnabled(!editSchedule);
    if (editSchedule) {
        ui->btnControlScheduleCreate->setText(tr("Update"));
    } else {
        // Leaving edit mode forgets the edited row, so the next Add makes a new row.
        scheduleEditRow = nullptr;
        ui->chbControlScheduleEnabled->setChecked(true);
        ui->btnControlScheduleCreate->setText(tr("Add"));
    }
}

void AlterControlBandsWindow::on_cbControlScheduleType_activated(int index)
{
    if (IsClosing() || index < 0)
        return;
    // Choosing a type always leaves edit mode.
    SetupScheduleUI(RowId(scheduleTypeModel, index), false);
}

void AlterControlBandsWindow::on_twControlScheduleLayout_itemClicked(QTreeWidgetItem* item, int column)
{
    // Only clicks on the display column pick a row; a click elsewhere turns Edit, Delete and
    // Enable off but keeps the row clicked before.
    if (column != DisplayColumn || !item) {
        ui->btnControlScheduleEdit->setEnabled(false);
        ui->btnControlScheduleDelete->setEnabled(false);
        ui->btnControlScheduleEnableDisable->setEnabled(false);
        return;
    }
    selectedScheduleRow = item;
    ui->btnControlScheduleDelete->setEnabled(true);
    ui->btnControlScheduleCancel->setEnabled(true);
    // A type row may only be deleted, entries and all; Edit and Enable need an entry row.
    const bool isSchedule = GetScheduleItem(item->text(KindColumn)) == SCHEDULE_ITEM_TIME;
    ui->btnControlScheduleEdit->setEnabled(isSchedule);
    ui->btnControlScheduleEnableDisable->setEnabled(isSchedule);
}

// Matches by display name among top-level Type rows, so loaded rows and rows added by hand of one
// type share a parent; nullptr when the type has none yet.
QTreeWidgetItem* AlterControlBandsWindow::FindTypeRow(const QString& typeName) const
{
    const QTreeWidget* tree = ui->twControlScheduleLayout;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tree->topLevelItem(i);
        if (row->text(KindColumn) == GetScheduleType(SCHEDULE_ITEM_TYPE) &&
            row->text(DisplayColumn) == typeName)
            return row;
    }
    return nullptr;
}

void AlterControlBandsWindow::on_btnControlScheduleCreate_clicked()
{
    if (IsClosing())
        return;
    // A combo index of -1 reads as 0 through RowId.
    const int type = RowId(scheduleTypeModel, ui->cbControlScheduleType->currentIndex());

    // display is what the tree shows and what duplicates are checked on, stored is what is saved,
    // and day is the weekday, 0 for the other types.
    struct Entry
    {
        QString display;
        QString stored;
        int day;
    };
    QList<Entry> entries;
    QString typeName;
    const QLocale c = QLocale::c();
    switch (type) {
    case CTRL_SCHEDULE_ONCE_OFF: {
        typeName = onceOffName;
        const QDateTime moment = ui->deOnceOffScheduleTimestamp->dateTime();
        // Both forms come from one QDateTime, so display and stored describe the same minute.
        entries.append({c.toString(moment, kOnceOffDisplay), c.toString(moment, kOnceOffStored), 0});
        break;
    }
    case CTRL_SCHEDULE_DAILY: {
        typeName = dailyName;
        const QString time = ui->teDailyScheduleTime->time().toString(kTimeOfDay);
        entries.append({time, time, 0});
        break;
    }
    case CTRL_SCHEDULE_WEEKLY: {
        typeName = weeklyName;
        const QString time = ui->teWeeklyScheduleTime->time().toString(kTimeOfDay);
        // The boxes go from Monday to Sunday, so entries follow that order; each day number comes
        // from the box's label through GetWeekdayNumber.
        for (QCheckBox* box :
             {ui->chbWeeklyMonday, ui->chbWeeklyTuesday, ui->chbWeeklyWednesday, ui->chbWeeklyThursday,
              ui->chbWeeklyFriday, ui->chbWeeklySaturday, ui->chbWeeklySunday}) {
            if (!box->isChecked())
                continue;
            const int day = GetWeekdayNumber(box->text());
            entries.append({GetWeekdayName(day) + QLatin1Char(' ') + time, time, day});
        }
        if (entries.isEmpty()) {
            ShowInformation(MessageBoxes::Title(), tr("Choose a day for the schedule."));
            return;
        }
        // An update rewrites one row, so it may name only one day: Monday and Friday both checked
        // while editing are refused.
        if (scheduleEditMode && entries.size() > 1) {
            ShowInformation(MessageBoxes::Title(), tr("Only choose one day for the schedule when editing."));
            return;
        }
        break;
    }
    default:
        ShowCritical(MessageBoxes::Title(), tr("Choose a valid schedule type."));
        return;
    }

    QTreeWidgetItem* typeRow = FindTypeRow(typeName);
    if (!typeRow) {
        // The type's first entry creates its parent row, which has no schedule ID.
        typeRow = new QTreeWidgetItem(ui->twControlScheduleLayout);
        typeRow->setText(DisplayColumn, typeName);
        typeRow->setText(KindColumn, GetScheduleType(SCHEDULE_ITEM_TYPE));
        typeRow->setText(TypeIdColumn, QString::number(type));
    }
    // One enabled flag for all entries of this click; while editing it is locked and holds the
    // edited row's value.
    const QString enabled =
        ui->chbControlScheduleEnabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    for (const Entry& entry : qAsConst(entries)) {
        // Duplicates are found on the display text, such as a second "Monday 08:30" weekly entry;
        // the check stops the loop there, so entries of the same click placed before it stay.
        for (int i = 0; i < typeRow->childCount(); ++i) {
            if (typeRow->child(i)->text(DisplayColumn) == entry.display) {
                ShowInformation(MessageBoxes::Title(), tr("The timestamp is allready assigned to the ") +
                                                           typeName + tr(" schedule."));
                return;
            }
        }
        // An Update rewrites the row whose Edit started it, whatever was clicked since.
        QTreeWidgetItem* row = scheduleEditMode ? scheduleEditRow : nullptr;
        // Adding makes a new child of the type row.
        if (!row)
            row = new QTreeWidgetItem(typeRow);
        row->setText(KindColumn, GetScheduleType(SCHEDULE_ITEM_TIME));
        row->setText(DisplayColumn, entry.display);
        row->setText(StoredColumn, entry.stored);
        row->setText(EnabledColumn, enabled);
        // Only weekly rows get a day; other rows leave DayColumn as it was.
        if (type == CTRL_SCHEDULE_WEEKLY)
            row->setText(DayColumn, QString::number(entry.day));
    }
    // After an update the form goes back to adding for the same type.
    if (scheduleEditMode)
        SetupScheduleUI(type, false);
    typeRow->setExpanded(true);
}

void AlterControlBandsWindow::on_btnControlScheduleEdit_clicked()
{
    // Kept in a local, because SetupScheduleUI clears selectedScheduleRow; only an entry row, a
    // Time row with a parent, can be edited.
    QTreeWidgetItem* row = selectedScheduleRow;
    if (IsClosing() || !row || !row->parent() || GetScheduleItem(row->text(KindColumn)) != SCHEDULE_ITEM_TIME)
        return;
    const int type = row->parent()->text(TypeIdColumn).toInt();
    SetupScheduleUI(type, true);
    // Stops when the window began closing during SetupScheduleUI's box, or when that call returned
    // before setting edit mode.
    if (IsClosing() || !scheduleEditMode)
        return;
    scheduleEditRow = row;

    const int typeRow = RowOfId(ui->cbControlScheduleType, type);
    if (typeRow >= 0)
        ui->cbControlScheduleType->setCurrentIndex(typeRow);
    // The enabled box shows the row's flag, although SetupScheduleUI has locked it.
    ui->chbControlScheduleEnabled->setChecked(IsNonZero(row->text(EnabledColumn)));
    const QString stored = row->text(StoredColumn);
    if (type == CTRL_SCHEDULE_DAILY) {
        const QTime time = QTime::fromString(stored, kTimeOfDay);
        if (time.isValid())
            ui->teDailyScheduleTime->setTime(time);
    } else if (type == CTRL_SCHEDULE_WEEKLY) {
        const int day = row->text(DayColumn).toInt();
        // Exactly the edited row's weekday is checked: day 6 checks only Friday.
        for (QCheckBox* box :
             {ui->chbWeeklyMonday, ui->chbWeeklyTuesday, ui->chbWeeklyWednesday, ui->chbWeeklyThursday,
              ui->chbWeeklyFriday, ui->chbWeeklySaturday, ui->chbWeeklySunday})
            box->setChecked(GetWeekdayNumber(box->text()) == day);
        const QTime time = QTime::fromString(stored, kTimeOfDay);
        if (time.isValid())
            ui->teWeeklyScheduleTime->setTime(time);
    } else if (type == CTRL_SCHEDULE_ONCE_OFF) {
        // Read back with the stored format, the same one the row was written with.
        const QDateTime moment = QDateTime::fromString(stored, kOnceOffStored);
        if (moment.isValid())
            ui->deOnceOffScheduleTimestamp->setDateTime(moment);
    }
}

void AlterControlBandsWindow::on_btnControlScheduleEnableDisable_clicked()
{
    QTreeWidgetItem* row = selectedScheduleRow;
    if (IsClosing() || !row || GetScheduleItem(row->text(KindColumn)) != SCHEDULE_ITEM_TIME)
        return;
    // Flips "1" to "0", and anything else, "0" included, to "1".
    row->setText(EnabledColumn,
                 row->text(EnabledColumn).toInt() == 1 ? QStringLiteral("0") : QStringLiteral("1"));
    // Then resets the form to adding for the type shown in the combo, which also forgets the
    // clicked row.
    SetupScheduleUI(RowId(scheduleTypeModel, ui->cbControlScheduleType->currentIndex()), false);
}

// Called before the delete: a type row takes its entries with it, so any pointer to a row beneath
// it must go too; deleting the Weekly row ends an edit of one of its entries.
void AlterControlBandsWindow::ForgetScheduleRow(QTreeWidgetItem* row)
{
    // Neither the clicked row nor the row of an Edit may outlive its removal.
    auto within = [row](QTreeWidgetItem* item) {
        // Walks from the item up through its parents; true when row is the item or one of its
        // ancestors.
        for (; item; item = item->parent()) {
            if (item == row)
                return true;
        }
        return false;
    };
    if (within(selectedScheduleRow))
        selectedScheduleRow = nullptr;
    if (within(scheduleEditRow)) {
        scheduleEditRow = nullptr;
        scheduleEditMode = false;
    }
}

void AlterControlBandsWindow::on_btnControlScheduleDelete_clicked()
{
    QTreeWidgetItem* row = selectedScheduleRow;
    if (IsClosing() || !row)
        return;
    ForgetScheduleRow(row);
    // QTreeWidgetItem's destructor takes the item out of the tree and deletes its children.
    delete row;
    // The form goes back to adding a once-off entry, even when it showed another type.
    SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
}

void AlterControlBandsWindow::on_btnControlScheduleCancel_clicked()
{
    if (IsClosing())
        return;
    SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
}

// ---- Target and command -----------------------------------------------------------------------------

void AlterControlBandsWindow::on_cbControlSite_activated(int index)
{
    // A site enables the device combo, but the list is fetched only once a target is known,
    // because the target decides which list it is.
    if (IsClosing() || index < 0)
        return;
    selectedSite = RowId(siteModel, index);
    ui->cbControlDevice->setEnabled(true);
    if (selectedTarget != 0)
        GetControlDevicesAndPeripherals(selectedSite, selectedTarget);
}

void AlterControlBandsWindow::on_cbControlTarget_activated(int index)
{
    if (IsClosing() || index < 0)
        return;
    // Commands need both a target and a type, so they are asked for only when a type was chosen
    // before; the type is read again from its combo.
    selectedTarget = RowId(targetModel, index);
    if (selectedType != 0) {
        selectedType = RowId(typeModel, ui->cbControlType->currentIndex());
        GetControlCommands(selectedTarget, selectedType);
    }
    // The device list likewise waits for a site.
    if (selectedSite != 0)
        GetControlDevicesAndPeripherals(selectedSite, selectedTarget);
}

void AlterControlBandsWindow::on_cbControlType_activated(int index)
{
    if (IsClosing() || index < 0)
        return;
    selectedType = RowId(typeModel, index);
    // As for the target: commands are asked for only when a target was chosen before, while the
    // command page below follows the type in any case.
    if (selectedTarget != 0) {
        selectedTarget = RowId(targetModel, ui->cbControlTarget->currentIndex());
        GetControlCommands(selectedTarget, selectedType);
    }
    SetupCommandInfoUI(selectedType);
}

void AlterControlBandsWindow::on_cbControlCommand_activated(int index)
{
    // An index outside the command model leaves the chosen command as it was.
    if (IsClosing() || index < 0 || !commandModel || index >= commandModel->rowCount())
        return;
    controlCommandID = RowId(commandModel, index);
}

void AlterControlBandsWindow::on_cbControlDevice_activated(int index)
{
    if (IsClosing() || index < 0 || !deviceModel || index >= deviceModel->rowCount())
        return;
    // Gateway and peripheral targets take the gateway ID from column 0; a WSN device row gives the
    // device ID in column 0 and its gateway in column 2.
    if (selectedTarget == CTRL_TARGET_GATEWAY || selectedTarget == CTRL_TARGET_PERIPHERAL) {
        gatewayID = RowText(deviceModel, index, 0);
    } else if (selectedTarget == CTRL_TARGET_WSN_DEVICE) {
        deviceID = RowText(deviceModel, index, 0);
        gatewayID = RowText(deviceModel, index, 2);
    }
}

void AlterControlBandsWindow::on_cbControlPeripheral_activated(int index)
{
    if (IsClosing() || index < 0 || !peripheralModel || index >= peripheralModel->rowCount())
        return;
    peripheralID = RowId(peripheralModel, index);
}

void AlterControlBandsWindow::GetControlCommands(int controlTargetID, int controlTypeID)
{
    // A new request for each target and type pair; its answer replaces the command list and resets
    // controlCommandID.
    GetControlCommandsObject request;
    request.SetTargetAndType(controlTargetID, controlTypeID);
    commandsLookup.Next()->Send(request);
}

void AlterControlBandsWindow::GetControlDevicesAndPeripherals(int organisationID, int target)
{
    // Only gateway, peripheral and WSN device targets have device lists; any other target shows a
    // critical box and sends nothing.
    if (target != CTRL_TARGET_GATEWAY && target != CTRL_TARGET_PERIPHERAL &&
        target != CTRL_TARGET_WSN_DEVICE) {
        ShowCritical(MessageBoxes::Title(), tr("An invalid target was received."));
        return;
    }
    GetDevicesInOrganisationObject request;
    request.SetOrganisationID(organisationID);
    // Set before Next(), so the lookup's factory picks the device or the gateway worker.
    deviceListTarget = target;
    deviceListLookup.Next()->Send(request);
    // Only a peripheral target also needs the peripheral list; for any other target its combo is
    // disabled, and ShowControlPeripherals ignores a late answer.
    if (target == CTRL_TARGET_PERIPHERAL) {
        ui->cbControlPeripheral->setEnabled(true);
        peripheralsLookup.Next()->SendRequest();
    } else {
        ui->cbControlPeripheral->setEnabled(false);
    }
}

void AlterControlBandsWindow::SetupCommandInfoUI(int type)
{
    // Indexed by type minus one: type 1 shows page 0, type 2 page 2, type 3 page 1, type 4 page 3
    // and type 5 page 4.
    static const int pages[] = {0, 2, 1, 3, 4}; // by control type 1 to 5
    if (type < CTRL_TYPE_IO || type > CTRL_TYPE_SUNSYNK_DEYE) {
        ui->swCommandInfo->setEnabled(false);
        ShowCritical(MessageBoxes::Title(), tr("An invalid type was received."));
        return;
    }
    ui->swCommandInfo->setEnabled(true);
    ui->swCommandInfo->setCurrentIndex(pages[type - 1]);
}

void AlterControlBandsWindow::ClearCommandsUI()
{
    ui->cbControlPeripheral->setEnabled(false);
    ui->swCommandInfo->setEnabled(false);
    ui->swCommandInfo->setCurrentIndex(0);
    ui->cbControlDevice->setEnabled(false);
    ui->cbControlTarget->setCurrentIndex(-1);
    ui->cbControlType->setCurrentIndex(-1);
    ui->edtConfigCommandData->clear();
    ui->edtRFCommandData->clear();
    // Empty tables make empty models, so RowId and the activated handlers see no rows before the
    // first answers arrive.
    commandModel = TableFill::IntoComboBox(ui->cbControlCommand, MakeResultTable());
    deviceModel = TableFill::IntoComboBox(ui->cbControlDevice, MakeResultTable());
    peripheralModel = TableFill::IntoComboBox(ui->cbControlPeripheral, MakeResultTable());
}

// ---- Saving -----------------------------------------------------------------------------------------

bool AlterControlBandsWindow::ComboChosen(const QComboBox* comboBox) const
{
    // Typed text that names no entry of the list is no choice.
    const int index = comboBox->currentIndex();
    // An index of 2 whose text equals item 2's text is a choice; an empty text, or edited text
    // that differs from the item, is not.
    return index >= 0 && !comboBox->currentText().isEmpty() &&
           comboBox->currentText() == comboBox->itemText(index);
}

bool AlterControlBandsWindow::CheckInput()
{
    // An edited band's command is shown only as text, so then any non-empty text counts as chosen.
    const bool commandChosen = ComboChosen(ui->cbControlCommand) ||
                               (commandLoaded && !ui->cbControlCommand->currentText().isEmpty());
    bool complete = !ui->edtControlTitle->text().isEmpty() && ComboChosen(ui->cbControlSite) &&
                    ComboChosen(ui->cbControlTrigger) && ComboChosen(ui->cbControlTarget) &&
                    ComboChosen(ui->cbControlType) && commandChosen && ComboChosen(ui->cbControlDevice);
    // A peripheral target also needs a peripheral to be chosen.
    if (complete && selectedTarget == CTRL_TARGET_PERIPHERAL)
        complete = ComboChosen(ui->cbControlPeripheral);
    if (!complete) {
        ShowInformation(MessageBoxes::Title(), tr("Please fill in all the required fields indicated with *"));
        return false;
    }

    const QTreeWidget* tree = ui->twControlScheduleLayout;
    if (selectedTrigger == CTRL_TRIGGER_NOTIFICATION && linkedModel->rowCount() == 0) {
        ShowInformation(MessageBoxes::Title(),
                        tr("Please select notifications to trigger this control command."));
        return false;
    }
    if (selectedTrigger == CTRL_TRIGGER_SCHEDULE) {
        if (tree->topLevelItemCount() == 0) {
            ShowInformation(MessageBoxes::Title(), tr("Please add schedules."));
            return false;
        }
        // Each type row must hold entries: a Daily row whose entries were all deleted stops the
        // save.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = tree->topLevelItem(i);
            if (row->text(KindColumn) == GetScheduleType(SCHEDULE_ITEM_TYPE) && row->childCount() == 0) {
                ShowInformation(MessageBoxes::Title(),
                                tr("Please ensure that each schedule type has schedules listed."));
                return false;
            }
        }
    }

    // For IO, config, RF and SunSynk/Deye bands the action or data is required only for setting
    // commands; a time band always needs an action.
    const bool setting = IsSettingCommand(ui->cbControlCommand->currentText());
    QString problem;
    switch (selectedType) {
    case CTRL_TYPE_IO:
        if (!ui->rbIOCommandOff->isChecked() && !ui->rbIOCommandOn->isChecked() && setting)
            problem = tr("Please select an action.");
        break;
    case CTRL_TYPE_CONFIG:
        if (ui->edtConfigCommandData->text().isEmpty() && setting)
            problem = tr("Please add config command data.");
        break;
    case CTRL_TYPE_TIME:
        if (!ui->rbTimeCommandOff->isChecked() && !ui->rbTimeCommandOn->isChecked())
            problem = tr("Please select an action.");
        break;
    case CTRL_TYPE_RF:
        if (ui->edtRFCommandData->text().isEmpty() && setting)
            problem = tr("Please add RF command data.");
        break;
    case CTRL_TYPE_SUNSYNK_DEYE:
        if (ui->edtSunSynkDeyeCommandData->text().isEmpty() && setting)
            problem = tr("Please add SunSynk/Deye command data.");
        break;
    default:
        ShowCritical(MessageBoxes::Title(), tr("An invalid type was received."));
        // The page is disabled unless the box let the window begin closing.
        if (!IsClosing())
            ui->swCommandInfo->setEnabled(false);
        return false;
    }
    if (!problem.isEmpty()) {
        ShowInformation(MessageBoxes::Title(), problem);
        return false;
    }
    return true;
}

QString AlterControlBandsWindow::SaveQuestion() const
{
    // Creating "Pump A" asks "Are you sure you want to create Pump A control?" with "Reason:" on
    // the next line.
    return tr("Are you sure you want to ") + (isUpdate ? tr("update") : tr("create")) + QLatin1Char(' ') +
           ui->edtControlTitle->text() + tr(" control?\r\nReason:");
}

// Turns each top-level Type row into one trigger and its entry rows into items of that type's
// list, reading the hidden columns; entries of an unknown type are skipped, but the trigger is
// still added.
QList<stCTRL_SCHEDULE_TRIGGER_ITEM> AlterControlBandsWindow::SchedulesFromTree() const
{
    QList<stCTRL_SCHEDULE_TRIGGER_ITEM> triggers;
    const QTreeWidget* tree = ui->twControlScheduleLayout;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* typeRow = tree->topLevelItem(i);
        if (typeRow->text(KindColumn) != GetScheduleType(SCHEDULE_ITEM_TYPE))
            continue;
        stCTRL_SCHEDULE_TRIGGER_ITEM trigger;
        trigger.ScheduleTypeID = typeRow->text(TypeIdColumn).toInt();
        // IDs are sent only with an update, and there rows added by hand send 0; a new band leaves
        // them at the struct's defaults.
        if (isUpdate)
            trigger.ControlScheduleID = typeRow->text(ScheduleIdColumn).toInt();
        for (int j = 0; j < typeRow->childCount(); ++j) {
            const QTreeWidgetItem* row = typeRow->child(j);
            const bool enabled = IsNonZero(row->text(EnabledColumn));
            const int itemID = isUpdate ? row->text(ItemIdColumn).toInt() : 0;
            switch (trigger.ScheduleTypeID) {
            case CTRL_SCHEDULE_ONCE_OFF:
                // The stored column, not the display, is sent, so a once-off entry goes in the
                // "yyyy-MM-dd hh:mm" form.
                trigger.OnceOffSchedules.append({row->text(StoredColumn), enabled, itemID});
                break;
            case CTRL_SCHEDULE_DAILY:
                trigger.DailySchedules.append({row->text(StoredColumn), enabled, itemID});
                break;
            case CTRL_SCHEDULE_WEEKLY:
                trigger.WeeklySchedules.append(
                    {row->text(DayColumn).toInt(), row->text(StoredColumn), enabled, itemID});
                break;
            default:
                break;
            }
        }
        triggers.append(trigger);
    }
    return triggers;
}

// Builds the fields that every control type shares from the selected* members and the kept IDs,
// not from the combos' text; SendSave adds the typed parts.
stCTRL_OBJECT AlterControlBandsWindow::BandFromForm() const
{
    stCTRL_OBJECT band;
    if (isUpdate)
        band.ControlBandID = controlBandID;
    band.TriggerTypeID = selectedTrigger;
    band.ControlBand = ShownText::Kept(ui->edtControlTitle);
    band.ControlTargetID = selectedTarget;
    band.GatewayID = gatewayID;
    // Peripheral and device IDs go only with their own targets, while the gateway ID goes with
    // every target.
    if (selectedTarget == CTRL_TARGET_PERIPHERAL)
        band.PeripheralID = peripheralID;
    if (selectedTarget == CTRL_TARGET_WSN_DEVICE)
        band.DeviceID = deviceID;
    if (selectedTrigger == CTRL_TRIGGER_NOTIFICATION) {
        for (int row = 0; row < linkedModel->rowCount(); ++row) {
            stCTRL_NOTIF_TRIGGER_ITEM trigger;
            // Each linked row's hidden column 0 gives the notification band ID.
            trigger.NotificationBandID = RowId(linkedModel, row);
            band.NotificationTriggers.append(trigger);
        }
    } else if (selectedTrigger == CTRL_TRIGGER_SCHEDULE) {
        band.ScheduleTriggers = SchedulesFromTree();
    }
    return band;
}

// Copies the common record into the record of the band's type, adds that type's command fields and
// sends it through that type's worker; returns 1 when a request went out and 0 for an unknown
// type.
int AlterControlBandsWindow::SendSave(const QString& reason)
{
    const stCTRL_OBJECT common = BandFromForm();
    // One generic lambda serves all five request classes, adding the user's e-mail and the reason
    // passed in.
    auto send = [&](auto& request, ManagementAPIWorker* worker) {
        request.SetUserEmail(userEmail);
        request.SetReason(reason);
        worker->Send(request);
    };
    switch (selectedType) {
    case CTRL_TYPE_IO: {
        stCTRL_IO_OBJECT band;
        // The shared fields come from common first, and the typed fields are set after them.
        band = common;
        band.ControlCommandID = controlCommandID;
        band.IOMask = ui->sbIOCommandMask->value();
        band.IOState = ui->rbIOCommandOn->isChecked();
        AlterIOControlBandObject request(this, isUpdate);
        request.SetIOControlObject(band);
        send(request, ioWorker);
        break;
    }
    case CTRL_TYPE_CONFIG: {
        stCTRL_CONF_OBJECT band;
        band = common;
        band.ControlCommandID = controlCommandID;
        band.CommandData = ShownText::Kept(ui->edtConfigCommandData);
        AlterConfigControlBandObject request(this, isUpdate);
        request.SetConfigControlObject(band);
        send(request, configWorker);
        break;
    }
    case CTRL_TYPE_TIME: {
        stCTRL_TIME_OBJECT band;
        band = common;
        band.ControlCommandID = controlCommandID;
        band.IOMask = ui->sbTimeCommandMask->value();
        band.IOState = ui->rbTimeCommandOn->isChecked();
        // Sent with seconds: 07:05 in the editor goes as "07:05:00", and the loaded form is read
        // with seconds too.
        band.Timestamp = ui->teTimeControlTime->time().toString(QStringLiteral("HH:mm:ss"));
        AlterTimeControlBandObject request(this, isUpdate);
        request.SetTimeControlObject(band);
        send(request, timeWorker);
        break;
    }
    case CTRL_TYPE_RF: {
        stCTRL_RF_OBJECT band;
        band = common;
        band.ControlCommandID = controlCommandID;
        band.CommandData = ShownText::Kept(ui->edtRFCommandData);
        AlterRFControlBandObject request(this, isUpdate);
        request.SetRFControlObject(band);
        send(request, rfWorker);
        break;
    }
    case CTRL_TYPE_SUNSYNK_DEYE: {
        stCTRL_SUNSYNCDEYE_OBJECT band;
        band = common;
        band.ControlCommandID = controlCommandID;
        band.CommandData = ShownText::Kept(ui->edtSunSynkDeyeCommandData);
        AlterSunSynkDeyeControlBandObject request(this, isUpdate);
        request.SetSunSynkControlObject(band);
        send(request, sunSynkDeyeWorker);
        break;
    }
    default:
        return 0;
    }
    return 1;
}

void AlterControlBandsWindow::on_btnControlCreate_clicked()
{
    Save();
}

void AlterControlBandsWindow::ProcessControlBandAltered(bool status, QString message)
{
    // All five save workers answer here, and SaveAnswered handles the result.
    SaveAnswered(status, message);
}

void AlterControlBandsWindow::on_btnControlBack_clicked()
{
    CloseSoon(100);
}
