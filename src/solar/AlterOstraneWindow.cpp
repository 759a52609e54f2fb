/*
 * Runs the page that creates or edits one solar system. The constructor starts three look-ups for
 * the inverter, occupancy and battery boxes, plus the set-up device look-up when creating. When
 * editing, the stored system is asked for only after all three look-ups have filled their boxes,
 * so its IDs can be selected in them. Panel strings are rows of the tree, with the direction
 * number and string ID in hidden columns. Done runs the page's save steps, ending in SendSave,
 * which builds the request through SystemFromForm.
 */
#include "solar/AlterOstraneWindow.h"

#include "kit/LookupGate.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "solar/AlterOstraneObject.h"
#include "solar/AlterOstraneWorker.h"
#include "solar/GetOstraneBatteryTypesWorker.h"
#include "solar/GetOstraneDetailObject.h"
#include "solar/GetOstraneDetailsSetupWorker.h"
#include "solar/GetOstraneDetailsWorker.h"
#include "solar/GetOstraneInverterTypesWorker.h"
#include "solar/GetOstraneOccupancyLevelsWorker.h"
#include "solar/LoadsheddingAreaOstraneWorker.h"
#include "solar/LoadsheddingAreaSearchObject.h"
#include "ui_AlterOstraneWindow.h"

#include <QHeaderView>

namespace {

// Columns of the panel string tree.
enum StringColumn
{
    // The same column numbers build the rows and read them back in SystemFromForm; the last two
    // are hidden.
    DirectionName = 0,
    Rating = 1,
    Angle = 2,
    DirectionNumber = 3,
    StringID = 4
};

// Columns of the set-up device look-up.
enum SetupColumn
{
    // Columns read from the picked row of the serial number box's model. Column 0 is the device
    // ID.
    SetupDeviceID = 0,
    SetupOrganisationID = 2,
    SetupOrganisation = 3,
    SetupAreaID = 4,
    SetupArea = 5
};

// Column 0 of a combo box's row, the ID behind the name it shows; 0 without a current row.
int CurrentId(const QComboBox* comboBox)
{
    // Column 0 is read as text and then converted, so a cell that is not a number also gives 0.
    const int row = comboBox->currentIndex();
    if (row < 0)
        return 0;
    return comboBox->model()->index(row, 0).data().toString().toInt();
}

// Whether the user chose one of the combo box's rows, rather than typing a text that names none: such
// a text has no ID behind it and would go to the server as 0.
bool Chosen(const QComboBox* comboBox)
{
    // Example: an editable box whose current row is North but whose text was typed over as Nort
    // gives false, because the text no longer equals that row's item text.
    const int row = comboBox->currentIndex();
    return row >= 0 && !comboBox->currentText().isEmpty() &&
           comboBox->currentText() == comboBox->itemText(row);
}

// Makes the first row whose column 0 is `id` current; no current row when none is.
void SelectId(QComboBox* comboBox, int id)
{
    const QAbstractItemModel* model = comboBox->model();
    // The first row with a matching ID wins, so when IDs repeat, the earliest row is selected.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString().toInt() == id) {
            comboBox->setCurrentIndex(row);
            return;
        }
    }
    // An ID of 0, or one no longer offered, leaves the box without a row, which Chosen then
    // reports as not chosen.
    comboBox->setCurrentIndex(-1);
}

} // namespace

