/*
 * Drives the dashboard-group editor through its widgets against a fake server and a queue of
 * scripted dialog answers, checking both what it shows and the JSON it sends. Every test starts in
 * init with canned site, user and device look-ups. It then opens the editor with Open or
 * OpenForSite, which wait until those look-ups have filled the combos and the users table before
 * anything is clicked. Dialog answers are queued on gui.answerer before the click that raises
 * them, and each dialog is checked by its index with GUI_EXPECT_DIALOG. cleanup runs
 * GUI_CHECK_DIALOGS before the editor is destroyed.
 */
#include "GuiFixture.h"
#include "dashboards/AlterDashboardGroupWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Wraps a look-up result in a successful envelope with an empty message, the shape every look-up
// here answers with.
FakeResponse Info(const QJsonValue& info)
{
    return FakeResponse::envelope(true, QString(), info);
}

// Tests pick "North Yard" (ID 2) by combo index 0 and "South Bay" (ID 5) by index 1, so the combo
// keeps this order.
const QJsonArray kSites{QJsonObject{{"OrganisationID", 2}, {"Name", "North Yard"}},
                        QJsonObject{{"OrganisationID", 5}, {"Name", "South Bay"}}};
// User IDs are strings, one that looks numeric and one that does not, so the sent bodies can show
// that both stay text.
const QJsonArray kUsers{QJsonObject{{"UserID", "17"}, {"FirstName", "Ann"}, {"LastName", "Lee"}},
                        QJsonObject{{"UserID", "u-2"}, {"FirstName", "Bo"}, {"LastName", "Ng"}}};
// Combo rows 0 to 3 are Pump, Tank, Valve and Meter in this order, which AddDevice's comboRow
// relies on; "0042" shows that the leading zero of a text ID comes back unchanged.
const QJsonArray kDevices{
    QJsonObject{{"DeviceID", "0042"}, {"Name", "Pump"}}, QJsonObject{{"DeviceID", "D-7"}, {"Name", "Tank"}},
    QJsonObject{{"DeviceID", "D-8"}, {"Name", "Valve"}}, QJsonObject{{"DeviceID", "D-9"}, {"Name", "Meter"}}};

using Rows = QVector<QStringList>;

} // namespace

class TestAlterDashboardGroupWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Built for each test by Open or directly in failedSiteLookUpLoadsNoDetails, and reset in
    // cleanup.
    std::unique_ptr<AlterDashboardGroupWindow> editor;

    // Finds a widget by object name anywhere under the editor, so each name here must match the
    // editor's own object names.
    template <class T> T* Child(const char* name) const { return editor->findChild<T*>(name); }
    QTreeWidget* Tree() const { return Child<QTreeWidget>("twDashGroupsDevicesInGroup"); }

    // Name, position and ID of every devices-tree row, top to bottom.
    Rows TreeRows() const
    {
        // Reads the three visible columns, so that a whole tree can be compared to one Rows
        // literal.
        Rows rows;
        for (int row = 0; row < Tree()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = Tree()->topLevelItem(row);
            rows.append({item->text(0), item->text(1), item->text(2)});
        }
        return rows;
    }

    // Builds the editor as the fixture's admin with its token; in update mode groupID names the
    // group to load. Waiting for both sites in the combo means the site look-up has answered
    // before the test goes on.
    void Open(bool isUpdate, int groupID = 0)
    {
        editor = std::make_unique<AlterDashboardGroupWindow>(nullptr, GuiFixture::Admin(), isUpdate, groupID,
                                                             GuiFixture::Token());
        QTRY_COMPARE(Child<QComboBox>("cbDashGroupsOrganisation")->count(), 2);
    }

    // Create mode, site "South Bay" chosen, its lists loaded.
    void OpenForSite()
    {
        Open(false);
        QComboBox* site = Child<QComboBox>("cbDashGroupsOrganisation");
        // setCurrentIndex alone does not emit activated, which Qt emits only on user interaction,
        // so the test emits it itself to start the site's look-ups.
        site->setCurrentIndex(1);
        emit site->activated(1);
        // Four devices and two user rows mean that both look-ups for South Bay have come back.
        QTRY_COMPARE(Child<QComboBox>("cbDashGroupsDevice")->count(), 4);
        QTRY_VERIFY(Child<QTableView>("tbDashGroupsUsersInGroup")->model() &&
                    Child<QTableView>("tbDashGroupsUsersInGroup")->model()->rowCount() == 2);
    }

    // Picks a device by its combo row (0 Pump to 3 Meter) and a position, then presses Add as a
    // user would.
    void AddDevice(int comboRow, int position)
    {
        Child<QComboBox>("cbDashGroupsDevice")->setCurrentIndex(comboRow);
        Child<QSpinBox>("sbDashGroupsDevicePosition")->setValue(position);
        Child<QPushButton>("btnDashGroupsAddDevice")->click();
    }

    // Adds one row to the users selection without clearing earlier ones; createBody selects row 1
    // and then row 0, and expects u-2 before 17.
    void SelectUser(int row)
    {
        QTableView* users = Child<QTableView>("tbDashGroupsUsersInGroup");
        users->selectionModel()->select(users->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Emits itemClicked directly with a column, since the editor reacts to which column was
    // clicked.
    void ClickDevice(int row, int column) { emit Tree()->itemClicked(Tree()->topLevelItem(row), column); }

private slots:
    void initTestCase()
    {
        // Start must succeed once before any test; init only resets the fixture.
        QVERIFY(gui.Start());
        // Registers the custom type with Qt's meta-type system, which queued signals and QVariant
        // need before they can carry it.
        qRegisterMetaType<stDASH_OBJECT>();
    }

    void init()
    {
        // These are the default answers for every test; single tests override one endpoint after
        // this.
        gui.Reset();
        gui.server.setResponse("/GetOrganisations", Info(kSites));
        gui.server.setResponse("/GetUsersInOrganisation", Info(kUsers));
        gui.server.setResponse("/GetDevicesInOrganisation", Info(kDevices));
    }

    void cleanup()
    {
        // Runs after every test; the editor is destroyed before gui.Finish.
        GUI_CHECK_DIALOGS(gui);
        editor.reset();
        gui.Finish();
    }

    // In create mode the device area stays disabled and no group detail is fetched until a site is
    // activated. Activating a site locks the site combo and asks for that site's users and devices
    // by its OrganisationID.
    void createModeWaitsForTheSite()
    {
        Open(false);
        QVERIFY(!Child<QGroupBox>("gbDashboardGroupDevices")->isEnabled());
        QCOMPARE(Child<QPushButton>("btnDashGroupsCreateGroup")->text(), QStringLiteral("Create"));
        // No site is preselected, even though two are loaded.
        QCOMPARE(Child<QComboBox>("cbDashGroupsOrganisation")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>("cbDashGroupsOrganisation")->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(gui.server.count("/GetDashboardGroupDetail"), 0);

        QComboBox* site = Child<QComboBox>("cbDashGroupsOrganisation");
        site->setCurrentIndex(0);
        emit site->activated(0);
        QVERIFY(!site->isEnabled());
        QVERIFY(Child<QGroupBox>("gbDashboardGroupDevices")->isEnabled());
        QVERIFY(gui.server.waitForCount("/GetUsersInOrganisation", 1));
        QVERIFY(gui.server.waitForCount("/GetDevicesInOrganisation", 1));
        // Index 0 is North Yard, so both look-ups carry ID 2.
        QCOMPARE(gui.server.requests("/GetDevicesInOrganisation").at(0).json(),
                 (QJsonObject{{"OrganisationID", 2}}));
        QCOMPARE(gui.server.requests("/GetUsersInOrganisation").at(0).json(),
                 (QJsonObject{{"OrganisationID", 2}}));
    }

    // Pump, Tank and Valve are added at 1, 2 and 3, then Meter at the given position. At 1 or 2,
    // the rows from that place on shift down by one. At 7, Meter keeps 7 and nothing is
    // renumbered, so positions can leave a gap. The spin box then shows the position just used
    // plus one (2, 3 or 8).
    void positionsAfterInserts_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("spinBox");

        QTest::newRow("at 1") << 1
                              << Rows{{"Meter", "1", "D-9"},
                                      {"Pump", "2", "0042"},
                                      {"Tank", "3", "D-7"},
                                      {"Valve", "4", "D-8"}}
                              << 2;
        QTest::newRow("in the middle")
            << 2
            << Rows{{"Pump", "1", "0042"}, {"Meter", "2", "D-9"}, {"Tank", "3", "D-7"}, {"Valve", "4", "D-8"}}
            << 3;
        QTest::newRow("past the end")
            << 7
            << Rows{{"Pump", "1", "0042"}, {"Tank", "2", "D-7"}, {"Valve", "3", "D-8"}, {"Meter", "7", "D-9"}}
            << 8;
    }

    void positionsAfterInserts()
    {
        QFETCH(int, position);
        QFETCH(Rows, rows);
        QFETCH(int, spinBox);
        OpenForSite();
        AddDevice(0, 1);
        AddDevice(1, 2);
        AddDevice(2, 3);
        AddDevice(3, position);
        QCOMPARE(TreeRows(), rows);
        QCOMPARE(Child<QSpinBox>("sbDashGroupsDevicePosition")->value(), spinBox);
    }

    // A press with no device chosen and a second add of the same device each raise only an
    // information box; the tree keeps its one Pump row.
    void addRefusals()
    {
        OpenForSite();
        gui.answerer.enqueue(DialogAnswer::accept());
        // Index -1 clears the combo's choice, so Add has no device.
        Child<QComboBox>("cbDashGroupsDevice")->setCurrentIndex(-1);
        Child<QPushButton>("btnDashGroupsAddDevice")->click();
        GUI_EXPECT_DIALOG(gui, 0, "QMessageBox", "Please select a device.", QMessageBox::Information);

        AddDevice(0, 1);
        gui.answerer.enqueue(DialogAnswer::accept());
        // Pump again at position 4 is refused: the device is the duplicate, not the place.
        AddDevice(0, 4);
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "The device is allready assigned to this group.",
                          QMessageBox::Information);
        QCOMPARE(TreeRows(), (Rows{{"Pump", "1", "0042"}}));
    }

    // Two devices of one name: Remove takes the clicked one and renumbers from its own place.
    void removeTheClickedRow()
    {
        // The group loaded in update mode has two Pump rows (A and C), so removal must follow the
        // clicked row and not a match by name.
        gui.server.setResponse(
            "/GetDashboardGroupDetail",
            Info(QJsonObject{
                {"DashboardGroupDetails",
                 QJsonObject{
                     {"DashboardGroupID", 9},
                     {"GroupName", "Pumps"},
                     {"OrganisationID", 5},
                     {"Organisation", "South Bay"},
                     {"UsersInDashboardGroup", QJsonArray{QJsonObject{{"UserID", "u-2"}}}},
                     {"DevicesInDashboardGroup",
                      QJsonArray{
                          QJsonObject{{"DeviceID", "A"}, {"DevicePosition", 1}, {"Name", "Pump"}},
                          QJsonObject{{"DeviceID", "B"}, {"DevicePosition", 2}, {"Name", "Tank"}},
                          QJsonObject{{"DeviceID", "C"}, {"DevicePosition", 3}, {"Name", "Pump"}},
                          QJsonObject{{"DeviceID", "D"}, {"DevicePosition", 4}, {"Name", "Meter"}}}}}}}));
        Open(true, 9);
        QTRY_COMPARE(Tree()->topLevelItemCount(), 4);
        QPushButton* remove = Child<QPushButton>("btnDashGroupsRemoveDevice");
        QVERIFY(!remove->isEnabled());
        // A click in column 1 of the third row leaves Remove disabled; only a click in column 0
        // enables it.
        ClickDevice(2, 1);
        QVERIFY(!remove->isEnabled());
        ClickDevice(2, 0);
        QVERIFY(remove->isEnabled());
        remove->click();
        // Removing C at 3 moves D from 4 to 3, while the rows before it keep their numbers.
        QCOMPARE(TreeRows(), (Rows{{"Pump", "1", "A"}, {"Tank", "2", "B"}, {"Meter", "3", "D"}}));
        QVERIFY(!remove->isEnabled());
        // The removed row is forgotten: a second Remove changes nothing.
        remove->click();
        QCOMPARE(Tree()->topLevelItemCount(), 3);

        // Removing Tank B in row 1 moves Meter D from 3 to 2.
        ClickDevice(1, 0);
        remove->click();
        QCOMPARE(TreeRows(), (Rows{{"Pump", "1", "A"}, {"Meter", "2", "D"}}));
    }

    // The name is checked first, then the users, then the devices. An empty name wins even when
    // users and devices are given, and each case shows exactly one message.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withUser");
        QTest::addColumn<bool>("withDevice");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << "" << false << false << "Please add a group name.";
        QTest::newRow("no name, rest given") << "" << true << true << "Please add a group name.";
        QTest::newRow("no user") << "G" << false << true << "Please select users to be in this group.";
        QTest::newRow("no device") << "G" << true << false << "Please add devices to the group.";
    }

    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(bool, withUser);
        QFETCH(bool, withDevice);
        QFETCH(QString, message);
        OpenForSite();
        Child<QLineEdit>("edtDashGroupsGroupName")->setText(name);
        if (withUser)
            SelectUser(0);
        if (withDevice)
            AddDevice(0, 1);
        gui.answerer.enqueue(DialogAnswer::accept());
        Child<QPushButton>("btnDashGroupsCreateGroup")->click();
        GUI_EXPECT_DIALOG(gui, 0, "QMessageBox", message, QMessageBox::Information);
        // A single dialog shows that the checks stop at the first failure.
        QCOMPARE(gui.answerer.seen().size(), 1);
        QCOMPARE(gui.server.count("/CreateDashboardGroup"), 0);
    }

    // The name holds a quote and a backslash to show they reach the JSON unchanged. Tank added at
    // 1 after Pump at 1 pushes Pump to 2, so the body lists D-7 at 1 and 0042 at 2.
    void createBody()
    {
        OpenForSite();
        Child<QLineEdit>("edtDashGroupsGroupName")->setText(QStringLiteral("Yard \"A\" \\ B"));
        SelectUser(1);
        SelectUser(0);
        AddDevice(0, 1);
        AddDevice(1, 1);
        gui.server.setResponse("/CreateDashboardGroup", FakeResponse::resultCode(0));
        QSignalSpy done(editor.get(), &EditorPage::GoToMainScreen);
        // The first answer fills the reason prompt and the second accepts the success box that
        // follows it.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("new")));
        gui.answerer.enqueue(DialogAnswer::accept());
        Child<QPushButton>("btnDashGroupsCreateGroup")->click();

        GUI_EXPECT_DIALOG(gui, 0, "QInputDialog",
                          "Are you sure you want to create the Yard \"A\" \\ B dashboard group?\r\nReason:");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Dashboard group(s) created successfully.",
                          QMessageBox::Information);
        const QJsonObject body = gui.server.requests("/CreateDashboardGroup").value(0).json();
        // Reason and UserEmail sit beside the group object, not inside it, and the site is South
        // Bay's ID 5.
        QCOMPARE(body,
                 (QJsonObject{
                     {"DashboardGroupObject",
                      QJsonObject{{"GroupName", "Yard \"A\" \\ B"},
                                  {"OrganisationID", 5},
                                  {"UsersInDashboardGroup",
                                   QJsonArray{QJsonObject{{"UserID", "u-2"}}, QJsonObject{{"UserID", "17"}}}},
                                  {"DevicesInDashboardGroup",
                                   QJsonArray{QJsonObject{{"DeviceID", "D-7"}, {"DevicePosition", 1}},
                                              QJsonObject{{"DeviceID", "0042"}, {"DevicePosition", 2}}}}}},
                     {"UserEmail", GuiFixture::Admin()},
                     {"Reason", "new"}}));
        QTRY_COMPARE(done.count(), 1);
    }

    // An edit sends the loaded group's ID and site, whatever the site combo shows.
    void editBody()
    {
        // The loaded group has one user, u-2, and one device, A at position 1.
        gui.server.setResponse(
            "/GetDashboardGroupDetail",
            Info(QJsonObject{
                {"DashboardGroupDetails",
                 QJsonObject{{"DashboardGroupID", 9},
                             {"GroupName", "Pumps"},
                             {"OrganisationID", 5},
                             {"Organisation", "South Bay"},
                             {"UsersInDashboardGroup", QJsonArray{QJsonObject{{"UserID", "u-2"}}}},
                             {"DevicesInDashboardGroup",
                              QJsonArray{QJsonObject{
                                  {"DeviceID", "A"}, {"DevicePosition", 1}, {"Name", "Pump"}}}}}}}));
        Open(true, 9);
        QCOMPARE(Child<QPushButton>("btnDashGroupsCreateGroup")->text(), QStringLiteral("Update"));
        // In update mode the site combo is disabled from the start.
        QVERIFY(!Child<QComboBox>("cbDashGroupsOrganisation")->isEnabled());
        QTRY_COMPARE(Child<QLineEdit>("edtDashGroupsGroupName")->text(), QStringLiteral("Pumps"));
        QCOMPARE(gui.server.requests("/GetDashboardGroupDetail").at(0).json(),
                 (QJsonObject{{"DashboardGroupID", 9}}));
        QCOMPARE(Child<QComboBox>("cbDashGroupsOrganisation")->currentText(), QStringLiteral("South Bay"));
        QTableView* users = Child<QTableView>("tbDashGroupsUsersInGroup");
        QTRY_VERIFY(users->model() && users->model()->rowCount() == 2);
        // The group's one user shows as the table's only selected row, read back by the UserID in
        // column 0.
        QCOMPARE(users->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(users->selectionModel()->selectedRows().at(0).data().toString(), QStringLiteral("u-2"));
        QTRY_COMPARE(Child<QComboBox>("cbDashGroupsDevice")->count(), 4);
        QCOMPARE(Child<QSpinBox>("sbDashGroupsDevicePosition")->value(), 1);

        // Valve (D-8) is added at 2, after A at 1.
        AddDevice(2, 2);
        // Result code 11 gives a critical "Nothing to be updated." box, and the editor stays open.
        gui.server.setResponse("/EditDashboardGroup", FakeResponse::resultCode(11));
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("more")));
        gui.answerer.enqueue(DialogAnswer::accept());
        Child<QPushButton>("btnDashGroupsCreateGroup")->click();
        GUI_EXPECT_DIALOG(gui, 0, "QInputDialog",
                          "Are you sure you want to update the Pumps dashboard group?\r\nReason:");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Nothing to be updated.", QMessageBox::Critical);
        const QJsonObject group = gui.server.requests("/EditDashboardGroup")
                                      .value(0)
                                      .json()
                                      .value("DashboardGroupObject")
                                      .toObject();
        // ID 9 and site 5 come from the loaded details.
        QCOMPARE(group.value("DashboardGroupID"), QJsonValue(9));
        QCOMPARE(group.value("OrganisationID"), QJsonValue(5));
        QCOMPARE(group.value("UsersInDashboardGroup"),
                 QJsonValue(QJsonArray{QJsonObject{{"UserID", "u-2"}}}));
        QCOMPARE(group.value("DevicesInDashboardGroup"),
                 QJsonValue(QJsonArray{QJsonObject{{"DeviceID", "A"}, {"DevicePosition", 1}},
                                       QJsonObject{{"DeviceID", "D-8"}, {"DevicePosition", 2}}}));
        QVERIFY(!editor->IsClosing());
    }

    // When the site look-up fails, its message is shown with "\r\n" appended. The group's details
    // are then not asked for, even in update mode with an ID.
    void failedSiteLookUpLoadsNoDetails()
    {
        gui.server.setResponse("/GetOrganisations", FakeResponse::envelope(false, "No sites.", QJsonValue()));
        gui.answerer.enqueue(DialogAnswer::accept());
        editor = std::make_unique<AlterDashboardGroupWindow>(nullptr, GuiFixture::Admin(), true, 9,
                                                             GuiFixture::Token());
        GUI_EXPECT_DIALOG(gui, 0, "QMessageBox", "No sites.\r\n", QMessageBox::Critical);
        // The wait gives any detail request time to reach the server before the count.
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/GetDashboardGroupDetail"), 0);
    }
};

QTEST_MAIN(TestAlterDashboardGroupWindow)
#include "tst_alterdashboardgroupwindow.moc"
