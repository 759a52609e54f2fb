/*
 * Runs the device create and edit page. When creating, the user walks a four-step cascade of type,
 * config number, hardware version and software version; each choice sends the next lookup with the
 * chosen row's ID, and the software version's answer fills the parameter table. When editing, the
 * cascade only shows the stored texts, and the stored codes and version ID are sent back
 * unchanged. In both modes the site and unit lists load first, and in edit mode they report to a
 * LookupGate whose Ready signal starts the detail request. Parameter edits are written into the
 * table model at the remembered row.
 */
#include "devices/AlterDevicesWindow.h"

#include "api/GetOrganisationsWorker.h"
#include "devices/AlterDeviceObject.h"
#include "devices/AlterDeviceWorker.h"
#include "devices/DeviceParametersModel.h"
#include "devices/GetConfigNumbersObject.h"
#include "devices/GetConfigNumbersWorker.h"
#include "devices/GetDeviceDetailObject.h"
#include "devices/GetDeviceDetailWorker.h"
#include "devices/GetDeviceTypesWorker.h"
#include "devices/GetHardwareVersionsWorker.h"
#include "devices/GetHardwareVesionsObject.h"
#include "devices/GetSoftwareVersionsObject.h"
#include "devices/GetSoftwareVersionsWorker.h"
#include "devices/GetTemplateParametersObject.h"
#include "devices/GetTemplateParametersWorker.h"
#include "devices/GetUnitsOfMeasurementsWorker.h"
#include "kit/LookupGate.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "ui_AlterDevicesWindow.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace {

// The parameter table's columns; column 5 is IsUsed when creating and ParameterID when editing.
enum ParameterColumn
{
    CodeColumn = 0,
    NameColumn = 1,
    UnitColumn = 2,
    UnitIdColumn = 3,
    FormulaColumn = 4,
    LastColumn = 5
};

// Slot numbers reported to the two-slot LookupGate, one per list the details depend on.
enum LookUp
{
    SitesLookUp,
    UnitsLookUp
};

// Delay handed to EditorPage and to CloseSoon when Back is pressed.
constexpr int CloseAfterMs = 100;

} // namespace

