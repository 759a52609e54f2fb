/*
 * Drives AlterOstraneWindow, the form that creates or edits an Ostrane device's metadata, through
 * its named child widgets against a FakeApiServer. Before each test, init gives every endpoint a
 * canned reply and makes a new DialogAnswerer whose queued answers close the message boxes the
 * window raises, in order. Opening always fetches the inverter, occupancy and battery look-ups.
 * After that, create mode lists the setup devices, while edit mode requests the device details
 * only once all look-ups have answered. Saving checks required fields in a fixed order, then asks
 * for a reason, shows a note, posts the body and shows the result; cleanup fails a test if any box
 * appeared that had no queued answer.
 */
#include "DialogAnswerer.h"
#include "FakeApiServer.h"
#include "TestSupport.h"
#include "solar/AlterOstraneWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Given to the window on opening and expected back as UserEmail in every save body.
const QString kEmail = QStringLiteral("admin@example.com");
const QString kInverters = QStringLiteral("/OstraneController/GetInverterTypes");
const QString kOccupancy = QStringLiteral("/OstraneController/GetOccupancyLevels");
const QString kBatteries = QStringLiteral("/OstraneController/GetBatteryTypes");
const QString kSetupDevices = QStringLiteral("/OstraneController/GetOstraneSetupDevices");
const QString kAreas = QStringLiteral("/OstraneController/SearchLoadsheddingAreas");
const QString kDetails = QStringLiteral("/OstraneController/GetOstraneDetails");
const QString kCreate = QStringLiteral("/OstraneController/CreateOstraneMetaData");
const QString kUpdate = QStringLiteral("/OstraneController/UpdateOstraneMetaData");
// Compared verbatim, leading space included, with the note shown after the reason prompt.
const QString kTakeNote = QStringLiteral(" ** TAKE NOTE **: Changing the loadshedding area will change all "
                                         "the current organisation loadsheddingareas.");

// Each look-up has two rows, so OpenLoaded can tell a filled combo by a count of 2.
const QJsonArray kInverterRows{QJsonObject{{"OstraneTypeID", 2}, {"OstraneType", "Grid-tie 5 kW"}},
                               QJsonObject{{"OstraneTypeID", 3}, {"OstraneType", "Hybrid 8 kW"}}};
const QJsonArray kOccupancyRows{QJsonObject{{"OccupancyLevelID", 1}, {"OccupancyLevel", "Home"}},
                                QJsonObject{{"OccupancyLevelID", 2}, {"OccupancyLevel", "Office hours"}}};
const QJsonArray kBatteryRows{QJsonObject{{"BatteryTypeID", 4}, {"BatteryType", "LiFePO4 5 kWh"}},
                              QJsonObject{{"BatteryTypeID", 5}, {"BatteryType", "Lead acid 2 kWh"}}};
// Offered only in create mode; choosing a row fills the UID, organisation and load-shedding area
// from that row, and the save body takes DeviceID, OrganisationID and LoadsheddingAreaID from it.
const QJsonArray kSetupRows{QJsonObject{{"DeviceID", "00460"},
                                        {"SerialNumber", "OST-3001"},
                                        {"OrganisationID", 12},
                                        {"Organisation", "Harbour Works"},
                                        {"LoadsheddingAreaID", "1042"},
                                        {"LoadsheddingArea", "Block 7"}},
                            QJsonObject{{"DeviceID", "00461"},
                                        {"SerialNumber", "OST-3002"},
                                        {"OrganisationID", 14},
                                        {"Organisation", "Dunes Pump Station"},
                                        {"LoadsheddingAreaID", "2210"},
                                        {"LoadsheddingArea", "Atlantis 3"}}};

