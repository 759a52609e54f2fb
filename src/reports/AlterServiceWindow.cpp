/*
 * Runs the page that creates or edits a report: a tree of attachments, each holding bots with
 * their input parameters and data plots with device parameters, plus recipients, run schedules and
 * a run hour. Fixed workers fetch run schedules and bot categories at construction; other look-ups
 * take a new worker from a holder on each request, built by a factory that connects its answer to
 * the matching Show method. When editing, the stored report is asked for only once the run
 * schedules are shown; it fills the form and tree and then asks for users and devices. Each tree
 * item is typed by the text in its kind column and keeps server IDs in hidden columns. On save,
 * ReportFromForm reads the tree back into a report, and one request goes out per selected run
 * schedule.
 */
#include "reports/AlterServiceWindow.h"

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
#include "reports/AlterServiceObject.h"
#include "reports/AlterServiceWorker.h"
#include "reports/GetBotCategoriesWorker.h"
#include "reports/GetBotInputParametersObject.h"
#include "reports/GetBotInputParametersWorker.h"
#include "reports/GetBotsInCategoryObject.h"
#include "reports/GetBotsInCategoryWorker.h"
#include "reports/GetServiceDetailObject.h"
#include "reports/GetServiceDetailWorker.h"
#include "reports/GetServiceFrequencyTypesWorker.h"
#include "sites/GetParentsWorker.h"
#include "ui_AlterServiceWindow.h"
#include "users/GetUsersInOrganisationObject.h"
#include "users/GetUsersInOrganisationWorker.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

namespace {

// Delays in milliseconds: the first is handed to the EditorPage base at construction, the second
// to CloseSoon when Back is pressed.
constexpr int CloseAfterSaveMs = 500;
constexpr int CloseAfterBackMs = 100;
// The report kind every report of this editor has.
constexpr int ReportServiceType = 1;

// Each tree item shows only its name and kind. Its server IDs and bot parameter data sit as text
// in the hidden columns, and the save reads them back from there, so this order must match the
// header labels set in the constructor.
enum TreeColumn
{
    NameColumn = 0,
    KindColumn = 1,
    ParameterIdColumn = 2,
    BotIdColumn = 3,
    ParameterCodeColumn = 4,
    ParameterValueColumn = 5,
    ParameterUnitColumn = 6,
    ServiceGroupIdColumn = 7,
    ServiceIdColumn = 8,
    DataPlotIdColumn = 9,
    DataPlotsInServiceIdColumn = 10,
    BotsInServiceIdColumn = 11,
    // Follows the last column, so it equals 12; it sets the tree's column count and ends the loop
    // that hides the columns.
    ColumnCount
};

// Columns of a bot input-parameter list.
enum BotParameterColumn
{
    CodeColumn = 0,
    ParameterNameColumn = 1,
    DefaultValueColumn = 3,
    UnitIdColumn = 4
};

// Codes of the start-time and end-time bot parameters. Choosing either one makes the add-bot step
// add both, each with the time from its own date-time editor.
const QString StartTimeCode = QStringLiteral("ST");
const QString EndTimeCode = QStringLiteral("ET");
// Qt date-time pattern: four-digit year, month, day, then 24-hour hours, minutes and seconds. It
// gives the values of the start-time and end-time parameters.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Empty or non-numeric text reads as 0, as QString::toInt gives. Items added in this session have
// no server IDs, so theirs come back as 0.
int CellNumber(const QTreeWidgetItem* item, int column)
{
    return item->text(column).toInt();
}

QString Number(int value)
{
    return QString::number(value);
}

// The text an item of the kind carries in its kind column.
QString KindText(enSERVICE_GROUP_ITEM item)
{
    // The kind of a tree item is known only by this text. GetServiceGroupItem and the save compare
    // against it, so each kind needs a text of its own.
    switch (item) {
    case SERVICE_GROUP_ATTACHMENT:
        return QStringLiteral("Attachment");
    case SERVICE_GROUP_BOT:
        return QStringLiteral("Bot");
    case SERVICE_GROUP_DATA_PLOT:
        return QStringLiteral("Data Plot");
    case SERVICE_GROUP_BOT_PARAMETER:
        return QStringLiteral("Bot Parameter");
    case SERVICE_GROUP_DATA_PLOT_PARAMETER:
        return QStringLiteral("Data Plot Parameter");
    }
    // A value outside the enum gives empty text, which GetServiceGroupItem maps back to an
    // attachment.
    return QString();
}

} // namespace