AlterDevicesWindow::AlterDevicesWindow(QWidget* parent, QString userEmail, bool isUpdate, QString deviceUID,
                                       bool isAdmin, QString jwt)
    : EditorPage(parent, CloseAfterMs), ui(new Ui::AlterDevicesWindow), userEmail(std::move(userEmail)),
      isUpdate(isUpdate), deviceUID(std::move(deviceUID)), isAdmin(isAdmin)
{
    ui->setupUi(this);

    typesWorker = new GetDeviceTypesWorker(this);
    unitsWorker = new GetUnitsOfMeasurementsWorker(this);
    organisationsWorker = new GetOrganisationsWorker(this, std::move(jwt));
    alterWorker = new AlterDeviceWorker(this, isUpdate);
    detailWorker = new GetDeviceDetailWorker(this);
    configLookup =
        MakeLevel(&GetConfigNumbersWorker::AllConfigNumbersReady, &AlterDevicesWindow::ShowConfigNumbers);
    hardwareLookup =
        MakeLevel(&GetHardwareVersionsWorker::AllHardwareVerReady, &AlterDevicesWindow::ShowHardwareVersions);
    softwareLookup =
        MakeLevel(&GetSoftwareVersionsWorker::AllSoftwareVerReady, &AlterDevicesWindow::ShowSoftwareVersions);
    templateLookup = MakeLevel(&GetTemplateParametersWorker::AllTemplateParamsReady,
                               &AlterDevicesWindow::ShowTemplateParameters);

    connect(typesWorker, &GetDeviceTypesWorker::AllDeviceTypesReady, this,
            &AlterDevicesWindow::ShowDeviceTypes);
    connect(unitsWorker, &GetUnitsOfMeasurementsWorker::AllUnitsReady, this,
            &AlterDevicesWindow::ShowUnitsOfMeasurements);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterDevicesWindow::ShowOrganisations);
    connect(alterWorker, &AlterDeviceWorker::DeviceAltered, this, &AlterDevicesWindow::ProcessDeviceAltered);
    connect(detailWorker, &GetDeviceDetailWorker::DeviceDetailsReady, this,
            &AlterDevicesWindow::ShowDeviceDetails);
    WatchWorkers({typesWorker, unitsWorker, organisationsWorker, detailWorker});
    WatchSaveWorkers({alterWorker});
    SetSaveButton(ui->btnDevicesCreateDevice);

    // The details need both lists to show the device's site and to offer units.
    lookups = new LookupGate(this, 2);
    connect(lookups, &LookupGate::Ready, this, &AlterDevicesWindow::CheckEditInformationReady);

    // Typed text must never become an entry that the server does not know.
    for (QComboBox* comboBox :
         {ui->cbDevicesDeviceOrganisation, ui->cbDevicesDeviceType, ui->cbDevicesDeviceConfig,
          ui->cbDevicesDeviceHV, ui->cbDevicesDeviceSV, ui->cbDevicesParameterUnit})
        comboBox->setInsertPolicy(QComboBox::NoInsert);

    // The row controls stay off until a parameter row is clicked.
    SetRowControlsEnabled(false);

    // Sites and units are fetched in both modes; their answers feed the gate that starts the
    // edit-mode detail request.
    organisationsWorker->SendRequest();
    unitsWorker->SendRequest();

    const QList<QComboBox*> cascade{ui->cbDevicesDeviceType, ui->cbDevicesDeviceConfig, ui->cbDevicesDeviceHV,
                                    ui->cbDevicesDeviceSV};
    if (isUpdate) {
        // The stored device's type and versions are shown as texts and cannot be changed.
        ui->edtDevicesDeviceID->setEnabled(false);
        for (QComboBox* comboBox : cascade) {
            // Editable so that the stored texts can be shown with no list rows behind them.
            comboBox->setEditable(true);
            comboBox->setInsertPolicy(QComboBox::NoInsert);
            comboBox->setEnabled(false);
        }
        ui->btnDevicesCreateDevice->setText(tr("Update"));
    } else {
        // Only creating needs the type list, which starts the cascade.
        typesWorker->SendRequest();
        ui->edtDevicesDeviceID->setEnabled(true);
        for (QComboBox* comboBox : cascade) {
            // Non-editable here, so the only way in is choosing a listed row, whose column 0 feeds
            // the next request.
            comboBox->setEditable(false);
            comboBox->setEnabled(true);
        }
        ui->btnDevicesCreateDevice->setText(tr("Create"));
    }

    // Non-admins can still save; the serial number and posting time then go out as shown.
    if (!isAdmin) {
        ui->edtDevicesDeviceSN->setEnabled(false);
        ui->sbDevicesDevicePostTime->setEnabled(false);
        ui->gbDevicesParameterDetails->hide();
    }
}

AlterDevicesWindow::~AlterDevicesWindow()
{
    delete ui;
}

template <class Worker>
std::unique_ptr<LatestLookup<Worker>>
AlterDevicesWindow::MakeLevel(void (Worker::*ready)(bool, ResultTable),
                              void (AlterDevicesWindow::*show)(bool, ResultTable))
{
    // The factory is called with the owner that LatestLookup supplies; each worker it builds is
    // connected to its level's Show slot and watched like the other workers.
    return std::make_unique<LatestLookup<Worker>>(this, [this, ready, show](QObject* owner) {
        auto* worker = new Worker(owner);
        connect(worker, ready, this, show);
        WatchWorkers({worker});
        return worker;
    });
}

void AlterDevicesWindow::DropBelow(Level level)
{
    // Relies on the levels being ordered Config, Hardware, Software, Template. Choosing a type
    // (ConfigLevel) moves all three lower lookups on, and choosing a config number (HardwareLevel)
    // moves the software and template lookups. TemplateLevel moves none, and the requested level
    // itself is moved by RequestLevel's own Next call.
    if (level < HardwareLevel)
        hardwareLookup->Next();
    if (level < SoftwareLevel)
        softwareLookup->Next();
    if (level < TemplateLevel)
        templateLookup->Next();
}