// The device shown in edit mode, whose DeviceID matches the one Open passes. Its second string has
// direction 7, which matches none of the eight directions, so the tree shows no name for it and
// the update sends 7 back unchanged.
QJsonObject DetailsInfo()
{
    return {{"OstraneDetails", QJsonObject{{"DeviceID", "00451"},
                                           {"SerialNumber", "OST-2291"},
                                           {"Name", "Roof array"},
                                           {"OrganisationID", 12},
                                           {"OrganisationName", "Harbour Works"},
                                           {"OstraneTypeID", 3},
                                           {"OstraneType", "Hybrid 8 kW"},
                                           {"BatteryTypeID", 5},
                                           {"BatteryType", "Lead acid 2 kWh"},
                                           {"BatteryQTY", 4},
                                           {"OccupancyLevelID", 2},
                                           {"OccupancyLevel", "Office hours"},
                                           {"SolarWeatherSiteID", 88},
                                           {"LoadsheddingAreaID", "1042"},
                                           {"LoadsheddingArea", "Block 7"},
                                           {"Latitude", -33.9249},
                                           {"Longitude", 18.4241},
                                           {"SolarStrings", QJsonArray{QJsonObject{{"SolarStringID", 71},
                                                                                   {"StringDirection", 45},
                                                                                   {"StringRating", 5000},
                                                                                   {"Angle", 30}},
                                                                       QJsonObject{{"SolarStringID", 72},
                                                                                   {"StringDirection", 7},
                                                                                   {"StringRating", 1200},
                                                                                   {"Angle", 10}}}}}}};
}

// Collects every column's text so a whole tree row compares as one list. The columns are direction
// name, rating, angle, direction number and string ID, and the ID is empty for strings added in
// the form.
QStringList RowTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int column = 0; column < item->columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

} // namespace

class TestAlterOstraneWindow : public QObject
{
    Q_OBJECT

    FakeApiServer server;
    // Recreated in init and checked in cleanup, after the editor is destroyed, so every box the
    // window raised is counted.
    std::unique_ptr<DialogAnswerer> answerer;
    std::unique_ptr<AlterOstraneWindow> editor;

    // Looks up the editor's child of type T with the given object name.
    template <class T> T* W(const char* name) { return Child<T>(editor.get(), name); }

    // Edit mode passes "00451", the DeviceID in DetailsInfo, and create mode passes an empty ID.
    // Assigning the unique_ptr destroys any window opened earlier in the test.
    void Open(bool editing)
    {
        editor = std::make_unique<AlterOstraneWindow>(nullptr, kEmail, editing,
                                                      editing ? QStringLiteral("00451") : QString());
        editor->show();
    }

    // Opens and waits until the look-ups (and, when editing, the system) are shown.
    void OpenLoaded(bool editing)
    {
        Open(editing);
        QTRY_COMPARE(W<QComboBox>("cbOstraneBatteryType")->count(), 2);
        QTRY_COMPARE(W<QComboBox>("cbOstraneInverterType")->count(), 2);
        QTRY_COMPARE(W<QComboBox>("cbOstraneOccupancyLevel")->count(), 2);
        // The look-up combos fill in both modes. The last wait differs: edit mode waits for the
        // two strings from the details reply, and create mode waits for the two setup devices.
        if (editing)
            QTRY_COMPARE(W<QTreeWidget>("twOstranePanelDetailsWindow")->topLevelItemCount(), 2);
        else
            QTRY_COMPARE(W<QComboBox>("cbOstraneSerialNumber")->count(), 2);
    }

    // QComboBox emits activated only on user interaction, so it is emitted by hand after
    // setCurrentIndex to reach whatever the window connected to it.
    void Choose(const char* combo, int row)
    {
        QComboBox* box = W<QComboBox>(combo);
        box->setCurrentIndex(row);
        emit box->activated(row);
    }

    // A negative row leaves the direction as it is, e.g. -1 right after a reset keeps none chosen.
    // The click either appends a string or, while a string is being edited, writes into it.
    void AddString(int directionRow, int rating, int angle)
    {
        if (directionRow >= 0)
            W<QComboBox>("cbOstranePanelDirection")->setCurrentIndex(directionRow);
        W<QSpinBox>("sbOstraneStringRating")->setValue(rating);
        W<QSpinBox>("sbOstranePanelAngle")->setValue(angle);
        W<QPushButton>("btnOstranePanelDetailsAdd")->click();
    }

    QTreeWidgetItem* StringRow(int row)
    {
        return W<QTreeWidget>("twOstranePanelDetailsWindow")->topLevelItem(row);
    }