// Each holder is given a factory lambda that builds a worker for the owner passed in. SitesWorker
// reads parentSites and the table factory reads tableParameterType when they build, so those
// members must be set before Next() is called. The gate is created with a count of 1, matching the
// run-schedule look-up that reports to it.
AlterServiceWindow::AlterServiceWindow(QWidget* parent, QString userEmail, bool isUpdate, int serviceGroupID,
                                       QString jwt)
    : EditorPage(parent, CloseAfterSaveMs), ui(new Ui::AlterServiceWindow), jwt(std::move(jwt)),
      frequencyTypesWorker(new GetServiceFrequencyTypesWorker(this)),
      botCategoriesWorker(new GetBotCategoriesWorker(this)),
      alterWorker(new AlterServiceWorker(this, isUpdate)), detailWorker(new GetServiceDetailWorker(this)),
      sites(this, [this](QObject* owner) { return SitesWorker(owner); }),
      users(this, [this](QObject* owner) { return UsersWorker(owner); }),
      devices(this, [this](QObject* owner) { return DevicesWorker(owner); }),
      deviceParameters(this, [this](QObject* owner) { return DeviceParametersWorker(owner); }),
      bots(this, [this](QObject* owner) { return BotsWorker(owner); }),
      tableParameters(this,
                      [this](QObject* owner) { return BotParametersWorker(owner, tableParameterType); }),
      timeParameters(this,
                     [this](QObject* owner) { return BotParametersWorker(owner, SERV_BOT_PARAM_TIME); }),
      lookups(new LookupGate(this, 1)), userEmail(std::move(userEmail)), isUpdate(isUpdate),
      serviceGroupID(serviceGroupID)
{
    ui->setupUi(this);

    connect(frequencyTypesWorker, &GetServiceFrequencyTypesWorker::AllServiceFrequencyTypesReady, this,
            &AlterServiceWindow::ShowFrequencyTypes);
    connect(botCategoriesWorker, &GetBotCategoriesWorker::AllBotCategoriesReady, this,
            &AlterServiceWindow::ShowBotCategories);
    connect(alterWorker, &AlterServiceWorker::ServiceAltered, this,
            &AlterServiceWindow::ProcessServiceAltered);
    connect(detailWorker, &GetServiceDetailWorker::ServcieDetailsReady, this,
            &AlterServiceWindow::ShowServiceDetails);
    // Workers built once here are watched now. Workers built later by the factories are watched
    // through Watched, and the save worker is registered apart from the look-ups.
    WatchWorkers({frequencyTypesWorker, botCategoriesWorker, detailWorker});
    WatchSaveWorkers({alterWorker});
    SetSaveButton(ui->btnServicesCreateServiceGroup);
    // A run-schedule look-up that fails in transport never lets the details be asked for.
    connect(frequencyTypesWorker, &ManagementAPIWorker::WorkerError, lookups, &LookupGate::Fail);
    // Ready leads to CheckEditInformationReady. The stored report is requested only after the
    // schedule table is filled, because ShowServiceDetails selects the stored schedule among its
    // rows.
    connect(lookups, &LookupGate::Ready, this, &AlterServiceWindow::CheckEditInformationReady);

    ui->edtServicesServiceGroupName->clear();
    ui->tvServiceGroupConfig->clear();
    ui->swServicesBotInputParams->setCurrentIndex(0);
    ui->chkServicesUseDefaultBotParams->setChecked(true);
    ui->gbServicesAddService->setEnabled(true);
    // Bots and data plots can be added only under a selected tree item; SetupGUIConditions enables
    // these groups when an item is clicked.
    ui->gbServicesAddBots->setEnabled(false);
    ui->gbServicesAddDataPlots->setEnabled(false);
    ui->btnServicesRemoveServiceGroupItem->setEnabled(false);
    ui->btnServicesEditServiceGroupItem->setEnabled(false);
    ui->cbServicesBotsTimeParameters->setEnabled(false);
    // Default parameters start read-only. Unchecking the default box lets them be edited by double
    // click.
    ui->tbServicesBotInputParameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->cbServicesOrganisation->setInsertPolicy(QComboBox::NoInsert);

    QTreeWidget* tree = ui->tvServiceGroupConfig;
    tree->setColumnCount(ColumnCount);
    tree->setHeaderLabels({tr("Report Configuration:"), tr("Description:"), tr("ParameterID"), tr("BotID"),
                           tr("ParameterCode"), tr("ParameterValue"), tr("ParameterUOM"),
                           tr("ServiceGroupID"), tr("ServiceID"), tr("DataPlotID"),
                           tr("DataPlotsInServiceID"), tr("BotsInServiceID")});
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Hides columns 2 through 11, leaving only name and kind in view.
    for (int column = ParameterIdColumn; column < ColumnCount; ++column)
        tree->hideColumn(column);

    // Both look-ups go out together, but only the run-schedule one feeds the gate.
    frequencyTypesWorker->SendRequest();
    botCategoriesWorker->SendRequest();

    // Editing keeps the stored organisation: its list is not fetched, the disabled combobox only
    // shows the name, and one schedule may be picked. Creating fetches organisations and allows
    // several schedules, each of which becomes a report of its own at save.
    if (isUpdate) {
        ui->btnServicesCreateServiceGroup->setText(tr("Update"));
        ui->cbServicesOrganisation->setEnabled(false);
        ui->chkServicesAddParentLevelReport->setEnabled(false);
        ui->tbServicesRunSchedules->setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        ui->btnServicesCreateServiceGroup->setText(tr("Create"));
        ui->cbServicesOrganisation->setEnabled(true);
        ui->chkServicesAddParentLevelReport->setEnabled(true);
        ui->chkServicesAddParentLevelReport->setChecked(false);
        ui->tbServicesRunSchedules->setSelectionMode(QAbstractItemView::MultiSelection);
        GetOrganisations(false);
    }
}

AlterServiceWindow::~AlterServiceWindow()
{
    delete ui;
}

// Registers the worker with WatchWorkers and returns the same pointer, so a factory can build,
// connect and return a worker in one expression.
template <class Worker> Worker* AlterServiceWindow::Watched(Worker* worker)
{
    WatchWorkers({worker});
    return worker;
}

// parentSites decides which list is fetched. Both answers go to ShowOrganisations, so the combobox
// holds either parent sites or organisations.
ManagementAPIWorker* AlterServiceWindow::SitesWorker(QObject* owner)
{
    if (parentSites) {
        auto* worker = new GetParentsWorker(owner, jwt);
        connect(worker, &GetParentsWorker::AllParentsReady, this, &AlterServiceWindow::ShowOrganisations);
        return Watched(worker);
    }
    auto* worker = new GetOrganisationsWorker(owner, jwt);
    connect(worker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterServiceWindow::ShowOrganisations);
    return Watched(worker);
}

// Like the other factories, it connects the answer signal before returning the worker, and callers
// send only after Next() returns.
GetUsersInOrganisationWorker* AlterServiceWindow::UsersWorker(QObject* owner)
{
    auto* worker = new GetUsersInOrganisationWorker(owner, jwt);
    connect(worker, &GetUsersInOrganisationWorker::AllUsersInOrgReady, this, &AlterServiceWindow::ShowUsers);
    return Watched(worker);
}