AlterOstraneWindow::AlterOstraneWindow(QWidget* parent, QString userEmail, bool editing, QString deviceID)
    : EditorPage(parent, 100), ui(new Ui::AlterOstraneWindow),
      inverterTypesWorker(new GetOstraneInverterTypesWorker(this)),
      occupancyLevelsWorker(new GetOstraneOccupancyLevelsWorker(this)),
      batteryTypesWorker(new GetOstraneBatteryTypesWorker(this)),
      setupDevicesWorker(new GetOstraneDetailsSetupWorker(this)),
      saveWorker(new AlterOstraneWorker(this, editing)), detailsWorker(new GetOstraneDetailsWorker(this)),
      lookups(new LookupGate(this, 3)),
      // An answer to an older search that comes late must not replace the newer one.
      areaSearch(this,
                 [this](QObject* owner) {
                     // Each search gets a worker built here as a child of the owner that
                     // LatestLookup passes in. Its answer goes to ShowLoadsheddingAreas and it is
                     // watched like the page's other workers.
                     auto* worker = new LoadsheddingAreaOstraneWorker(owner);
                     connect(worker, &LoadsheddingAreaOstraneWorker::Loadsheddingarearetrieved, this,
                             &AlterOstraneWindow::ShowLoadsheddingAreas);
                     WatchWorkers({worker});
                     return worker;
                 }),
      userEmail(std::move(userEmail)), editing(editing), deviceID(std::move(deviceID))
{
    ui->setupUi(this);

    connect(inverterTypesWorker, &GetOstraneInverterTypesWorker::AllInverterTypesReady, this,
            &AlterOstraneWindow::ShowInverterTypes);
    connect(occupancyLevelsWorker, &GetOstraneOccupancyLevelsWorker::AllOccupancyLevelsReady, this,
            &AlterOstraneWindow::ShowOccupancyLevels);
    connect(batteryTypesWorker, &GetOstraneBatteryTypesWorker::AllBatteryTypesReady, this,
            &AlterOstraneWindow::ShowBatteryTypes);
    connect(setupDevicesWorker, &GetOstraneDetailsSetupWorker::DetailsSetupReady, this,
            &AlterOstraneWindow::ShowSetupDevices);
    connect(saveWorker, &AlterOstraneWorker::OstraneAlter, this, &AlterOstraneWindow::ProcessOstraneAlter);
    connect(detailsWorker, &GetOstraneDetailsWorker::OstraneDetailsReady, this,
            &AlterOstraneWindow::ShowOstraneDetails);
    WatchWorkers(
        {inverterTypesWorker, occupancyLevelsWorker, batteryTypesWorker, setupDevicesWorker, detailsWorker});
    WatchSaveWorkers({saveWorker});
    SetSaveButton(ui->btnOstraneDone);
    // A look-up that fails never lets an edited system load into a half-filled form.
    const std::initializer_list<ManagementAPIWorker*> gated{inverterTypesWorker, occupancyLevelsWorker,
                                                            batteryTypesWorker};
    // Only these three report to the gate, so the set-up device and details workers never hold
    // back the edit load.
    for (ManagementAPIWorker* lookup : gated)
        connect(lookup, &ManagementAPIWorker::WorkerError, lookups, &LookupGate::Fail);
    // Ready leads to the details request, but CheckEditInformationReady still checks editing,
    // readiness and closing itself.
    connect(lookups, &LookupGate::Ready, this, &AlterOstraneWindow::CheckEditInformationReady);

    QTreeWidget* tree = ui->twOstranePanelDetailsWindow;
    tree->clear();
    tree->setHeaderLabels({tr("String Direction:"), tr("String Rating:"), tr("Angle:"),
                           tr("String Direction Number"), tr("StringID")});
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The hidden columns carry what the save needs back: the direction number and, for stored
    // strings, the string ID.
    tree->hideColumn(DirectionNumber);
    tree->hideColumn(StringID);
    ui->sbOstraneStringRating->setValue(1);

    // The device ID is never typed in; it is filled from the picked device or the stored system.
    ui->edtOstraneUID->setEnabled(false);
    if (editing) {
        ui->btnOstraneDone->setText(tr("Update"));
        // An edit keeps its device, so the serial box only shows the stored number.
        ui->cbOstraneSerialNumber->setEnabled(false);
    } else {
        ui->btnOstraneDone->setText(tr("Create"));
        ui->sbOstraneBatteryQTY->setValue(1);
        // Only a new system needs the set-up devices to pick from.
        setupDevicesWorker->SendRequest();
    }

    // Directions come from a fixed table rather than the server, so they are in place before any
    // details arrive, and ShowOstraneDetails can name each string.
    ShowPanelDirections(PanelDirections());

    // The three answers may come in any order. Each one reports its own slot of the gate: 0, 1 or
    // 2.
    inverterTypesWorker->SendRequest();
    occupancyLevelsWorker->SendRequest();
    batteryTypesWorker->SendRequest();
}