void AlterDevicesWindow::RequestLevel(Level level, QComboBox* chosenIn, int index)
{
    // A closing page sends nothing, and a combo box with no model has no rows to read an ID from.
    if (IsClosing() || !chosenIn->model())
        return;
    // Column 0 of the chosen row holds the ID as text: a row reading "7" sends 7, and a non-number
    // or a missing row becomes 0.
    const int id = chosenIn->model()->index(index, 0).data().toString().toInt();
    // Lower levels move on before this level's new request goes out.
    DropBelow(level);
    switch (level) {
    case ConfigLevel: {
        GetConfigNumbersObject request;
        request.SetDeviceTypeID(id);
        configLookup->Next()->Send(request);
        break;
    }
    case HardwareLevel: {
        GetHardwareVesionsObject request;
        request.SetConfigNumberID(id);
        hardwareLookup->Next()->Send(request);
        break;
    }
    case SoftwareLevel: {
        GetSoftwareVersionsObject request;
        request.SetHardwareVersionID(id);
        softwareLookup->Next()->Send(request);
        break;
    }
    case TemplateLevel: {
        GetTemplateParametersObject request;
        request.SetSoftwareVersionID(id);
        templateLookup->Next()->Send(request);
        break;
    }
    }
}

bool AlterDevicesWindow::FillComboBox(QComboBox* comboBox, bool status, const ResultTable& data)
{
    // On a failed lookup the box keeps its old contents and false goes back to the caller.
    if (LookupFailed(status, data))
        return false;
    // Column 1 is the text shown; column 0 stays in the model for RequestLevel and ChosenCell to
    // read.
    TableFill::IntoComboBox(comboBox, data, 1, TableFill::Current::None);
    return true;
}

void AlterDevicesWindow::ShowDeviceTypes(bool status, ResultTable data)
{
    FillComboBox(ui->cbDevicesDeviceType, status, data);
}

void AlterDevicesWindow::ShowConfigNumbers(bool status, ResultTable data)
{
    FillComboBox(ui->cbDevicesDeviceConfig, status, data);
}

void AlterDevicesWindow::ShowHardwareVersions(bool status, ResultTable data)
{
    FillComboBox(ui->cbDevicesDeviceHV, status, data);
}

void AlterDevicesWindow::ShowSoftwareVersions(bool status, ResultTable data)
{
    FillComboBox(ui->cbDevicesDeviceSV, status, data);
}

void AlterDevicesWindow::ShowTemplateParameters(bool status, ResultTable data)
{
    // A failed template lookup leaves the current parameter table in place.
    if (LookupFailed(status, data))
        return;
    ShowParameterTable(data);
}

void AlterDevicesWindow::ShowOrganisations(bool status, ResultTable data)
{
    // Success reports the sites slot to the gate and failure calls Fail; the units list does the
    // same for its own slot.
    if (FillComboBox(ui->cbDevicesDeviceOrganisation, status, data))
        lookups->Succeeded(SitesLookUp);
    else
        lookups->Fail();
}

void AlterDevicesWindow::ShowUnitsOfMeasurements(bool status, ResultTable data)
{
    if (FillComboBox(ui->cbDevicesParameterUnit, status, data))
        lookups->Succeeded(UnitsLookUp);
    else
        lookups->Fail();
}

void AlterDevicesWindow::CheckEditInformationReady()
{
    if (!isUpdate || IsClosing())
        return;
    GetDeviceDetailObject request;
    request.SetDeviceID(deviceUID);
    detailWorker->Send(request);
}