GetDevicesInOrganisationWorker* AlterServiceWindow::DevicesWorker(QObject* owner)
{
    auto* worker = new GetDevicesInOrganisationWorker(owner);
    connect(worker, &GetDevicesInOrganisationWorker::AllDevicesInOrgReady, this,
            &AlterServiceWindow::ShowDevices);
    return Watched(worker);
}

GetDeviceParametersWorker* AlterServiceWindow::DeviceParametersWorker(QObject* owner)
{
    auto* worker = new GetDeviceParametersWorker(owner);
    connect(worker, &GetDeviceParametersWorker::AllDeviceParametersReady, this,
            &AlterServiceWindow::ShowDeviceParameters);
    return Watched(worker);
}

GetBotsInCategoryWorker* AlterServiceWindow::BotsWorker(QObject* owner)
{
    auto* worker = new GetBotsInCategoryWorker(owner);
    connect(worker, &GetBotsInCategoryWorker::AllBotsInCategoryReady, this,
            &AlterServiceWindow::ShowBotsInCategory);
    return Watched(worker);
}

// Set to its kind for good: each answer is labelled by what it answers.
GetBotInputParametersWorker* AlterServiceWindow::BotParametersWorker(QObject* owner,
                                                                     enSERV_BOT_PARAM_TYPES type)
{
    auto* worker = new GetBotInputParametersWorker(owner);
    // The type is fixed before any send, so ShowBotInputParameters can tell from the answer which
    // list it has.
    worker->SetParameterType(type);
    connect(worker, &GetBotInputParametersWorker::AllBotsInputParametersReady, this,
            &AlterServiceWindow::ShowBotInputParameters);
    return Watched(worker);
}

QString AlterServiceWindow::GetServiceGroupType(enSERVICE_GROUP_ITEM item)
{
    return KindText(item);
}

// The reverse of KindText, tried over four kinds. Any text that matches none of them, the empty
// text included, is taken as an attachment. For example, "Data Plot" gives
// SERVICE_GROUP_DATA_PLOT.
enSERVICE_GROUP_ITEM AlterServiceWindow::GetServiceGroupItem(QString str)
{
    for (enSERVICE_GROUP_ITEM kind : {SERVICE_GROUP_BOT, SERVICE_GROUP_DATA_PLOT, SERVICE_GROUP_BOT_PARAMETER,
                                      SERVICE_GROUP_DATA_PLOT_PARAMETER}) {
        if (str == GetServiceGroupType(kind))
            return kind;
    }
    return SERVICE_GROUP_ATTACHMENT;
}

// Look-ups

void AlterServiceWindow::GetOrganisations(bool parentOrganisations)
{
    // The flag is set before Next() because SitesWorker reads it when the holder builds the
    // worker.
    parentSites = parentOrganisations;
    sites.Next()->SendRequest();
}

void AlterServiceWindow::on_chkServicesAddParentLevelReport_clicked(bool checked)
{
    // Ticking the box refetches the list as parent sites, unticking it as organisations. The box
    // is enabled only when creating.
    GetOrganisations(checked);
}

void AlterServiceWindow::on_cbServicesOrganisation_activated(int index)
{
    // Column 0 of the organisation list holds the organisation ID. An index outside the model is
    // ignored.
    const QAbstractItemModel* model = ui->cbServicesOrganisation->model();
    if (index < 0 || index >= model->rowCount())
        return;
    RequestSiteLists(model->index(index, 0).data().toInt());
}

// Users and devices both depend on the organisation, so they are asked for together. This runs
// when an organisation is picked and after a stored report loads.
void AlterServiceWindow::RequestSiteLists(int organisationID)
{
    GetUsersInOrganisationObject usersRequest;
    usersRequest.SetOrganisationID(organisationID);
    users.Next()->Send(usersRequest);

    GetDevicesInOrganisationObject devicesRequest;
    devicesRequest.SetOrganisationID(organisationID);
    devices.Next()->Send(devicesRequest);
}

void AlterServiceWindow::ShowOrganisations(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    TableFill::IntoComboBox(ui->cbServicesOrganisation, data);
}

void AlterServiceWindow::ShowFrequencyTypes(bool status, ResultTable data)
{
    // A failed answer closes the gate just as a transport failure does, so the stored report is
    // not requested.
    if (!status) {
        lookups->Fail();
        ShowCritical(MessageBoxes::Title(), GetTableText(data));
        return;
    }
    QTableView* table = ui->tbServicesRunSchedules;
    TableFill::IntoView(table, data);
    // Column 0 holds the frequency type ID. It is hidden from view but read by the save and by
    // ShowServiceDetails.
    table->hideColumn(0);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->hide();
    // Marks the one look-up, at index 0, as done, which can make the gate emit Ready.
    lookups->Succeeded(0);
}

void AlterServiceWindow::ShowUsers(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    QTableView* table = ui->tbServicesRecepients;
    TableFill::IntoView(table, data);
    table->hideColumn(0);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // When editing, the users list arrives after ShowServiceDetails has stored the recipients, so
    // they are selected here.
    if (isUpdate)
        SelectStoredRecipients();
}