AlterOstraneWindow::~AlterOstraneWindow()
{
    delete ui;
}

ResultTable AlterOstraneWindow::PanelDirections()
{
    // Column 0 holds the number a string is saved with, and column 1 holds the name that is shown.
    // Readers match on column 0 and take the name from column 1.
    ResultTable table = MakeResultTable();
    *table = {{QStringLiteral("DirectionID"), QStringLiteral("Direction")},
              {QStringLiteral("180"), tr("North")},
              {QStringLiteral("-135"), tr("NorthEast")},
              {QStringLiteral("-90"), tr("East")},
              {QStringLiteral("-45"), tr("SouthEast")},
              {QStringLiteral("0"), tr("South")},
              {QStringLiteral("45"), tr("SouthWest")},
              {QStringLiteral("90"), tr("West")},
              {QStringLiteral("135"), tr("NorthWest")}};
    return table;
}

bool AlterOstraneWindow::ShowLookup(QComboBox* comboBox, bool status, const ResultTable& data)
{
    // On failure the box is left as it was, and the caller decides what that blocks.
    if (LookupFailed(status, data))
        return false;
    TableFill::IntoComboBox(comboBox, data);
    return true;
}

void AlterOstraneWindow::ShowInverterTypes(bool status, ResultTable data)
{
    // Inverter, occupancy and battery use gate slots 0, 1 and 2; a failed look-up calls Fail
    // instead.
    if (ShowLookup(ui->cbOstraneInverterType, status, data))
        lookups->Succeeded(0);
    else
        lookups->Fail();
}

void AlterOstraneWindow::ShowOccupancyLevels(bool status, ResultTable data)
{
    if (ShowLookup(ui->cbOstraneOccupancyLevel, status, data))
        lookups->Succeeded(1);
    else
        lookups->Fail();
}

void AlterOstraneWindow::ShowBatteryTypes(bool status, ResultTable data)
{
    if (ShowLookup(ui->cbOstraneBatteryType, status, data))
        lookups->Succeeded(2);
    else
        lookups->Fail();
}

void AlterOstraneWindow::ShowSetupDevices(bool status, ResultTable data)
{
    // The result is ignored because this look-up takes no part in the gate.
    ShowLookup(ui->cbOstraneSerialNumber, status, data);
}

void AlterOstraneWindow::ShowLoadsheddingAreas(bool status, ResultTable data)
{
    ShowLookup(ui->cbOstraneLoadsheddingareas, status, data);
}

void AlterOstraneWindow::ShowPanelDirections(ResultTable data)
{
    TableFill::IntoComboBox(ui->cbOstranePanelDirection, data);
}

void AlterOstraneWindow::CheckEditInformationReady()
{
    // Ready may fire on a create page or after the page began closing, and neither may ask for
    // details.
    if (!editing || !lookups->IsReady() || IsClosing())
        return;
    GetOstraneDetailObject request;
    request.SetDeviceID(deviceID);
    detailsWorker->Send(request);
}