void AlterDevicesWindow::ShowDeviceDetails(bool status, stDEVICE_OBJECT device, QString msg)
{
    // On failure the form keeps whatever it showed and only the message appears.
    if (!status) {
        ShowCritical(MessageBoxes::Title(), msg);
        return;
    }
    ShownText::Show(ui->edtDevicesDeviceID, device.DeviceID);
    ShownText::Show(ui->edtDevicesDeviceSN, device.SerialNumber);
    ShownText::Show(ui->edtDevicesDeviceName, device.Name);
    // The spin box keeps the time within 1 to 60, and saving sends what it shows.
    ui->sbDevicesDevicePostTime->setValue(device.PostingTimeInMinutes);
    // The cascade boxes get texts, not rows, so the IDs needed for saving are kept in the stored
    // fields below.
    ShownText::Show(ui->cbDevicesDeviceType, device.Description);
    ShownText::Show(ui->cbDevicesDeviceConfig, device.ConfigNumber);
    ShownText::Show(ui->cbDevicesDeviceHV, device.HardwareVersion);
    ShownText::Show(ui->cbDevicesDeviceSV, device.SoftwareVersion);
    storedSoftwareVersionID = device.SoftwareVersionID;
    storedPrimaryCode = device.PrimaryCode;
    storedSecondaryCode = device.SecondaryCode;

    QComboBox* sites = ui->cbDevicesDeviceOrganisation;
    // Cleared first so that a site missing from the list leaves no selection, which CheckInput
    // then reports as missing.
    sites->setCurrentIndex(-1);
    for (int row = 0; sites->model() && row < sites->model()->rowCount(); ++row) {
        // Rows are matched on column 0, the site ID as text: site 12 matches the row whose first
        // cell reads "12".
        if (sites->model()->index(row, 0).data().toString().toInt() == device.OrganisationID) {
            sites->setCurrentIndex(row);
            break;
        }
    }

    ShowParameterTable(DeviceParametersTable(device.Parameters));
}

void AlterDevicesWindow::ShowParameterTable(ResultTable table)
{
    // Each call replaces the model, so parameterModel points at the table on screen.
    parameterModel = TableFill::IntoView(ui->tbDevicesDeviceParams, std::move(table));
    ui->tbDevicesDeviceParams->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The unit ID column is kept only for saving; users see the unit name in column 2.
    ui->tbDevicesDeviceParams->hideColumn(UnitIdColumn);
    if (isUpdate)
        ui->tbDevicesDeviceParams->hideColumn(LastColumn);
    // A row remembered from the previous table means nothing in this one.
    rememberedRow = -1;
    SetRowControlsEnabled(false);
}

void AlterDevicesWindow::SetRowControlsEnabled(bool enabled)
{
    ui->btnDevicesDeleteFormula->setEnabled(enabled);
    ui->btnDevicesSaveFormula->setEnabled(enabled);
    ui->btnDevicesSaveParameterName->setEnabled(enabled);
    ui->cbDevicesParameterUnit->setEnabled(enabled);
    // IsUsed exists only when creating, so the toggle never enables in edit mode.
    ui->btnDevicesToggleParam->setEnabled(enabled && !isUpdate);
}

bool AlterDevicesWindow::WriteRememberedCell(int column, const QString& text)
{
    // Returns false with no table or no valid remembered row, so callers can tell whether the
    // write happened.
    if (!parameterModel || rememberedRow < 0 || rememberedRow >= parameterModel->rowCount())
        return false;
    // setItem replaces the cell's item outright, and the model takes ownership of the new one.
    parameterModel->setItem(rememberedRow, column, new QStandardItem(text));
    return true;
}

void AlterDevicesWindow::on_btnDevicesBack_clicked()
{
    CloseSoon(CloseAfterMs);
}

void AlterDevicesWindow::on_cbDevicesDeviceType_activated(int index)
{
    RequestLevel(ConfigLevel, ui->cbDevicesDeviceType, index);
}

void AlterDevicesWindow::on_cbDevicesDeviceConfig_activated(int index)
{
    RequestLevel(HardwareLevel, ui->cbDevicesDeviceConfig, index);
}

void AlterDevicesWindow::on_cbDevicesDeviceHV_activated(int index)
{
    RequestLevel(SoftwareLevel, ui->cbDevicesDeviceHV, index);
}