// Matches rows by the user ID text in column 0. Select adds to the current selection rather than
// replacing it, and an empty storedRecipients selects nothing.
void AlterServiceWindow::SelectStoredRecipients()
{
    QTableView* table = ui->tbServicesRecepients;
    const QAbstractItemModel* model = table->model();
    QItemSelectionModel* selection = table->selectionModel();
    if (!model || !selection)
        return;
    QSet<QString> ids;
    for (const stSERV_USER_ITEM& user : qAsConst(storedRecipients))
        ids.insert(user.UserID);
    for (int row = 0; row < model->rowCount(); ++row) {
        if (ids.contains(model->index(row, 0).data().toString()))
            selection->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void AlterServiceWindow::ShowDevices(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    TableFill::IntoComboBox(ui->cbServicesDevice, data);
}

void AlterServiceWindow::ShowDeviceParameters(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    TableFill::IntoComboBox(ui->cbServicesDeviceParameters, data);
}

void AlterServiceWindow::ShowBotCategories(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    TableFill::IntoComboBox(ui->cbServicesBotsCategory, data);
}

void AlterServiceWindow::ShowBotsInCategory(bool status, ResultTable data)
{
    if (LookupFailed(status, data))
        return;
    TableFill::IntoComboBox(ui->cbServicesBotsType, data);
}

void AlterServiceWindow::on_cbServicesBotsCategory_activated(int index)
{
    // Column 0 is the category ID; empty text means no category is chosen.
    const QString categoryID = CurrentCell(ui->cbServicesBotsCategory, 0);
    if (index < 0 || categoryID.isEmpty())
        return;
    GetBotsInCategoryObject request;
    request.SetCategoryID(categoryID.toInt());
    bots.Next()->Send(request);
}

void AlterServiceWindow::on_cbServicesBotsType_activated(int index)
{
    const QString botID = CurrentCell(ui->cbServicesBotsType, 0);
    if (index < 0 || botID.isEmpty())
        return;
    // Every later parameter request in this handler and the checkbox handler is for this bot.
    selectedBot = botID.toInt();
    // setChecked does not emit clicked, so the checkbox handler does not run; the default
    // parameters are requested directly below instead.
    ui->swServicesBotInputParams->setCurrentIndex(0);
    ui->chkServicesUseDefaultBotParams->setChecked(true);
    // The time parameters of the bot chosen before must not arrive for this one.
    ForgetTimeParameters();
    GetBotInputParameters(true);
}

void AlterServiceWindow::on_chkServicesUseDefaultBotParams_clicked(bool checked)
{
    // Checked means defaults only. Unchecked enables the time list and makes the parameter table
    // editable.
    ui->cbServicesBotsTimeParameters->setEnabled(!checked);
    ui->tbServicesBotInputParameters->setEditTriggers(checked ? QAbstractItemView::NoEditTriggers
                                                              : QAbstractItemView::DoubleClicked);
    if (checked)
        ForgetTimeParameters();
    GetBotInputParameters(checked);
}

void AlterServiceWindow::GetBotInputParameters(bool getDefault)
{
    // Defaults need one request for the table. Custom input needs the time list for the combobox
    // and the other parameters for the table.
    if (getDefault) {
        RequestBotParameters(SERV_BOT_PARAM_DEFAULT);
        return;
    }
    RequestBotParameters(SERV_BOT_PARAM_TIME);
    RequestBotParameters(SERV_BOT_PARAM_OTHER);
}

void AlterServiceWindow::RequestBotParameters(enSERV_BOT_PARAM_TYPES type)
{
    GetBotInputParametersWorker* worker = nullptr;
    // Time requests use a holder of their own, so a time request and an "other" request can be
    // open at once. The table holder serves both default and other, and its type is set before
    // Next() because the factory reads it while building.
    if (type == SERV_BOT_PARAM_TIME) {
        worker = timeParameters.Next();
    } else {
        tableParameterType = type;
        worker = tableParameters.Next();
    }
    GetBotInputParametersObject request;
    request.SetBotID(selectedBot);
    worker->Send(request);
}

void AlterServiceWindow::ForgetTimeParameters()
{
    // A fresh worker that sends nothing: the time parameters asked for before no longer arrive.
    timeParameters.Next();
}

void AlterServiceWindow::ShowBotInputParameters(bool status, ResultTable data, enSERV_BOT_PARAM_TYPES type)
{
    if (LookupFailed(status, data))
        return;
    // type is the kind fixed on the worker when it was built, so each list goes to its own widget.
    if (type == SERV_BOT_PARAM_TIME) {
        TableFill::IntoComboBox(ui->cbServicesBotsTimeParameters, data);
        return;
    }
    // Any other parameter type is dropped.
    if (type != SERV_BOT_PARAM_DEFAULT && type != SERV_BOT_PARAM_OTHER)
        return;
    ui->lblInputParams->setText(type == SERV_BOT_PARAM_DEFAULT ? tr("Default Input Parameters:")
                                                               : tr("Edit the Input Parameters:"));
    QTableView* table = ui->tbServicesBotInputParameters;
    table->clearSelection();
    TableFill::IntoView(table, data);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Hides the code, column 2 and the unit ID. The add-bot step still reads the hidden cells from
    // the model.
    table->hideColumn(CodeColumn);
    table->hideColumn(2);
    table->hideColumn(UnitIdColumn);
}

void AlterServiceWindow::on_cbServicesBotsTimeParameters_activated(int)
{
    const QString code = CurrentCell(ui->cbServicesBotsTimeParameters, CodeColumn);
    // Either time code switches the stacked widget to page 1. Other codes leave the page as it is.
    if (code == StartTimeCode || code == EndTimeCode)
        ui->swServicesBotInputParams->setCurrentIndex(1);
}

void AlterServiceWindow::on_cbServicesDevice_activated(int index)
{
    const QString deviceID = CurrentCell(ui->cbServicesDevice, 0);
    if (index < 0 || deviceID.isEmpty())
        return;
    GetDeviceParametersObject request;
    // The device ID from column 0 is sent as text.
    request.SetDeviceID(deviceID);
    deviceParameters.Next()->Send(request);
}

// Gives empty text when there is no current row, such as the -1 index set after a bot is added, or
// when the model is missing or too short. Callers treat empty text as nothing chosen.
QString AlterServiceWindow::CurrentCell(const QComboBox* comboBox, int column)
{
    const int row = comboBox->currentIndex();
    const QAbstractItemModel* model = comboBox->model();
    if (row < 0 || !model || row >= model->rowCount())
        return QString();
    return model->index(row, column).data().toString();
}

// Loading

void AlterServiceWindow::CheckEditInformationReady()
{
    // Runs on each Ready, and sends only when editing and the gate reports ready.
    if (!isUpdate || !lookups->IsReady())
        return;
    GetServiceDetailObject request;
    request.SetServiceGroupID(serviceGroupID);
    detailWorker->Send(request);
}

void AlterServiceWindow::ShowServiceDetails(bool status, stSERV_OBJECT service, QString msg)
{
    if (!status) {
        ShowCritical(MessageBoxes::Title(), msg);
        return;
    }
    // The organisation combobox is disabled in edit mode and only shows the name. The ID is kept
    // in organisationID for the save.
    ShownText::Show(ui->cbServicesOrganisation, service.Organisation);
    ShownText::Show(ui->edtServicesServiceGroupName, service.GroupName);
    ui->sbServicesRunTime->setValue(service.HourOfDayToRun);
    organisationID = service.OrganisationID;

    const QAbstractItemModel* schedules = ui->tbServicesRunSchedules->model();
    for (int row = 0; schedules && row < schedules->rowCount(); ++row) {
        // The schedule IDs are compared as numbers. ClearAndSelect leaves only the matching row
        // selected; with no match, nothing changes and CheckInput later refuses the save.
        if (schedules->index(row, 0).data().toString().toInt() == service.FrequencyTypeID) {
            ui->tbServicesRunSchedules->selectionModel()->select(
                schedules->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            break;
        }
    }

    LoadTree(service.Services);
    // This must be set before RequestSiteLists, because ShowUsers reads it when the users list
    // arrives.
    storedRecipients = service.UsersInServiceGroup;
    RequestSiteLists(service.OrganisationID);
}

QTreeWidgetItem* AlterServiceWindow::MakeItem(enSERVICE_GROUP_ITEM kind, const QString& name)
{
    // The kind text written here is the only marker of what the item is. The caller owns the item
    // until it is added to the tree.
    auto* item = new QTreeWidgetItem;
    item->setText(NameColumn, name);
    item->setText(KindColumn, GetServiceGroupType(kind));
    return item;
}

// The code, value and unit ID go into hidden columns. The save sends those three and not the name.
QTreeWidgetItem* AlterServiceWindow::MakeBotParameter(const QString& name, const QString& code,
                                                      const QString& value, const QString& unitID)
{
    QTreeWidgetItem* item = MakeItem(SERVICE_GROUP_BOT_PARAMETER, name);
    item->setText(ParameterCodeColumn, code);
    item->setText(ParameterValueColumn, value);
    item->setText(ParameterUnitColumn, unitID);
    return item;
}

// Attachments become top-level items, with bots and then data plots under each, and parameters
// under those. Server IDs go into hidden columns, so an update sends them back.
void AlterServiceWindow::LoadTree(const QList<stSERV_SERVICE_ITEM>& services)
{
    for (const stSERV_SERVICE_ITEM& service : services) {
        QTreeWidgetItem* attachment = MakeItem(SERVICE_GROUP_ATTACHMENT, service.ServiceName);
        attachment->setText(ServiceIdColumn, Number(service.ServiceID));
        ui->tvServiceGroupConfig->addTopLevelItem(attachment);
        for (const stSERV_BOT_ITEM& bot : service.Bots) {
            QTreeWidgetItem* botItem = MakeItem(SERVICE_GROUP_BOT, bot.BotName);
            botItem->setText(BotIdColumn, Number(bot.BotID));
            botItem->setText(BotsInServiceIdColumn, Number(bot.BotsInServiceID));
            for (const stSERV_BOT_PARAM_ITEM& parameter : bot.BotInputParameters)
                botItem->addChild(MakeBotParameter(parameter.Parameter, parameter.ParameterCode,
                                                   parameter.Value, Number(parameter.UnitOfMeasurementID)));
            attachment->addChild(botItem);
        }
        for (const stSERV_DATA_PLOT_ITEM& plot : service.DataPlots) {
            QTreeWidgetItem* plotItem = MakeItem(SERVICE_GROUP_DATA_PLOT, plot.DataPlotName);
            plotItem->setText(DataPlotIdColumn, Number(plot.DataPlotID));
            plotItem->setText(DataPlotsInServiceIdColumn, Number(plot.DataPlotsInServiceID));
            for (const stSERV_DATA_PLOT_PARAM_ITEM& parameter : plot.DataPlotParameters) {
                QTreeWidgetItem* parameterItem = MakeItem(SERVICE_GROUP_DATA_PLOT_PARAMETER, parameter.Name);
                parameterItem->setText(ParameterIdColumn, Number(parameter.ParameterID));
                plotItem->addChild(parameterItem);
            }
            attachment->addChild(plotItem);
        }
    }
}

// The configuration tree

void AlterServiceWindow::on_tvServiceGroupConfig_itemClicked(QTreeWidgetItem* item, int column)
{
    // Only clicks on the name column select an item; others keep the previous selection.
    if (column != NameColumn || !item)
        return;
    currentKind = GetServiceGroupItem(item->text(KindColumn));
    selectedItem = item;
    SetupGUIConditions(currentKind);
}

void AlterServiceWindow::SetupGUIConditions(enSERVICE_GROUP_ITEM type)
{
    // An attachment accepts bots and data plots. A data plot accepts only parameters and renaming.
    // Bots and parameters accept no children, and bot parameters cannot be removed on their own.
    switch (type) {
    case SERVICE_GROUP_ATTACHMENT:
        ui->gbServicesAddBots->setEnabled(true);
        ui->gbServicesAddDataPlots->setEnabled(true);
        ui->edtServicesDataPlotName->setEnabled(true);
        ui->btnServicesAddDataPlotToService->setEnabled(true);
        ui->btnServicesRemoveServiceGroupItem->setEnabled(true);
        ui->btnServicesAddParameterToDataPlot->setEnabled(false);
        ui->cbServicesDevice->setEnabled(false);
        ui->cbServicesDeviceParameters->setEnabled(false);
        ui->chkServicesUseDefaultBotParams->setChecked(true);
        ui->swServicesBotInputParams->setCurrentIndex(0);
        break;
    case SERVICE_GROUP_BOT:
        ui->btnServicesRemoveServiceGroupItem->setEnabled(true);
        ui->gbServicesAddBots->setEnabled(false);
        ui->gbServicesAddDataPlots->setEnabled(false);
        break;
    case SERVICE_GROUP_DATA_PLOT:
        ui->gbServicesAddDataPlots->setEnabled(true);
        ui->btnServicesRemoveServiceGroupItem->setEnabled(true);
        ui->btnServicesEditServiceGroupItem->setEnabled(true);
        ui->cbServicesDevice->setEnabled(true);
        ui->cbServicesDeviceParameters->setEnabled(true);
        ui->btnServicesAddParameterToDataPlot->setEnabled(true);
        ui->gbServicesAddBots->setEnabled(false);
        ui->edtServicesDataPlotName->setEnabled(false);
        ui->btnServicesAddDataPlotToService->setEnabled(false);
        break;
    case SERVICE_GROUP_BOT_PARAMETER:
        ui->gbServicesAddBots->setEnabled(false);
        ui->gbServicesAddDataPlots->setEnabled(false);
        ui->btnServicesRemoveServiceGroupItem->setEnabled(false);
        break;
    case SERVICE_GROUP_DATA_PLOT_PARAMETER:
        ui->btnServicesRemoveServiceGroupItem->setEnabled(true);
        ui->gbServicesAddBots->setEnabled(false);
        ui->gbServicesAddDataPlots->setEnabled(false);
        break;
    }
}

void AlterServiceWindow::on_btnServicesAddServiceToGroup_clicked()
{
    const QString name = ui->edtServicesServiceName->text();
    if (name.isEmpty()) {
        ShowCritical(MessageBoxes::Title(), tr("Please fill in all fields."));
        return;
    }
    currentKind = SERVICE_GROUP_ATTACHMENT;
    // A new attachment has no ServiceID cell, so an update save reads it as 0.
    ui->tvServiceGroupConfig->addTopLevelItem(MakeItem(SERVICE_GROUP_ATTACHMENT, name));
    ui->edtServicesServiceName->clear();
}

void AlterServiceWindow::on_btnServicesAddBotsToService_clicked()
{
    // Nothing selected (the item was removed): there is nothing to add to.
    if (!selectedItem)
        return;
    // Both combos are reset to -1 after each add, so every bot needs a fresh category and type.
    if (ui->cbServicesBotsCategory->currentIndex() < 0 || ui->cbServicesBotsType->currentIndex() < 0) {
        ShowCritical(MessageBoxes::Title(), tr("Please select a bot category and type."));
        return;
    }

    // The unique_ptr owns the item until every check passes. Each refusing return deletes it, so
    // no half-built bot reaches the tree.
    std::unique_ptr<QTreeWidgetItem> bot(MakeItem(SERVICE_GROUP_BOT, ui->cbServicesBotsType->currentText()));
    bot->setText(BotIdColumn, CurrentCell(ui->cbServicesBotsType, 0));
    // Copies every row of the parameter table as it is shown, defaults or edited other parameters.
    // Name comes from column 1, code from 0, value from 3 and unit from 4.
    const QAbstractItemModel* parameters = ui->tbServicesBotInputParameters->model();
    for (int row = 0; parameters && row < parameters->rowCount(); ++row) {
        auto cell = [&](int column) { return parameters->index(row, column).data().toString(); };
        bot->addChild(MakeBotParameter(cell(ParameterNameColumn), cell(CodeColumn), cell(DefaultValueColumn),
                                       cell(UnitIdColumn)));
    }

    if (!ui->chkServicesUseDefaultBotParams->isChecked()) {
        const QAbstractItemModel* times = ui->cbServicesBotsTimeParameters->model();
        const int timeRow = ui->cbServicesBotsTimeParameters->currentIndex();
        // With an empty time list the bot is added without a time parameter and no error. With
        // rows listed but none chosen, the add is refused.
        const bool listed = times && times->rowCount() > 0;
        if (timeRow < 0 || !times || timeRow >= times->rowCount()) {
            if (listed) {
                ShowCritical(MessageBoxes::Title(), tr("Please select a time input parameter."));
                return;
            }
        } else {
            auto timeCell = [&](int row, int column) { return times->index(row, column).data().toString(); };
            const QString code = timeCell(timeRow, CodeColumn);
            // Choosing either ST or ET adds both. A start equal to or after the end is refused.
            // Otherwise the first ST row gets the start text and the first ET row the end text; if
            // the list has no ET row, only ST is added.
            if (code == StartTimeCode || code == EndTimeCode) {
                const QDateTime start = ui->dedtServicesStartTime->dateTime();
                const QDateTime end = ui->dedtServicesEndTime->dateTime();
                if (!(start < end)) {
                    ShowCritical(MessageBoxes::Title(),
                                 tr("Start time cannot be greater than or equal to end time."));
                    return;
                }
                for (const auto& [wanted, when] :
                     {std::make_pair(StartTimeCode, start), std::make_pair(EndTimeCode, end)}) {
                    for (int row = 0; row < times->rowCount(); ++row) {
                        if (timeCell(row, CodeColumn) != wanted)
                            continue;
                        bot->addChild(MakeBotParameter(timeCell(row, ParameterNameColumn), wanted,
                                                       when.toString(TimeFormat),
                                                       timeCell(row, UnitIdColumn)));
                        break;
                    }
                }
            } else {
                // Any other time code is added once, with its listed default value.
                bot->addChild(MakeBotParameter(timeCell(timeRow, ParameterNameColumn), code,
                                               timeCell(timeRow, DefaultValueColumn),
                                               timeCell(timeRow, UnitIdColumn)));
            }
        }
    }

    // The checks passed: only now does the bot go into the tree.
    selectedItem->addChild(bot.release());
    selectedItem->setExpanded(true);
    currentKind = SERVICE_GROUP_BOT_PARAMETER;

    ui->tbServicesBotInputParameters->clearSelection();
    ui->swServicesBotInputParams->setCurrentIndex(0);
    // Clearing both combos makes CurrentCell return empty until the next choice.
    ui->cbServicesBotsCategory->setCurrentIndex(-1);
    ui->cbServicesBotsType->setCurrentIndex(-1);
}

void AlterServiceWindow::on_btnServicesAddDataPlotToService_clicked()
{
    if (!selectedItem)
        return;
    const QString name = ShownText::Kept(ui->edtServicesDataPlotName);
    if (name.isEmpty()) {
        ShowCritical(MessageBoxes::Title(), tr("Please add a dataplot name."));
        return;
    }
    currentKind = SERVICE_GROUP_DATA_PLOT;
    // renaming is set by the edit button. The Add button then renames the selected plot instead of
    // adding a child to it.
    if (renaming) {
        selectedItem->setText(NameColumn, name);
        ui->btnServicesAddDataPlotToService->setText(tr("Add"));
        renaming = false;
        // Restores the data-plot controls that the edit button disabled.
        SetupGUIConditions(SERVICE_GROUP_DATA_PLOT);
    } else {
        selectedItem->addChild(MakeItem(SERVICE_GROUP_DATA_PLOT, name));
    }
    ui->edtServicesDataPlotName->clear();
    selectedItem->setExpanded(true);
}

void AlterServiceWindow::on_btnServicesEditServiceGroupItem_clicked()
{
    if (!selectedItem)
        return;
    // Loads the current name for editing. Adding parameters and picking devices stay off until the
    // rename ends.
    ShownText::Show(ui->edtServicesDataPlotName, selectedItem->text(NameColumn));
    ui->btnServicesAddDataPlotToService->setText(tr("Update"));
    ui->edtServicesDataPlotName->setEnabled(true);
    ui->btnServicesAddDataPlotToService->setEnabled(true);
    ui->btnServicesAddParameterToDataPlot->setEnabled(false);
    ui->cbServicesDevice->setEnabled(false);
    ui->cbServicesDeviceParameters->setEnabled(false);
    renaming = true;
}

void AlterServiceWindow::on_btnServicesAddParameterToDataPlot_clicked()
{
    if (!selectedItem)
        return;
    if (ui->cbServicesDevice->currentIndex() < 0 || ui->cbServicesDeviceParameters->currentIndex() < 0) {
        ShowCritical(MessageBoxes::Title(), tr("Please select a device and parameters."));
        return;
    }
    currentKind = SERVICE_GROUP_DATA_PLOT_PARAMETER;
    // The shown name is "device - parameter"; only the ID in the hidden column is sent at save.
    QTreeWidgetItem* parameter = MakeItem(SERVICE_GROUP_DATA_PLOT_PARAMETER,
                                          ui->cbServicesDevice->currentText() + QStringLiteral(" - ") +
                                              ui->cbServicesDeviceParameters->currentText());
    parameter->setText(ParameterIdColumn, CurrentCell(ui->cbServicesDeviceParameters, 0));
    selectedItem->addChild(parameter);
    selectedItem->setExpanded(true);
}

void AlterServiceWindow::on_btnServicesRemoveServiceGroupItem_clicked()
{
    QTreeWidgetItem* item = selectedItem;
    // Nothing may point into the removed subtree afterwards; adds wait for a new selection.
    selectedItem = nullptr;
    // Ending a pending rename restores the button text. With selectedItem cleared, the Add handler
    // returns at once.
    if (renaming) {
        renaming = false;
        ui->btnServicesAddDataPlotToService->setText(tr("Add"));
    }
    // Deleting an item takes it, with everything under it, out of the tree.
    delete item;
    ui->btnServicesRemoveServiceGroupItem->setEnabled(false);
}

void AlterServiceWindow::on_btnServicesBack_clicked()
{
    // Leaves without saving, after the shorter delay.
    CloseSoon(CloseAfterBackMs);
}

// Saving

void AlterServiceWindow::on_btnServicesCreateServiceGroup_clicked()
{
    Save();
}

bool AlterServiceWindow::CheckInput()
{
    auto refuse = [this](const QString& text) {
        ShowCritical(MessageBoxes::Title(), text);
        return false;
    };
    // Checks run in order and the first failure is shown. The lambda returns false, so each
    // refusal is one statement.
    if (ui->cbServicesOrganisation->currentText().isEmpty() ||
        ui->edtServicesServiceGroupName->text().isEmpty())
        return refuse(tr("Please fill in all fields."));
    const QItemSelectionModel* recipients = ui->tbServicesRecepients->selectionModel();
    if (!recipients || recipients->selectedRows(0).isEmpty())
        return refuse(tr("Please select users."));
    const QTreeWidget* tree = ui->tvServiceGroupConfig;
    if (tree->topLevelItemCount() == 0)
        return refuse(tr("Please add one or more attachments."));
    const QString attachmentKind = GetServiceGroupType(SERVICE_GROUP_ATTACHMENT);
    const QString plotKind = GetServiceGroupType(SERVICE_GROUP_DATA_PLOT);
    // The iterator walks every item at every depth; const_cast is needed because its constructor
    // takes a non-const tree. Only leaves are checked: an attachment or data plot with no children
    // is refused, while an empty bot passes. For example, an attachment whose only child is an
    // empty plot fails on the plot.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        if (item->childCount() > 0)
            continue;
        if (item->text(KindColumn) == attachmentKind)
            return refuse(tr("Ensure all attachments has data plots and or bots present."));
        if (item->text(KindColumn) == plotKind)
            return refuse(tr("Ensure all data plots has parameters present."));
    }
    // Without a run schedule nothing would be sent and nothing said.
    const QItemSelectionModel* schedules = ui->tbServicesRunSchedules->selectionModel();
    if (!schedules || schedules->selectedRows(0).isEmpty())
        return refuse(tr("Please select a run schedule."));
    return true;
}

QString AlterServiceWindow::SaveQuestion() const
{
    // The question ends with a prompt for the reason that goes with the save.
    return tr("Are you sure you want to ") + (isUpdate ? tr("update") : tr("create")) + tr(" the ") +
           ui->edtServicesServiceGroupName->text() + tr(" report?\r\nReason:");
}

stSERV_OBJECT AlterServiceWindow::ReportFromForm() const
{
    stSERV_OBJECT report;
    // Only edits carry server IDs; a new report has none.
    if (isUpdate)
        report.ServiceGroupID = serviceGroupID;
    report.GroupName = ShownText::Kept(ui->edtServicesServiceGroupName);
    report.HourOfDayToRun = ui->sbServicesRunTime->value();
    // In edit mode the combobox holds only the shown name, so the stored ID is used.
    report.OrganisationID = isUpdate ? organisationID : CurrentCell(ui->cbServicesOrganisation, 0).toInt();
    report.ServiceTypeID = ReportServiceType;

    const QAbstractItemModel* users = ui->tbServicesRecepients->model();
    // Each selected recipient row adds its column-0 user ID.
    for (const QModelIndex& row : ui->tbServicesRecepients->selectionModel()->selectedRows(0)) {
        stSERV_USER_ITEM user;
        user.UserID = users->index(row.row(), 0).data().toString();
        report.UsersInServiceGroup.append(user);
    }

    const QTreeWidget* tree = ui->tvServiceGroupConfig;
    const QString attachmentKind = KindText(SERVICE_GROUP_ATTACHMENT);
    const QString botKind = KindText(SERVICE_GROUP_BOT);
    const QString plotKind = KindText(SERVICE_GROUP_DATA_PLOT);
    // Only top-level items of attachment kind become services. Children that are neither bots nor
    // data plots are skipped, and the order of bots and of plots is kept within each list.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* attachment = tree->topLevelItem(i);
        if (attachment->text(KindColumn) != attachmentKind)
            continue;
        stSERV_SERVICE_ITEM service;
        service.ServiceName = attachment->text(NameColumn);
        if (isUpdate)
            service.ServiceID = CellNumber(attachment, ServiceIdColumn);
        for (int j = 0; j < attachment->childCount(); ++j) {
            const QTreeWidgetItem* child = attachment->child(j);
            if (child->text(KindColumn) == plotKind) {
                stSERV_DATA_PLOT_ITEM plot;
                plot.DataPlotName = child->text(NameColumn);
                if (isUpdate) {
                    plot.DataPlotID = CellNumber(child, DataPlotIdColumn);
                    plot.DataPlotsInServiceID = CellNumber(child, DataPlotsInServiceIdColumn);
                }
                for (int k = 0; k < child->childCount(); ++k) {
                    stSERV_DATA_PLOT_PARAM_ITEM parameter;
                    // A data plot parameter is sent as its ID only.
                    parameter.ParameterID = CellNumber(child->child(k), ParameterIdColumn);
                    plot.DataPlotParameters.append(parameter);
                }
                service.DataPlots.append(plot);
            } else if (child->text(KindColumn) == botKind) {
                stSERV_BOT_ITEM bot;
                // The bot goes by its ID; its name is not sent.
                bot.BotID = CellNumber(child, BotIdColumn);
                if (isUpdate)
                    bot.BotsInServiceID = CellNumber(child, BotsInServiceIdColumn);
                for (int k = 0; k < child->childCount(); ++k) {
                    const QTreeWidgetItem* item = child->child(k);
                    stSERV_BOT_PARAM_ITEM parameter;
                    parameter.ParameterCode = item->text(ParameterCodeColumn);
                    parameter.Value = item->text(ParameterValueColumn);
                    // An empty unit cell reads as 0.
                    parameter.UnitOfMeasurementID = CellNumber(item, ParameterUnitColumn);
                    bot.BotInputParameters.append(parameter);
                }
                service.Bots.append(bot);
            }
        }
        report.Services.append(service);
    }
    return report;
}

int AlterServiceWindow::SendSave(const QString& reason)
{
    // The report is built once. Each selected schedule gets a request that differs only in
    // FrequencyTypeID. For example, three schedules picked while creating send three requests,
    // giving three reports; editing allows one.
    stSERV_OBJECT report = ReportFromForm();
    const QAbstractItemModel* schedules = ui->tbServicesRunSchedules->model();
    const QModelIndexList rows = ui->tbServicesRunSchedules->selectionModel()->selectedRows(0);
    int sent = 0;
    for (const QModelIndex& row : rows) {
        report.FrequencyTypeID = schedules->index(row.row(), 0).data().toString().toInt();
        AlterServiceObject request(nullptr, isUpdate);
        request.SetUserEmail(userEmail);
        request.SetReportObject(report);
        request.SetReason(reason);
        // The count returned is the number of requests sent, one per selected row.
        ++sent;
        alterWorker->Send(request);
    }
    return sent;
}

void AlterServiceWindow::ProcessServiceAltered(bool status, QString message)
{
    // One reply per run schedule; the save counts them and ends with its own last one.
    SaveAnswered(status, message);
}