void AlterOstraneWindow::ShowOstraneDetails(bool status, stOSTRANE_METADATA_OBJECT device, QString msg)
{
    if (!status) {
        // Nothing is filled on failure, so only the look-up boxes hold data.
        ShowCritical(MessageBoxes::Title(), msg);
        return;
    }
    ShownText::Show(ui->cbOstraneSerialNumber, device.SerialNumber);
    ShownText::Show(ui->edtOstraneUID, device.DeviceID);
    ui->sbOstraneBatteryQTY->setValue(device.BatteryQTY);
    ShownText::Show(ui->edtOstraneOrganisation, device.OrganisationName);
    ui->sbOstraneLatitude->setValue(device.Latitude);
    ui->sbOstraneLongitude->setValue(device.Longitude);
    // The area is shown by its name, while its ID is kept apart in loadsheddingAreaID for the
    // save.
    ShownText::Show(ui->cbOstraneLoadsheddingareas, device.LoadsheddingArea);

    // These IDs have no widget of their own. SystemFromForm sends them back as they came, unless a
    // picked device or area replaces them.
    organisationID = device.OrganisationID;
    weatherSiteID = device.SolarWeatherSiteID;
    loadsheddingAreaID = device.LoadsheddingAreaID;

    // This works because the gate held the request back until all three boxes were filled. An ID
    // no longer listed leaves its box empty, and for inverter and battery CheckInput then asks for
    // a choice.
    SelectId(ui->cbOstraneOccupancyLevel, device.OccupancyLevelID);
    SelectId(ui->cbOstraneInverterType, device.OstraneTypeID);
    SelectId(ui->cbOstraneBatteryType, device.BatteryTypeID);

    const QAbstractItemModel* directions = ui->cbOstranePanelDirection->model();
    for (const stOSTRANE_SOLAR_STRING_ITEM& string : qAsConst(device.SolarStrings)) {
        QString name;
        // Finds each direction's name by its number. For example, a StringDirection of -90 matches
        // the East row, while a number not in the table leaves the name empty.
        for (int row = 0; row < directions->rowCount(); ++row) {
            if (directions->index(row, 0).data().toString().toInt() == string.StringDirection) {
                name = directions->index(row, 1).data().toString();
                break;
            }
        }
        // The tree takes the new row through its parent argument, and the hidden columns keep the
        // number and stored ID for the save.
        new QTreeWidgetItem(ui->twOstranePanelDetailsWindow,
                            {name, QString::number(string.StringRating), QString::number(string.Angle),
                             QString::number(string.StringDirection), QString::number(string.SolarStringID)});
    }
}

void AlterOstraneWindow::on_btnOstraneBack_clicked()
{
    CloseSoon(0);
}

void AlterOstraneWindow::on_cbOstraneSerialNumber_activated(int index)
{
    const QAbstractItemModel* devices = ui->cbOstraneSerialNumber->model();
    // An index outside the device model is ignored before any column is read.
    if (index < 0 || index >= devices->rowCount())
        return;
    auto cell = [devices, index](int column) { return devices->index(index, column).data().toString(); };
    ShownText::Show(ui->edtOstraneUID, cell(SetupDeviceID));
    ShownText::Show(ui->edtOstraneOrganisation, cell(SetupOrganisation));
    ShownText::Show(ui->cbOstraneLoadsheddingareas, cell(SetupArea));
    // The organisation ID is kept as a number and the area ID as text, the forms SystemFromForm
    // sends them in.
    organisationID = cell(SetupOrganisationID).toInt();
    loadsheddingAreaID = cell(SetupAreaID);
}

void AlterOstraneWindow::on_btnOstraneLoadsheddingAreaSearch_clicked()
{
    SearchAreas(ui->edtOstraneLoadsheddingarea->text());
}

void AlterOstraneWindow::SearchAreas(const QString& area)
{
    LoadsheddingAreaSearchObject request;
    request.SetArea(area);
    // Each search goes out on the worker that Next hands back, and its answer arrives at
    // ShowLoadsheddingAreas.
    areaSearch.Next()->Send(request);
}

void AlterOstraneWindow::on_cbOstraneLoadsheddingareas_activated(int index)
{
    const QAbstractItemModel* areas = ui->cbOstraneLoadsheddingareas->model();
    if (index < 0 || index >= areas->rowCount())
        return;
    // Only picking a listed area changes the ID; a search on its own keeps the earlier area.
    loadsheddingAreaID = areas->index(index, 0).data().toString();
}