void AlterDevicesWindow::on_cbDevicesDeviceSV_activated(int index)
{
    RequestLevel(TemplateLevel, ui->cbDevicesDeviceSV, index);
}

void AlterDevicesWindow::on_tbDevicesDeviceParams_clicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Only the row number is kept; a new table resets it to -1.
    rememberedRow = index.row();
    SetRowControlsEnabled(true);
}

void AlterDevicesWindow::on_btnDevicesToggleParam_clicked()
{
    if (!parameterModel || rememberedRow < 0 || rememberedRow >= parameterModel->rowCount())
        return;
    // Only the exact text "True" counts as used: "True" becomes "False", while "False", an empty
    // cell or any other text becomes "True".
    const QString used = parameterModel->index(rememberedRow, LastColumn).data().toString();
    WriteRememberedCell(LastColumn,
                        used == QLatin1String("True") ? QStringLiteral("False") : QStringLiteral("True"));
}

void AlterDevicesWindow::on_btnDevicesSaveFormula_clicked()
{
    const QString formula = ui->edtDevicesParameterFormula->text();
    // An empty formula is refused; removing a formula is the Delete button's job.
    if (formula.isEmpty()) {
        ShowInformation(MessageBoxes::Title(), tr("Please add a formula"));
        return;
    }
    // The edit box is cleared only after a successful write, so text typed before choosing a row
    // is kept.
    if (WriteRememberedCell(FormulaColumn, formula))
        ui->edtDevicesParameterFormula->clear();
}

void AlterDevicesWindow::on_btnDevicesDeleteFormula_clicked()
{
    // Writes an empty formula only if a row is remembered, but the edit box is cleared either way.
    WriteRememberedCell(FormulaColumn, QString());
    ui->edtDevicesParameterFormula->clear();
}

void AlterDevicesWindow::on_btnDevicesSaveParameterName_clicked()
{
    const QString name = ui->edtDevicesParameterName->text();
    if (name.isEmpty()) {
        ShowInformation(MessageBoxes::Title(), tr("Please add a custom name"));
        return;
    }
    if (WriteRememberedCell(NameColumn, name))
        ui->edtDevicesParameterName->clear();
}

void AlterDevicesWindow::on_cbDevicesParameterUnit_activated(int index)
{
    QAbstractItemModel* units = ui->cbDevicesParameterUnit->model();
    // The unit's ID from column 0 and its name from column 1 both go into the remembered row.
    if (units && index >= 0 && index < units->rowCount()) {
        WriteRememberedCell(UnitIdColumn, units->index(index, 0).data().toString());
        WriteRememberedCell(UnitColumn, units->index(index, 1).data().toString());
    }
    // The box is blanked after each choice, so it shows no unit between rows.
    ui->cbDevicesParameterUnit->setCurrentIndex(-1);
    ui->tbDevicesDeviceParams->hideColumn(UnitIdColumn);
}

void AlterDevicesWindow::on_btnDevicesCreateDevice_clicked()
{
    Save();
}

bool AlterDevicesWindow::CheckInput()
{
    // Text typed over a chosen site does not change the choice; the device must not go to a site other
    // than the one shown.
    const QComboBox* site = ui->cbDevicesDeviceOrganisation;
    // Example: with "North" chosen and the text edited to "Nort", the texts differ and the site
    // counts as missing; an index of -1 counts as missing too.
    const bool noSite =
        site->currentIndex() < 0 || site->currentText() != site->itemText(site->currentIndex());
    // In edit mode the four cascade boxes hold the stored texts from ShowDeviceDetails, so they
    // pass once the details have loaded.
    const bool missing =
        ui->edtDevicesDeviceID->text().isEmpty() || ui->edtDevicesDeviceSN->text().isEmpty() ||
        ui->edtDevicesDeviceName->text().isEmpty() || noSite ||
        ui->cbDevicesDeviceType->currentText().isEmpty() ||
        ui->cbDevicesDeviceConfig->currentText().isEmpty() ||
        ui->cbDevicesDeviceHV->currentText().isEmpty() || ui->cbDevicesDeviceSV->currentText().isEmpty();
    if (missing)
        ShowInformation(MessageBoxes::Title(), tr("Please fill in all the required fields indicated with *"));
    return !missing;
}

