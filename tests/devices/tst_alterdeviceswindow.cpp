/*
 * GUI tests of the device create and edit page, driven through a fake API server and a dialog
 * answerer supplied by GuiFixture. A request handler answers a chain of lookup endpoints whose
 * returned IDs are computed from the ID each request sent, so a test can check which choice
 * produced which request. Paths named in heldPaths, and config lookups for one device type, are
 * held so tests can control the order replies arrive. Helpers open the page, pick combo entries,
 * click table rows through the meta-object system and run a full save that answers the reason and
 * result boxes and returns the JSON body sent. init reinstalls the handler and clears holds;
 * cleanup checks dialogs, destroys the page and releases held replies.
 */
#include "GuiFixture.h"
#include "devices/AlterDevicesWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// User email passed to the page; every save body must echo it as UserEmail.
const QString kAdmin = QStringLiteral("admin@example.com");
// The single warning text expected whenever save validation fails.
const QString kRequired = QStringLiteral("Please fill in all the required fields indicated with *");

// QJsonObject::insert replaces an existing key, so a repeated key keeps its last value.
QJsonObject Row(std::initializer_list<QPair<QString, QJsonValue>> members)
{
    QJsonObject object;
    for (const auto& member : members)
        object.insert(member.first, member.second);
    return object;
}

// One row in the shape GetTemplateParameters returns; IsUsed decides whether the row is sent in a
// create body.
QJsonObject Parameter(const QString& code, const QString& name, const QString& unit, int unitID,
                      const QString& formula, bool used)
{
    return {{"Code", code},       {"Name", name},  {"Unit", unit}, {"UnitOfMeasurementID", unitID},
            {"Formula", formula}, {"IsUsed", used}};
}

// The stored device of the edit cases: posting time 90 shows as 60.
QJsonObject StoredDevice()
{
    // The two parameters carry ParameterID 101 and 0 and the edit body must send both back with
    // those IDs; editBody also expects the type box to show this Description text, "Flow meter".
    return {{"DeviceDetails", QJsonObject{{"DeviceID", "D-42"},
                                          {"SerialNumber", "SN-42"},
                                          {"Name", "Pump"},
                                          {"Description", "Flow meter"},
                                          {"ConfigNumber", "C-11"},
                                          {"PrimaryCode", "P-stored"},
                                          {"SecondaryCode", "S-stored"},
                                          {"PostingTimeInMinutes", 90},
                                          {"SoftwareVersionID", 1111},
                                          {"SoftwareVersion", "S-111"},
                                          {"HardwareVersion", "H-11"},
                                          {"OrganisationID", 9},
                                          {"Organisation", "South"},
                                          {"Parameters", QJsonArray{QJsonObject{{"Code", "F1"},
                                                                                {"Name", "Flow"},
                                                                                {"Formula", "x*2"},
                                                                                {"UnitOfMeasurementID", 3},
                                                                                {"UnitOfMeasurement", "l/s"},
                                                                                {"ParameterID", 101}},
                                                                    QJsonObject{{"Code", "L1"},
                                                                                {"Name", "Level"},
                                                                                {"Formula", ""},
                                                                                {"UnitOfMeasurementID", 4},
                                                                                {"UnitOfMeasurement", "m"},
                                                                                {"ParameterID", 0}}}}}}};
}

} // namespace

class TestAlterDevicesWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Held as unique_ptr so cleanup can destroy the page before releasing held replies.
    std::unique_ptr<AlterDevicesWindow> editor;
    // Paths whose answers are held until the test releases them.
    QStringList heldPaths;
    // A configuration-number request for this device type is held.
    int holdConfigsOfType = 0;

    // findChild searches recursively by object name and returns nullptr when no child of that type
    // has the name.
    template <typename T> T* Child(const char* name) const { return editor->findChild<T*>(name); }
    QComboBox* Box(const char* name) const { return Child<QComboBox>(name); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(name); }
    QTableView* Parameters() const { return Child<QTableView>("tbDevicesDeviceParams"); }

    // Wraps a payload in a success envelope with an empty message.
    static FakeResponse Ok(const QJsonValue& info) { return FakeResponse::envelope(true, QString(), info); }

    // The stand-in cascade: each level's IDs are built from the key of the level above.
    std::optional<FakeResponse> Answer(const RecordedRequest& request)
    {
        const QString path = request.apiPath();
        const QJsonObject body = request.json();
        // Paths not listed below leave this empty; an empty answer lets the server fall back to
        // responses set with setResponse, which Save and failedLookUpNeverAsksDetails rely on.
        std::optional<FakeResponse> answer;
        if (path == "/GetOrganisations")
            answer = Ok(QJsonArray{Row({{"OrganisationID", 3}, {"Name", "North"}}),
                                   Row({{"OrganisationID", 9}, {"Name", "South"}})});
        else if (path == "/GetUnitsOfMeasurements")
            answer = Ok(QJsonArray{Row({{"UnitOfMeasurementID", 3}, {"Unit", "l/s"}}),
                                   Row({{"UnitOfMeasurementID", 4}, {"Unit", "m"}}),
                                   Row({{"UnitOfMeasurementID", 5}, {"Unit", "V"}})});
        else if (path == "/GetDeviceTypes")
            answer = Ok(QJsonArray{Row({{"DeviceTypeID", 1}, {"Type", "Flow"}}),
                                   Row({{"DeviceTypeID", 2}, {"Type", "Level"}})});
        else if (path == "/GetConfigNumbers") {
            const int type = body.value("DeviceTypeID").toInt();
            // Example: DeviceTypeID 2 gives ConfigNumberID 21 named "C-21" with codes "P-2" and
            // "S-2".
            answer = Ok(QJsonArray{Row({{"ConfigNumberID", type * 10 + 1},
                                        {"ConfigNumber", QString("C-%1").arg(type * 10 + 1)},
                                        {"PrimaryParameterCode", QString("P-%1").arg(type)},
                                        {"SecondaryParameterCode", QString("S-%1").arg(type)}})});
            // Lets cascadeLateReply hold only the request for one type while later types still
            // answer at once.
            answer->hold = type == holdConfigsOfType;
        } else if (path == "/GetHardwareVersions") {
            const int config = body.value("ConfigNumberID").toInt();
            // Config 21 gives hardware version 211 named "H-211".
            answer = Ok(QJsonArray{Row({{"HardwareVersionID", config * 10 + 1},
                                        {"Version", QString("H-%1").arg(config * 10 + 1)}})});
        } else if (path == "/GetSoftwareVersions") {
            const int hardware = body.value("HardwareVersionID").toInt();
            // Hardware 211 gives software 2111, plus a fixed version 7 in every list. Type 1
            // therefore leads 1 → 11 → 111 → 1111, the SoftwareVersionID the create body expects.
            answer = Ok(QJsonArray{Row({{"SoftwareVersionID", hardware * 10 + 1},
                                        {"Version", QString("S-%1").arg(hardware * 10 + 1)}}),
                                   Row({{"SoftwareVersionID", 7}, {"Version", "S-short"}})});
        } else if (path == "/GetTemplateParameters") {
            // Software version 7 has a single template parameter.
            if (body.value("SoftwareVersionID").toInt() == 7)
                answer = Ok(QJsonArray{Parameter("T1", "Temp", "V", 5, "", true)});
            else
                answer = Ok(QJsonArray{Parameter("F1", "Flow", "l/s", 3, "", true),
                                       Parameter("L1", "Level", "m", 4, "x/2", false),
                                       Parameter("V1", "Volt", "V", 5, "", true)});
        } else if (path == "/GetDeviceDetail")
            answer = Ok(StoredDevice());
        // Holding is applied after the answer is built, so any path above can be delayed.
        if (answer && heldPaths.contains(path))
            answer->hold = true;
        return answer;
    }

    void Open(bool isUpdate, bool isAdmin = true)
    {
        // Edit mode opens on device "D-42", the ID GetDeviceDetail must be asked for; create mode
        // passes an empty ID.
        editor = std::make_unique<AlterDevicesWindow>(nullptr, kAdmin, isUpdate,
                                                      isUpdate ? QStringLiteral("D-42") : QString(), isAdmin,
                                                      QStringLiteral("jwt-1"));
    }

    void Choose(const char* box, int index)
    {
        QComboBox* comboBox = Box(box);
        // Lists fill asynchronously, so this waits for the entry. setCurrentIndex alone does not
        // emit activated, which Qt sends only for user picks, so the signal is emitted here by
        // hand.
        QTRY_VERIFY(comboBox->count() > index);
        comboBox->setCurrentIndex(index);
        emit comboBox->activated(index);
    }

    // Picks the first entry of each level, down to the template parameters.
    void ChooseCascade(int softwareRow = 0)
    {
        // Index 0 at each level follows type 1, giving config 11, hardware 111 and software 1111,
        // or 7 for softwareRow 1.
        Choose("cbDevicesDeviceType", 0);
        Choose("cbDevicesDeviceConfig", 0);
        Choose("cbDevicesDeviceHV", 0);
        Choose("cbDevicesDeviceSV", softwareRow);
        // The default template has three rows; software version 7 has one.
        QTRY_VERIFY(Parameters()->model() && Parameters()->model()->rowCount() == (softwareRow == 0 ? 3 : 1));
    }

    void FillDetails()
    {
        Child<QLineEdit>("edtDevicesDeviceID")->setText("D-77");
        Child<QLineEdit>("edtDevicesDeviceName")->setText("Pump");
        Child<QLineEdit>("edtDevicesDeviceSN")->setText("SN-77");
        QTRY_COMPARE(Box("cbDevicesDeviceOrganisation")->count(), 2);
        // Index 0 is "North", so the body's OrganisationID becomes 3.
        Box("cbDevicesDeviceOrganisation")->setCurrentIndex(0);
    }

    void ClickRow(int row)
    {
        // The private slot is called by name with the row's index, as a click on the table would
        // deliver it.
        QMetaObject::invokeMethod(editor.get(), "on_tbDevicesDeviceParams_clicked",
                                  Q_ARG(QModelIndex, Parameters()->model()->index(row, 0)));
    }

    QString Cell(int row, int column) const
    {
        // Reads a cell's display text; booleans appear as "True" or "False".
        return Parameters()->model()->index(row, column).data().toString();
    }

    // Saves with a reason and answers the result box; the body sent.
    QJsonObject Save(const QString& path, const QString& label)
    {
        // Answers are queued in the order the boxes appear: the reason prompt first, then the
        // result box.
        gui.server.setResponse(path, FakeResponse::resultCode(0));
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("Installed")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnDevicesCreateDevice")->click();
        // A wrong or missing reason prompt returns an empty object, so the caller's body
        // comparison fails after the warning shows what appeared.
        if (!gui.answerer.waitForDialogs(1) || gui.answerer.seen().at(0).text != label) {
            qWarning("reason dialog: %s",
                     gui.answerer.seen().isEmpty() ? "none" : qPrintable(gui.answerer.seen().at(0).text));
            return {};
        }
        if (!gui.server.waitForCount(path, 1))
            return {};
        // The first request recorded on the path is the one this save produced.
        return gui.server.requests(path).at(0).json();
    }