    // Emits itemClicked for column 0 directly rather than simulating a mouse click.
    void ClickString(int row)
    {
        QTreeWidget* tree = W<QTreeWidget>("twOstranePanelDetailsWindow");
        emit tree->itemClicked(tree->topLevelItem(row), 0);
    }

    // Saves with a reason; answers the TAKE NOTE box and the result box; returns the body sent.
    QJsonObject Save(const QString& path)
    {
        // Answers are used in the order the boxes appear: the reason prompt, the TAKE NOTE box,
        // then the result box. If fewer than three boxes show, or the path was not hit exactly
        // once, an empty object is returned so the caller's compare fails.
        answerer->enqueue(DialogAnswer::reason(QStringLiteral("New roof")));
        answerer->enqueue(DialogAnswer::accept());
        answerer->enqueue(DialogAnswer::accept());
        W<QPushButton>("btnOstraneDone")->click();
        if (!answerer->waitForDialogs(3) || server.count(path) != 1)
            return QJsonObject();
        return server.requests(path).first().json();
    }

private slots:
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        // Must come before any spy or queued connection carries these types.
        qRegisterMetaType<stOSTRANE_METADATA_OBJECT>();
        QVERIFY(server.start());
    }

    // Resetting every reply before each test undoes any failing or held reply a test set for
    // itself.
    void init()
    {
        server.clear();
        server.useForEndpoints();
        server.setResponse(kInverters, FakeResponse::envelope(true, "", kInverterRows));
        server.setResponse(kOccupancy, FakeResponse::envelope(true, "", kOccupancyRows));
        server.setResponse(kBatteries, FakeResponse::envelope(true, "", kBatteryRows));
        server.setResponse(kSetupDevices, FakeResponse::envelope(true, "", kSetupRows));
        server.setResponse(kDetails, FakeResponse::envelope(true, "", DetailsInfo()));
        server.setResponse(kCreate, FakeResponse::envelope(true, "", QJsonObject()));
        server.setResponse(kUpdate, FakeResponse::envelope(true, "", QJsonObject()));
        answerer = std::make_unique<DialogAnswerer>();
    }

    // Held replies are released before the editor is destroyed, and the editor is destroyed before
    // the answerer is checked, so no box can appear after the check.
    void cleanup()
    {
        server.releaseAll();
        editor.reset();
        QVERIFY2(answerer->unexpectedCount() == 0, qPrintable(answerer->problems().join('\n')));
        answerer.reset();
    }

    void openingState_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("create") << false;
        QTest::newRow("edit") << true;
    }

    // In both modes the UID and organisation fields are read-only, and Edit and Remove stay
    // disabled until a string is clicked. The direction combo has eight entries with none chosen,
    // and the rating starts at 1. Only create mode lists devices and only edit mode asks for
    // details. Every combo is editable with NoInsert, so typed text never becomes a new item.
    void openingState()
    {
        QFETCH(bool, editing);
        OpenLoaded(editing);
        QCOMPARE(W<QPushButton>("btnOstraneDone")->text(),
                 editing ? QStringLiteral("Update") : QStringLiteral("Create"));
        QCOMPARE(W<QComboBox>("cbOstraneSerialNumber")->isEnabled(), !editing);
        QVERIFY(!W<QLineEdit>("edtOstraneUID")->isEnabled());
        QVERIFY(!W<QLineEdit>("edtOstraneOrganisation")->isEnabled());
        QVERIFY(!W<QPushButton>("btnOstranePanelEdit")->isEnabled());
        QVERIFY(!W<QPushButton>("btnOstranePanelRemove")->isEnabled());
        QCOMPARE(W<QComboBox>("cbOstranePanelDirection")->count(), 8);
        QCOMPARE(W<QComboBox>("cbOstranePanelDirection")->currentIndex(), -1);
        QCOMPARE(W<QSpinBox>("sbOstraneStringRating")->value(), 1);
        QCOMPARE(server.count(kSetupDevices), editing ? 0 : 1);
        QTRY_COMPARE(server.count(kDetails), editing ? 1 : 0);
        for (const char* combo :
             {"cbOstraneSerialNumber", "cbOstraneOccupancyLevel", "cbOstraneInverterType",
              "cbOstraneBatteryType", "cbOstranePanelDirection", "cbOstraneLoadsheddingareas"}) {
            QVERIFY(W<QComboBox>(combo)->isEditable());
            QCOMPARE(W<QComboBox>(combo)->insertPolicy(), QComboBox::NoInsert);
        }
    }

    void editLoadsTheSystem()
    {
        OpenLoaded(true);
        // The details request carries only the device ID given on opening.
        QCOMPARE(server.requests(kDetails).first().json(), (QJsonObject{{"DeviceID", "00451"}}));
        QCOMPARE(W<QComboBox>("cbOstraneSerialNumber")->currentText(), QStringLiteral("OST-2291"));
        QCOMPARE(W<QLineEdit>("edtOstraneUID")->text(), QStringLiteral("00451"));
        QCOMPARE(W<QLineEdit>("edtOstraneOrganisation")->text(), QStringLiteral("Harbour Works"));
        QCOMPARE(W<QSpinBox>("sbOstraneBatteryQTY")->value(), 4);
        QCOMPARE(W<QDoubleSpinBox>("sbOstraneLatitude")->value(), -33.9249);
        QCOMPARE(W<QDoubleSpinBox>("sbOstraneLongitude")->value(), 18.4241);
        QCOMPARE(W<QComboBox>("cbOstraneLoadsheddingareas")->currentText(), QStringLiteral("Block 7"));
        QCOMPARE(W<QComboBox>("cbOstraneInverterType")->currentText(), QStringLiteral("Hybrid 8 kW"));
        QCOMPARE(W<QComboBox>("cbOstraneBatteryType")->currentText(), QStringLiteral("Lead acid 2 kWh"));
        QCOMPARE(W<QComboBox>("cbOstraneOccupancyLevel")->currentText(), QStringLiteral("Office hours"));
        // Direction 45 is shown by name as SouthWest, with the number itself in the fourth column
        // and the string ID in the last.
        QCOMPARE(RowTexts(StringRow(0)), (QStringList{"SouthWest", "5000", "30", "45", "71"}));
        // A direction number that is none of the eight shows no name.
        QCOMPARE(RowTexts(StringRow(1)), (QStringList{"", "1200", "10", "7", "72"}));
    }

    // A look-up refused with Status false shows its message followed by "\r\n". An HTTP 500 shows
    // a status text instead. Both appear as a critical box.
    void detailsWaitForEveryLookup_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");

        QTest::newRow("inverters refused")
            << kInverters << 200 << int(QMessageBox::Critical) << "No types.\r\n";
        QTest::newRow("occupancy refused")
            << kOccupancy << 200 << int(QMessageBox::Critical) << "No types.\r\n";
        QTest::newRow("batteries fail")
            << kBatteries << 500 << int(QMessageBox::Critical) << "Status: Internal server error.";
    }

    void detailsWaitForEveryLookup()
    {
        QFETCH(QString, failing);
        QFETCH(int, httpStatus);
        // Rows that expect HTTP 200 get a refusing envelope; the others get a bare status with an
        // empty body.
        server.setResponse(failing, httpStatus == 200
                                        ? FakeResponse::envelope(false, "No types.", QJsonValue())
                                        : FakeResponse::raw(httpStatus, ""));
        answerer->enqueue(DialogAnswer::accept());
        Open(true);
        QVERIFY(answerer->waitForDialogs(1));
        QTEST(answerer->seen().at(0).icon, "icon");
        QTEST(answerer->seen().at(0).text, "text");
        // One failing look-up does not stop the other two from being requested.
        QTRY_COMPARE(server.count(kInverters) + server.count(kOccupancy) + server.count(kBatteries), 3);
        QTest::qWait(100);
        // The form stays empty and a save stops at the first check.
        QCOMPARE(server.count(kDetails), 0);
        QCOMPARE(W<QTreeWidget>("twOstranePanelDetailsWindow")->topLevelItemCount(), 0);
    }

    // While the occupancy reply is held, the other two look-ups fill their combos but the details
    // are not requested. Releasing the held reply leads to exactly one details request, not one
    // per look-up, and the count stays 1 after a further wait.
    void detailsWaitForTheLastLookup()
    {
        FakeResponse held = FakeResponse::envelope(true, "", kOccupancyRows);
        held.hold = true;
        server.setResponse(kOccupancy, held);
        Open(true);
        QTRY_COMPARE(W<QComboBox>("cbOstraneInverterType")->count(), 2);
        QTRY_COMPARE(W<QComboBox>("cbOstraneBatteryType")->count(), 2);
        QTRY_COMPARE(server.heldCount(), 1);
        QTest::qWait(50);
        QCOMPARE(server.count(kDetails), 0);
        server.releaseAll();
        QTRY_COMPARE(server.count(kDetails), 1);
        QTest::qWait(50);
        QCOMPARE(server.count(kDetails), 1);
    }

    // Row 1 of the setup devices fills the UID, organisation and area from that row's values.
    void choosingADevice()
    {
        OpenLoaded(false);
        Choose("cbOstraneSerialNumber", 1);
        QCOMPARE(W<QLineEdit>("edtOstraneUID")->text(), QStringLiteral("00461"));
        QCOMPARE(W<QLineEdit>("edtOstraneOrganisation")->text(), QStringLiteral("Dunes Pump Station"));
        QCOMPARE(W<QComboBox>("cbOstraneLoadsheddingareas")->currentText(), QStringLiteral("Atlantis 3"));
    }

    void checksInOrder_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("message");
        // Each step fills one more required part, in the order they are checked.
        QTest::newRow("nothing") << 0 << "Please select a Ostrane device serial number.";
        QTest::newRow("device") << 1 << "Please select a Inverter type.";
        QTest::newRow("device, inverter") << 2 << "Please select a Battery type.";
        QTest::newRow("device, inverter, battery") << 3 << "Please add the Solar Systam Panel details.";
    }

    // Each row fills one more field than the row before, so the first missing one in checking
    // order produces the only box. The wait then confirms no second box appears and nothing is
    // posted.
    void checksInOrder()
    {
        QFETCH(int, steps);
        OpenLoaded(false);
        if (steps > 0)
            Choose("cbOstraneSerialNumber", 0);
        if (steps > 1)
            Choose("cbOstraneInverterType", 0);
        if (steps > 2)
            Choose("cbOstraneBatteryType", 0);
        answerer->enqueue(DialogAnswer::accept());
        W<QPushButton>("btnOstraneDone")->click();
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(answerer->seen().at(0).icon, int(QMessageBox::Information));
        QTEST(answerer->seen().at(0).text, "message");
        QTest::qWait(50);
        QCOMPARE(answerer->seen().size(), 1);
        QCOMPARE(server.count(kCreate), 0);
    }

    void typedNamesAreNotChoices()
    {
        // A typed text that names no row has no ID behind it.
        OpenLoaded(false);
        Choose("cbOstraneSerialNumber", 0);
        // The typed text matches the start of "Hybrid 8 kW" but no whole row, so the check still
        // treats the inverter as unchosen.
        W<QComboBox>("cbOstraneInverterType")->setEditText(QStringLiteral("Hybrid"));
        answerer->enqueue(DialogAnswer::accept());
        W<QPushButton>("btnOstraneDone")->click();
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text, QStringLiteral("Please select a Inverter type."));
    }

    // The chosen rows set the IDs: inverter row 1 gives 3, battery row 0 gives 4 and device row 0
    // gives 00460, 12 and area 1042. The occupancy level and string IDs are left out of a create
    // body. Reason and UserEmail go at the top level, beside OstraneMetaDataObject.
    void createBody()
    {
        OpenLoaded(false);
        Choose("cbOstraneSerialNumber", 0);
        Choose("cbOstraneInverterType", 1);
        Choose("cbOstraneBatteryType", 0);
        Choose("cbOstraneOccupancyLevel", 1); // not sent when creating
        W<QSpinBox>("sbOstraneBatteryQTY")->setValue(3);
        // Direction row 5 is sent as 45 and row 0 as 180, as the expected strings below show.
        AddString(5, 5000, 30); // SouthWest
        AddString(0, 3200, 15); // North
        W<QDoubleSpinBox>("sbOstraneLatitude")->setValue(-33.9249);
        W<QDoubleSpinBox>("sbOstraneLongitude")->setValue(18.4241);
        // The spy is made before saving because the window emits GoToMainScreen only after a
        // successful save.
        QSignalSpy closed(editor.get(), &EditorPage::GoToMainScreen);

        const QJsonObject body = Save(kCreate);
        QCOMPARE(answerer->seen().at(0).text,
                 QStringLiteral("Are you sure you want to create 00460 the Ostrane device?\r\nReason:"));
        QCOMPARE(answerer->seen().at(1).text, kTakeNote);
        QCOMPARE(answerer->seen().at(2).text, QStringLiteral("Ostrane data successfully created."));
        QCOMPARE(body.value("UserEmail"), QJsonValue(kEmail));
        QCOMPARE(body.value("Reason"), QJsonValue("New roof"));
        const QJsonObject expected{
            {"DeviceID", "00460"},
            {"OrganisationID", 12},
            {"OstraneTypeID", 3},
            {"BatteryTypeID", 4},
            {"BatteryQTY", 3},
            {"LoadsheddingAreaID", "1042"},
            {"Latitude", -33.9249},
            {"Longitude", 18.4241},
            {"SolarStrings",
             QJsonArray{QJsonObject{{"StringDirection", 45}, {"StringRating", 5000}, {"Angle", 30}},
                        QJsonObject{{"StringDirection", 180}, {"StringRating", 3200}, {"Angle", 15}}}}};
        QCOMPARE(body.value("OstraneMetaDataObject").toObject(), expected);
        QTRY_COMPARE(closed.count(), 1);
    }

    // Editing string 0 loads its values into the inputs and relabels Add as Update until the edit
    // is written. The edited string keeps ID 71 and row 6 sends 90. The untouched string keeps
    // direction 7. A string added while editing is sent with SolarStringID 0. The update body also
    // carries SolarWeatherSiteID and OccupancyLevelID from the loaded details.
    void updateBody()
    {
        OpenLoaded(true);
        // Change the first loaded string, add a new one.
        ClickString(0);
        W<QPushButton>("btnOstranePanelEdit")->click();
        QCOMPARE(W<QComboBox>("cbOstranePanelDirection")->currentText(), QStringLiteral("SouthWest"));
        QCOMPARE(W<QSpinBox>("sbOstraneStringRating")->value(), 5000);
        QCOMPARE(W<QSpinBox>("sbOstranePanelAngle")->value(), 30);
        QCOMPARE(W<QPushButton>("btnOstranePanelDetailsAdd")->text(), QStringLiteral("Update"));
        AddString(6, 5500, 25); // West
        QCOMPARE(W<QPushButton>("btnOstranePanelDetailsAdd")->text(), QStringLiteral("Add"));
        QCOMPARE(RowTexts(StringRow(0)), (QStringList{"West", "5500", "25", "90", "71"}));
        AddString(2, 800, 5); // East
        // A new area from a search.
        server.setResponse(kAreas, FakeResponse::envelope(true, "",
                                                          QJsonArray{QJsonObject{{"ID", "3301"},
                                                                                 {"Name", "Block 9"},
                                                                                 {"Region", "Cape Town"}}}));
        // The search result replaces the combo's items, so choosing index 0 sets area 3301 in
        // place of the loaded 1042.
        W<QLineEdit>("edtOstraneLoadsheddingarea")->setText(QStringLiteral("Block"));
        W<QPushButton>("btnOstraneLoadsheddingAreaSearch")->click();
        QTRY_COMPARE(W<QComboBox>("cbOstraneLoadsheddingareas")->count(), 1);
        Choose("cbOstraneLoadsheddingareas", 0);

        const QJsonObject body = Save(kUpdate);
        QCOMPARE(answerer->seen().at(0).text,
                 QStringLiteral("Are you sure you want to update 00451 the Ostrane device?\r\nReason:"));
        QCOMPARE(answerer->seen().at(2).text, QStringLiteral("Ostrane data successfully updated."));
        const QJsonObject expected{
            {"DeviceID", "00451"},
            {"OrganisationID", 12},
            {"OstraneTypeID", 3},
            {"BatteryTypeID", 5},
            {"BatteryQTY", 4},
            {"LoadsheddingAreaID", "3301"},
            {"Latitude", -33.9249},
            {"Longitude", 18.4241},
            {"SolarWeatherSiteID", 88},
            {"OccupancyLevelID", 2},
            {"SolarStrings",
             QJsonArray{
                 QJsonObject{
                     {"SolarStringID", 71}, {"StringDirection", 90}, {"StringRating", 5500}, {"Angle", 25}},
                 QJsonObject{
                     {"SolarStringID", 72}, {"StringDirection", 7}, {"StringRating", 1200}, {"Angle", 10}},
                 QJsonObject{
                     {"SolarStringID", 0}, {"StringDirection", -90}, {"StringRating", 800}, {"Angle", 5}}}}};
        QCOMPARE(body.value("OstraneMetaDataObject").toObject(), expected);
    }

    // Adding without a direction shows a box and adds no row. A successful add resets the
    // direction to none, the rating to 1 and the angle to 0, and leaves the new row's ID column
    // empty.
    void addingStrings()
    {
        OpenLoaded(false);
        answerer->enqueue(DialogAnswer::accept());
        AddString(-1, 5000, 30);
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text, QStringLiteral("Please select a panel direction."));
        QCOMPARE(W<QTreeWidget>("twOstranePanelDetailsWindow")->topLevelItemCount(), 0);

        AddString(5, 5000, 30);
        QCOMPARE(RowTexts(StringRow(0)), (QStringList{"SouthWest", "5000", "30", "45", ""}));
        QCOMPARE(W<QComboBox>("cbOstranePanelDirection")->currentIndex(), -1);
        QCOMPARE(W<QSpinBox>("sbOstraneStringRating")->value(), 1);
        QCOMPARE(W<QSpinBox>("sbOstranePanelAngle")->value(), 0);
    }

    // Starting an edit on row 0 and then clicking row 1 makes the update land on row 1, which
    // keeps its ID 72. Row 4 gives South, sent as direction 0, and row 0 is left as loaded.
    void editWritesIntoTheStringClickedLast()
    {
        OpenLoaded(true);
        ClickString(0);
        W<QPushButton>("btnOstranePanelEdit")->click();
        ClickString(1);
        AddString(4, 999, 9); // South
        QCOMPARE(RowTexts(StringRow(0)), (QStringList{"SouthWest", "5000", "30", "45", "71"}));
        QCOMPARE(RowTexts(StringRow(1)), (QStringList{"South", "999", "9", "0", "72"}));
    }

    // Removing the string under edit ends the edit, so Add appends a new string without an ID and
    // the remaining string keeps its values.
    void updateAfterTheEditedStringWasRemoved()
    {
        OpenLoaded(true);
        ClickString(0);
        W<QPushButton>("btnOstranePanelEdit")->click();
        W<QPushButton>("btnOstranePanelRemove")->click();
        QCOMPARE(W<QPushButton>("btnOstranePanelDetailsAdd")->text(), QStringLiteral("Add"));
        QVERIFY(!W<QPushButton>("btnOstranePanelEdit")->isEnabled());
        QVERIFY(!W<QPushButton>("btnOstranePanelRemove")->isEnabled());
        // The inputs of the removed string now make a new one; the one left is untouched.
        AddString(6, 700, 12);
        QTreeWidget* tree = W<QTreeWidget>("twOstranePanelDetailsWindow");
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(RowTexts(StringRow(0)), (QStringList{"", "1200", "10", "7", "72"}));
        QCOMPARE(RowTexts(StringRow(1)), (QStringList{"West", "700", "12", "90", ""}));
    }

    // Cancelling the reason prompt still shows the TAKE NOTE box, but no create request is sent.
    void cancelledReasonStillTakesNote()
    {
        OpenLoaded(false);
        Choose("cbOstraneSerialNumber", 0);
        Choose("cbOstraneInverterType", 0);
        Choose("cbOstraneBatteryType", 0);
        AddString(1, 100, 1);
        answerer->enqueue(DialogAnswer::cancel());
        answerer->enqueue(DialogAnswer::accept());
        W<QPushButton>("btnOstraneDone")->click();
        QVERIFY(answerer->waitForDialogs(2));
        QCOMPARE(answerer->seen().at(1).text, kTakeNote);
        QTest::qWait(100);
        QCOMPARE(server.count(kCreate), 0);
    }

    // An empty reason is accepted and sent as "". A refused update shows the server's message in a
    // critical box, and the window neither closes nor loses its strings.
    void failedSaveStaysOpen()
    {
        server.setResponse(kUpdate, FakeResponse::envelope(false, "Device is offline.", QJsonValue()));
        OpenLoaded(true);
        QSignalSpy closed(editor.get(), &EditorPage::GoToMainScreen);
        answerer->enqueue(DialogAnswer::reason(QString()));
        answerer->enqueue(DialogAnswer::accept());
        answerer->enqueue(DialogAnswer::accept());
        W<QPushButton>("btnOstraneDone")->click();
        QVERIFY(answerer->waitForDialogs(3));
        QCOMPARE(answerer->seen().at(2).icon, int(QMessageBox::Critical));
        QCOMPARE(answerer->seen().at(2).text, QStringLiteral("Device is offline."));
        QCOMPARE(server.requests(kUpdate).first().json().value("Reason"), QJsonValue(""));
        QTest::qWait(200);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(W<QTreeWidget>("twOstranePanelDetailsWindow")->topLevelItemCount(), 2);
    }

    // The queued reply answers the first search and is held. The second search gets the standing
    // reply and fills the combo with nothing chosen. Releasing the older reply afterwards leaves
    // the newer items in place.
    void areaSearch()
    {
        OpenLoaded(false);
        // The oldest search answers last: its answer must not replace the newer one.
        FakeResponse first =
            FakeResponse::envelope(true, "", QJsonArray{QJsonObject{{"ID", "1"}, {"Name", "Old"}}});
        first.hold = true;
        server.enqueueResponse(kAreas, first);
        server.setResponse(kAreas,
                           FakeResponse::envelope(true, "",
                                                  QJsonArray{QJsonObject{{"ID", "2"}, {"Name", "New A"}},
                                                             QJsonObject{{"ID", "3"}, {"Name", "New B"}}}));
        W<QPushButton>("btnOstraneLoadsheddingAreaSearch")->click();
        QTRY_COMPARE(server.heldCount(), 1);
        W<QLineEdit>("edtOstraneLoadsheddingarea")->setText(QStringLiteral("New"));
        W<QPushButton>("btnOstraneLoadsheddingAreaSearch")->click();
        QComboBox* areas = W<QComboBox>("cbOstraneLoadsheddingareas");
        QTRY_COMPARE(areas->count(), 2);
        QCOMPARE(areas->currentIndex(), -1);
        server.releaseAll();
        QTest::qWait(100);
        QCOMPARE(areas->count(), 2);
        QCOMPARE(areas->itemText(0), QStringLiteral("New A"));

        // The empty search text is sent as it is.
        const QList<RecordedRequest> searches = server.requests(kAreas);
        QCOMPARE(searches.size(), 2);
        QCOMPARE(searches.at(0).json(), (QJsonObject{{"area", ""}}));
        QCOMPARE(searches.at(1).json(), (QJsonObject{{"area", "New"}}));
    }

    // Two clicks on Back emit GoToMainScreen only once, even after a further wait.
    void backClosesOnce()
    {
        OpenLoaded(false);
        QSignalSpy closed(editor.get(), &EditorPage::GoToMainScreen);
        W<QPushButton>("btnOstraneBack")->click();
        W<QPushButton>("btnOstraneBack")->click();
        QTRY_COMPARE(closed.count(), 1);
        QTest::qWait(50);
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(TestAlterOstraneWindow)
#include "tst_alterostranewindow.moc"