QString AlterDevicesWindow::SaveQuestion() const
{
    // With the name "Pump 3" in edit mode, this reads "Are you sure you want to update Pump 3
    // device?" followed by a line break and "Reason:".
    return tr("Are you sure you want to ") + (isUpdate ? tr("update") : tr("create")) + QLatin1Char(' ') +
           ui->edtDevicesDeviceName->text() + tr(" device?\r\nReason:");
}

QString AlterDevicesWindow::ChosenCell(QComboBox* comboBox, int column) const
{
    const int row = comboBox->currentIndex();
    // No chosen row gives an empty text, which callers turn into 0 with toInt.
    if (row < 0 || !comboBox->model())
        return QString();
    return comboBox->model()->index(row, column).data().toString();
}

QList<stDEVICE_PARAM_ITEM> AlterDevicesWindow::ParametersToSend()
{
    QList<stDEVICE_PARAM_ITEM> parameters;
    if (!parameterModel)
        return parameters;
    // The whole table goes; the selection shows the user what was sent.
    ui->tbDevicesDeviceParams->selectAll();
    auto cell = [this](int row, int column) { return parameterModel->index(row, column).data().toString(); };
    for (int row = 0; row < parameterModel->rowCount(); ++row) {
        // When creating, only rows whose IsUsed cell reads exactly "True" are sent; when editing,
        // every row is sent.
        if (!isUpdate && cell(row, LastColumn) != QLatin1String("True"))
            continue;
        stDEVICE_PARAM_ITEM item;
        item.Code = cell(row, CodeColumn);
        item.Name = cell(row, NameColumn);
        item.Formula = cell(row, FormulaColumn);
        // An empty unit ID cell, for a parameter with no unit chosen, is sent as 0.
        item.UnitOfMeasurementID = cell(row, UnitIdColumn).toInt();
        // When creating, column 5 is IsUsed, so 0 is sent instead of an ID.
        item.ParameterID = isUpdate ? cell(row, LastColumn).toInt() : 0;
        parameters.append(item);
    }
    return parameters;
}

int AlterDevicesWindow::SendSave(const QString& reason)
{
    stDEVICE_OBJECT device;
    device.DeviceID = ShownText::Kept(ui->edtDevicesDeviceID);
    device.Name = ShownText::Kept(ui->edtDevicesDeviceName);
    device.SerialNumber = ShownText::Kept(ui->edtDevicesDeviceSN);
    device.PostingTimeInMinutes = ui->sbDevicesDevicePostTime->value();
    device.OrganisationID = ChosenCell(ui->cbDevicesDeviceOrganisation, 0).toInt();
    // The cascade boxes hold only texts in edit mode, so the codes and version ID loaded with the
    // details go back unchanged.
    if (isUpdate) {
        device.PrimaryCode = storedPrimaryCode;
        device.SecondaryCode = storedSecondaryCode;
        device.SoftwareVersionID = storedSoftwareVersionID;
    } else {
        // The chosen config number row carries the primary code in column 2 and the secondary code
        // in column 3.
        device.PrimaryCode = ChosenCell(ui->cbDevicesDeviceConfig, 2);
        device.SecondaryCode = ChosenCell(ui->cbDevicesDeviceConfig, 3);
        device.SoftwareVersionID = ChosenCell(ui->cbDevicesDeviceSV, 0).toInt();
    }
    device.Parameters = ParametersToSend();

    AlterDeviceObject request(nullptr, isUpdate);
    request.SetUserEmail(userEmail);
    request.SetDeviceObject(device);
    request.SetReason(reason);
    alterWorker->Send(request);
    // Always returns 1, after handing exactly one request to the save worker.
    return 1;
}

void AlterDevicesWindow::ProcessDeviceAltered(bool status, QString message)
{
    // The save answer, success or failure, is handed to EditorPage's SaveAnswered with the server
    // message.
    SaveAnswered(status, message);
}