void AlterOstraneWindow::on_btnOstranePanelDetailsAdd_clicked()
{
    QComboBox* direction = ui->cbOstranePanelDirection;
    // This rejects a typed direction that matches no row, which would leave a string with a name
    // but no number.
    if (!Chosen(direction)) {
        ShowInformation(MessageBoxes::Title(), tr("Please select a panel direction."));
        return;
    }
    const int row = direction->currentIndex();
    // Rating and angle are stored as the spin boxes' text and read back with toInt in
    // SystemFromForm.
    const QString rating = ui->sbOstraneStringRating->text();
    const QString angle = ui->sbOstranePanelAngle->text();
    const QString name = direction->model()->index(row, 1).data().toString();
    const QString number = direction->model()->index(row, 0).data().toString();

    // An edit rewrites the remembered row in place and leaves its StringID column alone, so an
    // updated stored string keeps its ID.
    if (editingString && currentString) {
        currentString->setText(DirectionName, name);
        currentString->setText(Angle, angle);
        currentString->setText(Rating, rating);
        currentString->setText(DirectionNumber, number);
        ui->btnOstranePanelDetailsAdd->setText(tr("Add"));
        editingString = false;
    } else {
        // A new row has an empty StringID, which SystemFromForm turns into 0.
        new QTreeWidgetItem(ui->twOstranePanelDetailsWindow, {name, rating, angle, number, QString()});
    }

    // The inputs are cleared, so a direction must be picked again before the next add.
    direction->setCurrentIndex(-1);
    ui->sbOstraneStringRating->setValue(0);
    ui->sbOstranePanelAngle->setValue(0);
}

void AlterOstraneWindow::on_twOstranePanelDetailsWindow_itemClicked(QTreeWidgetItem* item)
{
    // The row stays remembered for Edit and Remove until it is removed.
    currentString = item;
    ui->btnOstranePanelEdit->setEnabled(true);
    ui->btnOstranePanelRemove->setEnabled(true);
}

void AlterOstraneWindow::on_btnOstranePanelEdit_clicked()
{
    if (!currentString)
        return;
    ui->sbOstranePanelAngle->setValue(currentString->text(Angle).toInt());
    ui->sbOstraneStringRating->setValue(currentString->text(Rating).toInt());
    QComboBox* direction = ui->cbOstranePanelDirection;
    // The direction is matched by its shown name, exactly and case-sensitively. No match gives -1,
    // so Chosen blocks the next add until one is picked.
    direction->setCurrentIndex(
        direction->findText(currentString->text(DirectionName), Qt::MatchExactly | Qt::MatchCaseSensitive));
    ui->btnOstranePanelDetailsAdd->setText(tr("Update"));
    // From here the next Add rewrites currentString instead of adding a row.
    editingString = true;
}

void AlterOstraneWindow::on_btnOstranePanelRemove_clicked()
{
    if (!currentString)
        return;
    // Deleting a tree item also takes it out of the tree, so the pointer is dropped straight
    // after.
    delete currentString;
    ForgetCurrentString();
}

void AlterOstraneWindow::ForgetCurrentString()
{
    // Nothing may write into a string that is gone: an edit of it ends with it.
    currentString = nullptr;
    editingString = false;
    ui->btnOstranePanelDetailsAdd->setText(tr("Add"));
    ui->btnOstranePanelEdit->setEnabled(false);
    ui->btnOstranePanelRemove->setEnabled(false);
}