private slots:
    void initTestCase()
    {
        // Registered before ClickRow passes a QModelIndex as a Q_ARG.
        qRegisterMetaType<QModelIndex>();
        QVERIFY(gui.Start());
    }

    void init()
    {
        gui.Reset();
        // Reinstalled for every test because failedLookUpNeverAsksDetails replaces the handler.
        gui.server.setHandler([this](const RecordedRequest& request) { return Answer(request); });
        heldPaths.clear();
        holdConfigsOfType = 0;
    }

    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        // The page is destroyed before held replies are released, and the next init resets the
        // fixture.
        editor.reset();
        gui.server.releaseAll();
    }

    // The details are asked for only once both the site and the unit lists have arrived.
    void detailsWaitForLookUps()
    {
        // Both lookups are held so the test can release them one at a time.
        heldPaths = QStringList{"/GetOrganisations", "/GetUnitsOfMeasurements"};
        Open(true);
        QVERIFY(gui.server.waitForCount("/GetOrganisations", 1));
        QVERIFY(gui.server.waitForCount("/GetUnitsOfMeasurements", 1));
        // While the lookups are pending, not even device types have been asked for.
        QCOMPARE(gui.server.count("/GetDeviceTypes"), 0);
        gui.server.releaseNext("/GetUnitsOfMeasurements");
        QTRY_COMPARE(Box("cbDevicesParameterUnit")->count(), 3);
        // With units in but sites still held, the detail request must still not be sent.
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/GetDeviceDetail"), 0);
        gui.server.releaseNext("/GetOrganisations");
        QVERIFY(gui.server.waitForCount("/GetDeviceDetail", 1));
        // Releasing the last lookup triggers exactly one detail request carrying only the device
        // ID.
        QCOMPARE(gui.server.requests("/GetDeviceDetail").at(0).json(), (QJsonObject{{"DeviceID", "D-42"}}));
        QTRY_COMPARE(Child<QLineEdit>("edtDevicesDeviceSN")->text(), QStringLiteral("SN-42"));
        QTest::qWait(50);
        // Waiting again proves the details are not requested a second time once they are shown.
        QCOMPARE(gui.server.count("/GetDeviceDetail"), 1);
    }

    void failedLookUpNeverAsksDetails()
    {
        gui.server.setResponse("/GetUnitsOfMeasurements",
                               FakeResponse::envelope(false, "No units.", QJsonValue()));
        // Returning nullopt for the units path makes the server use the failing envelope set
        // above.
        gui.server.setHandler([this](const RecordedRequest& request) -> std::optional<FakeResponse> {
            if (request.apiPath() == "/GetUnitsOfMeasurements")
                return std::nullopt;
            return Answer(request);
        });
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Open(true);
        QVERIFY(gui.answerer.waitForDialogs(1));
        // The page shows the server message followed by "\r\n" in a critical box.
        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("No units.\r\n"));
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Critical));
        QTRY_COMPARE(Box("cbDevicesDeviceOrganisation")->count(), 2);
        QTest::qWait(100);
        // Sites still arrive, yet one failed lookup is enough that details are never requested.
        QCOMPARE(gui.server.count("/GetDeviceDetail"), 0);
    }

    // Each choice asks the next level with the chosen row's ID; lists come with nothing chosen.
    void cascade()
    {
        Open(false);
        QTRY_COMPARE(Box("cbDevicesDeviceType")->count(), 2);
        // Lists arrive with no entry chosen.
        QCOMPARE(Box("cbDevicesDeviceType")->currentIndex(), -1);
        Choose("cbDevicesDeviceType", 1);
        QVERIFY(gui.server.waitForCount("/GetConfigNumbers", 1));
        // Index 1 is type ID 2, which the handler turns into config 21.
        QCOMPARE(gui.server.requests("/GetConfigNumbers").at(0).json(), (QJsonObject{{"DeviceTypeID", 2}}));
        QTRY_COMPARE(Box("cbDevicesDeviceConfig")->count(), 1);
        QCOMPARE(Box("cbDevicesDeviceConfig")->currentIndex(), -1);
        QCOMPARE(Box("cbDevicesDeviceConfig")->itemText(0), QStringLiteral("C-21"));
        Choose("cbDevicesDeviceConfig", 0);
        QVERIFY(gui.server.waitForCount("/GetHardwareVersions", 1));
        QCOMPARE(gui.server.requests("/GetHardwareVersions").at(0).json(),
                 (QJsonObject{{"ConfigNumberID", 21}}));
        Choose("cbDevicesDeviceHV", 0);
        QVERIFY(gui.server.waitForCount("/GetSoftwareVersions", 1));
        QCOMPARE(gui.server.requests("/GetSoftwareVersions").at(0).json(),
                 (QJsonObject{{"HardwareVersionID", 211}}));
        Choose("cbDevicesDeviceSV", 0);
        QVERIFY(gui.server.waitForCount("/GetTemplateParameters", 1));
        QCOMPARE(gui.server.requests("/GetTemplateParameters").at(0).json(),
                 (QJsonObject{{"SoftwareVersionID", 2111}}));
        QTRY_VERIFY(Parameters()->model() && Parameters()->model()->rowCount() == 3);
        // Column 3 holds the unit ID and stays hidden; in create mode column 5 is the visible
        // IsUsed column.
        QVERIFY(Parameters()->isColumnHidden(3));
        QVERIFY(!Parameters()->isColumnHidden(5));
        QCOMPARE(Parameters()->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("IsUsed"));
        // NoInsert keeps typed text from adding entries to any list.
        for (const char* name :
             {"cbDevicesDeviceType", "cbDevicesDeviceConfig", "cbDevicesDeviceHV", "cbDevicesDeviceSV",
              "cbDevicesDeviceOrganisation", "cbDevicesParameterUnit"})
            QCOMPARE(Box(name)->insertPolicy(), QComboBox::NoInsert);
    }

    // Two quick choices of type: the earlier type's late answer does not replace the later one's, and
    // an answer still due from a lower level is dropped too.
    void cascadeLateReply()
    {
        Open(false);
        QTRY_COMPARE(Box("cbDevicesDeviceType")->count(), 2);
        Choose("cbDevicesDeviceType", 0);
        Choose("cbDevicesDeviceConfig", 0);
        // Hardware replies are held from here on, so the second config choice leaves a reply
        // pending at a lower level.
        heldPaths = QStringList{"/GetHardwareVersions"};
        Choose("cbDevicesDeviceConfig", 0);
        QVERIFY(gui.server.waitForCount("/GetHardwareVersions", 1));

        // The type 1 config request is held, then type 2 is chosen and answered at once with
        // "C-21".
        holdConfigsOfType = 1;
        Choose("cbDevicesDeviceType", 0);
        QVERIFY(gui.server.waitForCount("/GetConfigNumbers", 2));
        Choose("cbDevicesDeviceType", 1);
        QVERIFY(gui.server.waitForCount("/GetConfigNumbers", 3));
        QTRY_COMPARE(Box("cbDevicesDeviceConfig")->itemText(0), QStringLiteral("C-21"));

        // Releasing the stale type 1 configs and the pending hardware list must change nothing:
        // one config entry, no hardware entries.
        gui.server.releaseAll();
        QTest::qWait(200);
        QCOMPARE(Box("cbDevicesDeviceConfig")->count(), 1);
        QCOMPARE(Box("cbDevicesDeviceConfig")->itemText(0), QStringLiteral("C-21"));
        QCOMPARE(Box("cbDevicesDeviceHV")->count(), 0);
    }

    void createBody()
    {
        Open(false);
        ChooseCascade();
        FillDetails();
        // The spin box value is sent as PostingTimeInMinutes unchanged.
        Child<QSpinBox>("sbDevicesDevicePostTime")->setValue(15);

        // Parameter buttons stay disabled until a row is clicked.
        QVERIFY(!Button("btnDevicesToggleParam")->isEnabled());
        ClickRow(1);
        QVERIFY(Button("btnDevicesToggleParam")->isEnabled());
        // Row 1 (L1) switches from unused to used and row 0 (F1) from used to unused.
        Button("btnDevicesToggleParam")->click();
        ClickRow(0);
        Button("btnDevicesToggleParam")->click();
        QCOMPARE(Cell(0, 5), QStringLiteral("False"));
        QCOMPARE(Cell(1, 5), QStringLiteral("True"));
        ClickRow(2);
        Child<QLineEdit>("edtDevicesParameterName")->setText("Battery volts");
        Button("btnDevicesSaveParameterName")->click();
        // Saving a name clears the name field.
        QVERIFY(Child<QLineEdit>("edtDevicesParameterName")->text().isEmpty());
        Child<QLineEdit>("edtDevicesParameterFormula")->setText("x/10");
        Button("btnDevicesSaveFormula")->click();
        // Unit index 1 is "m", so row 2 shows "m" with hidden unit ID 4 and the unit box returns
        // to no selection.
        Choose("cbDevicesParameterUnit", 1);
        QCOMPARE(Cell(2, 2), QStringLiteral("m"));
        QCOMPARE(Cell(2, 3), QStringLiteral("4"));
        QCOMPARE(Box("cbDevicesParameterUnit")->currentIndex(), -1);
        QVERIFY(Parameters()->isColumnHidden(3));

        // The reason prompt names the device being created.
        const QJsonObject body =
            Save("/CreateDevice", "Are you sure you want to create Pump device?\r\nReason:");
        // Only rows marked used are sent, so F1 is left out; create rows carry no ParameterID. P-1
        // and S-1 come from config 11, and QCOMPARE of QJsonObject fails on any extra or missing
        // key.
        const QJsonObject expected{
            {"UserEmail", kAdmin},
            {"Reason", "Installed"},
            {"DeviceObject",
             QJsonObject{{"DeviceID", "D-77"},
                         {"SerialNumber", "SN-77"},
                         {"Name", "Pump"},
                         {"PrimaryCode", "P-1"},
                         {"SecondaryCode", "S-1"},
                         {"PostingTimeInMinutes", 15},
                         {"SoftwareVersionID", 1111},
                         {"OrganisationID", 3},
                         {"Parameters", QJsonArray{QJsonObject{{"Code", "L1"},
                                                               {"Name", "Level"},
                                                               {"Formula", "x/2"},
                                                               {"UnitOfMeasurementID", 4}},
                                                   QJsonObject{{"Code", "V1"},
                                                               {"Name", "Battery volts"},
                                                               {"Formula", "x/10"},
                                                               {"UnitOfMeasurementID", 4}}}}}}};
        QCOMPARE(body, expected);
        // The second box reports the successful create.
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Device created successfully."));
    }

    void toggleAndEmptyInputs()
    {
        Open(false);
        ChooseCascade();
        ClickRow(0);
        Button("btnDevicesToggleParam")->click();
        // Toggling twice restores the original "True".
        Button("btnDevicesToggleParam")->click();
        QCOMPARE(Cell(0, 5), QStringLiteral("True"));

        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // An empty formula and an empty name each raise their own warning, in the order clicked.
        Button("btnDevicesSaveFormula")->click();
        Button("btnDevicesSaveParameterName")->click();
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("Please add a formula"));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Please add a custom name"));
        Child<QLineEdit>("edtDevicesParameterFormula")->setText("typed");
        // Deleting the formula empties both the cell and the line edit, even when text was typed.
        Button("btnDevicesDeleteFormula")->click();
        QCOMPARE(Cell(0, 4), QString());
        QVERIFY(Child<QLineEdit>("edtDevicesParameterFormula")->text().isEmpty());
    }

    // A replaced parameter table forgets the clicked row: nothing can write past the new table's end.
    void replacedTableForgetsRow()
    {
        Open(false);
        ChooseCascade();
        ClickRow(2);
        // Clicking row 2 is remembered by the page.
        QCOMPARE(editor->RememberedParameterRow(), 2);
        Choose("cbDevicesDeviceSV", 1);
        QTRY_COMPARE(Parameters()->model()->rowCount(), 1);
        // Switching to software 7 loads a one-row table and resets the remembered row to -1.
        QCOMPARE(editor->RememberedParameterRow(), -1);
        for (const char* name : {"btnDevicesToggleParam", "btnDevicesSaveFormula", "btnDevicesDeleteFormula",
                                 "btnDevicesSaveParameterName"})
            QVERIFY2(!Button(name)->isEnabled(), name);
        QVERIFY(!Box("cbDevicesParameterUnit")->isEnabled());

        Child<QLineEdit>("edtDevicesParameterFormula")->setText("x");
        // Calling the slots directly bypasses the disabled buttons; with no remembered row they
        // must leave the one-row table untouched.
        QMetaObject::invokeMethod(editor.get(), "on_btnDevicesSaveFormula_clicked");
        QMetaObject::invokeMethod(editor.get(), "on_btnDevicesToggleParam_clicked");
        QMetaObject::invokeMethod(editor.get(), "on_cbDevicesParameterUnit_activated", Q_ARG(int, 0));
        QCOMPARE(Parameters()->model()->rowCount(), 1);

        FillDetails();
        const QJsonObject body =
            Save("/CreateDevice", "Are you sure you want to create Pump device?\r\nReason:");
        const QJsonArray sent = body.value("DeviceObject").toObject().value("Parameters").toArray();
        // The single template row goes out unchanged, with software version 7.
        QCOMPARE(sent, (QJsonArray{QJsonObject{
                           {"Code", "T1"}, {"Name", "Temp"}, {"Formula", ""}, {"UnitOfMeasurementID", 5}}}));
        QCOMPARE(body.value("DeviceObject").toObject().value("SoftwareVersionID").toInt(), 7);
    }

    void editBody_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::newRow("administrator") << true;
        QTest::newRow("not an administrator") << false;
    }

    // Every row goes with its ParameterID; the stored codes and version go back unchanged.
    void editBody()
    {
        QFETCH(bool, isAdmin);
        Open(true, isAdmin);
        QTRY_COMPARE(Child<QLineEdit>("edtDevicesDeviceID")->text(), QStringLiteral("D-42"));
        // The stored 90 minutes is shown as 60.
        QCOMPARE(Child<QSpinBox>("sbDevicesDevicePostTime")->value(), 60);
        QCOMPARE(Box("cbDevicesDeviceType")->currentText(), QStringLiteral("Flow meter"));
        QCOMPARE(Box("cbDevicesDeviceSV")->currentText(), QStringLiteral("S-111"));
        QCOMPARE(Box("cbDevicesDeviceOrganisation")->currentText(), QStringLiteral("South"));
        QVERIFY(!Child<QLineEdit>("edtDevicesDeviceID")->isEnabled());
        for (const char* name :
             {"cbDevicesDeviceType", "cbDevicesDeviceConfig", "cbDevicesDeviceHV", "cbDevicesDeviceSV"})
            QVERIFY2(!Box(name)->isEnabled(), name);
        // In edit mode column 5 is the hidden ParameterID and IsUsed is not shown.
        QVERIFY(Parameters()->isColumnHidden(3) && Parameters()->isColumnHidden(5));
        QCOMPARE(Parameters()->model()->headerData(5, Qt::Horizontal).toString(),
                 QStringLiteral("ParameterID"));
        // Only administrators see parameter details and can change the S/N and posting time.
        QCOMPARE(Child<QGroupBox>("gbDevicesParameterDetails")->isHidden(), !isAdmin);
        QCOMPARE(Child<QLineEdit>("edtDevicesDeviceSN")->isEnabled(), isAdmin);
        QCOMPARE(Child<QSpinBox>("sbDevicesDevicePostTime")->isEnabled(), isAdmin);
        QCOMPARE(Button("btnDevicesCreateDevice")->text(), QStringLiteral("Update"));
        if (isAdmin) {
            ClickRow(0);
            // In edit mode rows cannot be toggled, but formulas can still be saved.
            QVERIFY(!Button("btnDevicesToggleParam")->isEnabled());
            QVERIFY(Button("btnDevicesSaveFormula")->isEnabled());
        }

        const QJsonObject body =
            Save("/EditDevice", "Are you sure you want to update Pump device?\r\nReason:");
        // Every stored row is sent with its ParameterID, 0 included; posting time goes out as the
        // shown 60, and codes and software version come from the stored device.
        const QJsonObject expected{
            {"UserEmail", kAdmin},
            {"Reason", "Installed"},
            {"DeviceObject", QJsonObject{{"DeviceID", "D-42"},
                                         {"SerialNumber", "SN-42"},
                                         {"Name", "Pump"},
                                         {"PrimaryCode", "P-stored"},
                                         {"SecondaryCode", "S-stored"},
                                         {"PostingTimeInMinutes", 60},
                                         {"SoftwareVersionID", 1111},
                                         {"OrganisationID", 9},
                                         {"Parameters", QJsonArray{QJsonObject{{"Code", "F1"},
                                                                               {"Name", "Flow"},
                                                                               {"Formula", "x*2"},
                                                                               {"UnitOfMeasurementID", 3},
                                                                               {"ParameterID", 101}},
                                                                   QJsonObject{{"Code", "L1"},
                                                                               {"Name", "Level"},
                                                                               {"Formula", ""},
                                                                               {"UnitOfMeasurementID", 4},
                                                                               {"ParameterID", 0}}}}}}};
        QCOMPARE(body, expected);
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::newRow("UID") << "edtDevicesDeviceID";
        QTest::newRow("S/N") << "edtDevicesDeviceSN";
        QTest::newRow("name") << "edtDevicesDeviceName";
        QTest::newRow("site") << "cbDevicesDeviceOrganisation";
        QTest::newRow("other site typed over the chosen one") << "typed site";
        QTest::newRow("software version") << "cbDevicesDeviceSV";
    }

    void requiredFields()
    {
        QFETCH(QString, emptied);
        Open(false);
        ChooseCascade();
        FillDetails();
        // Text typed over the editable site box that matches no entry fails validation like an
        // empty site.
        if (emptied == "typed site")
            Box("cbDevicesDeviceOrganisation")->setEditText(QStringLiteral("Somewhere else"));
        else if (auto* line = editor->findChild<QLineEdit*>(emptied);
                 line && !line->parent()->inherits("QComboBox"))
            line->clear();
        else
            Box(qPrintable(emptied))->setCurrentIndex(-1);
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnDevicesCreateDevice")->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).text, kRequired);
        // The wait shows that no create request follows the warning.
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/CreateDevice"), 0);
    }

    // Without the administrator flag the S/N cannot be typed, so a new device is never saved.
    void nonAdministratorCannotCreate()
    {
        // Without the administrator flag the S/N field is disabled, so it stays empty and the
        // required-fields check fails.
        Open(false, false);
        QVERIFY(!Child<QLineEdit>("edtDevicesDeviceSN")->isEnabled());
        QVERIFY(Child<QGroupBox>("gbDevicesParameterDetails")->isHidden());
        ChooseCascade();
        Child<QLineEdit>("edtDevicesDeviceID")->setText("D-77");
        Child<QLineEdit>("edtDevicesDeviceName")->setText("Pump");
        QTRY_COMPARE(Box("cbDevicesDeviceOrganisation")->count(), 2);
        Box("cbDevicesDeviceOrganisation")->setCurrentIndex(0);
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnDevicesCreateDevice")->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).text, kRequired);
    }

    // A refused save keeps the page open; a successful one closes it after its box.
    void saveResult()
    {
        Open(true);
        QTRY_COMPARE(Child<QLineEdit>("edtDevicesDeviceID")->text(), QStringLiteral("D-42"));
        QSignalSpy done(editor.get(), &EditorPage::GoToMainScreen);

        // Responses are queued per save: code 5 first, then code 0.
        gui.server.enqueueResponse("/EditDevice", FakeResponse::resultCode(5));
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("r")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnDevicesCreateDevice")->click();
        QVERIFY(gui.answerer.waitForDialogs(2));
        // Code 5 on edit is shown as the serial-number clash in a critical box.
        QCOMPARE(gui.answerer.seen().at(1).text,
                 QStringLiteral("The serial number allready exists in the database."));
        QCOMPARE(gui.answerer.seen().at(1).icon, int(QMessageBox::Critical));
        QTest::qWait(200);
        // After a refusal the page stays open.
        QCOMPARE(done.count(), 0);

        gui.server.enqueueResponse("/EditDevice", FakeResponse::resultCode(0));
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("r")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnDevicesCreateDevice")->click();
        // The second save's reason prompt and result box are the third and fourth dialogs.
        QVERIFY(gui.answerer.waitForDialogs(4));
        QCOMPARE(gui.answerer.seen().at(3).text, QStringLiteral("Device updated successfully."));
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(150);
        // The page asks to return to the main screen once, after its success box, and not again.
        QCOMPARE(done.count(), 1);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAlterDevicesWindow)
#include "tst_alterdeviceswindow.moc"