bool AlterOstraneWindow::CheckInput()
{
    // The checks run in order, and only the first problem is shown: serial, inverter, battery,
    // then at least one string. Occupancy, position and area are not checked.
    QString problem;
    // An edited system keeps its device: the serial number is shown, not chosen.
    const bool serialChosen =
        editing ? !ui->cbOstraneSerialNumber->currentText().isEmpty() : Chosen(ui->cbOstraneSerialNumber);
    if (!serialChosen)
        problem = tr("Please select a Ostrane device serial number.");
    else if (!Chosen(ui->cbOstraneInverterType))
        problem = tr("Please select a Inverter type.");
    else if (!Chosen(ui->cbOstraneBatteryType))
        problem = tr("Please select a Battery type.");
    else if (ui->twOstranePanelDetailsWindow->topLevelItemCount() == 0)
        problem = tr("Please add the Solar Systam Panel details.");
    // This is recorded so the Done handler can tell a failed check from a reason that was never
    // given.
    inputChecked = problem.isEmpty();
    if (inputChecked)
        return true;
    ShowInformation(MessageBoxes::Title(), problem);
    return false;
}

void AlterOstraneWindow::on_btnOstraneDone_clicked()
{
    // Both flags start false so they describe only this press of Done.
    inputChecked = false;
    reasonGiven = false;
    Save();
    // The note follows the reason dialog also when it was cancelled.
    if (inputChecked && !reasonGiven && !IsClosing())
        TakeNote();
}

QString AlterOstraneWindow::SaveQuestion() const
{
    // %1 is update or create, and %2 is the device ID shown in the form.
    return tr("Are you sure you want to %1 %2 the Ostrane device?\r\nReason:")
        .arg(editing ? tr("update") : tr("create"), ui->edtOstraneUID->text());
}

void AlterOstraneWindow::TakeNote()
{
    ShowInformation(MessageBoxes::Title(),
                    tr(" ** TAKE NOTE **: Changing the loadshedding area will change all the "
                       "current organisation loadsheddingareas."));
}

int AlterOstraneWindow::SendSave(const QString& reason)
{
    // Marks the reason as given, so Done does not show the note a second time.
    reasonGiven = true;
    TakeNote();
    // The page may be closing once the note's box is gone. In that case nothing is sent and 0 is
    // returned instead of 1.
    if (IsClosing())
        return 0;
    // The editing flag picks which fields the body carries, just as the worker picks its endpoint.
    AlterOstraneObject request(this, editing);
    request.SetUserEmail(userEmail);
    request.SetOstraneMetaDataObject(SystemFromForm());
    request.SetReason(reason);
    saveWorker->Send(request);
    return 1;
}

stOSTRANE_METADATA_OBJECT AlterOstraneWindow::SystemFromForm() const
{
    stOSTRANE_METADATA_OBJECT system;
    system.DeviceID = ShownText::Kept(ui->edtOstraneUID);
    system.OrganisationID = organisationID;
    system.OstraneTypeID = CurrentId(ui->cbOstraneInverterType);
    system.BatteryTypeID = CurrentId(ui->cbOstraneBatteryType);
    system.BatteryQTY = ui->sbOstraneBatteryQTY->value();
    system.LoadsheddingAreaID = loadsheddingAreaID;
    system.Latitude = ui->sbOstraneLatitude->value();
    system.Longitude = ui->sbOstraneLongitude->value();
    // Occupancy and weather site are filled only for an update, the same fields AlterOstraneObject
    // sends only then.
    if (editing) {
        system.OccupancyLevelID = CurrentId(ui->cbOstraneOccupancyLevel);
        system.SolarWeatherSiteID = weatherSiteID;
    }
    const QTreeWidget* tree = ui->twOstranePanelDetailsWindow;
    // Example: a row East, 5, 30 with hidden -90 and 7 becomes rating 5, direction -90 and angle
    // 30, plus string ID 7 when editing.
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = tree->topLevelItem(row);
        stOSTRANE_SOLAR_STRING_ITEM string;
        string.StringRating = item->text(Rating).toInt();
        string.StringDirection = item->text(DirectionNumber).toInt();
        string.Angle = item->text(Angle).toInt();
        if (editing)
            string.SolarStringID = item->text(StringID).toInt();
        system.SolarStrings.append(string);
    }
    return system;
}

void AlterOstraneWindow::ProcessOstraneAlter(bool status, QString message)
{
    SaveAnswered(status, message);
}
