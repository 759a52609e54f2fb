// The dashboard group page against the stand-in server, as a newcomer tries it: a group is created with
// two users and ordered devices, edited and deleted, and the list follows each step.
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "dashboards/AlterDashboardGroupWindow.h"
#include "dashboards/DashboardGroupsWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// Each test starts from the responder reset to the sample data taken once in initTestCase, and
// from a new DashboardGroupsWindow showing three groups.
class TestDashboardsStandin : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Filled by StartWithSampleData and reused by each reset in init.
    QJsonObject data;
    std::unique_ptr<DashboardGroupsWindow> screen;

    // The group names the list currently shows; the counts and the name checks are made on these.
    QStringList Names() const { return GuiFixture::ShownNames(screen.get()); }

    // Picks a device by its shown text, sets its position and presses add; findText gives -1 when
    // no device has that text, which clears the choice.
    static void AddDevice(AlterDashboardGroupWindow* editor, const QString& name, int position)
    {
        auto* devices = editor->findChild<QComboBox*>("cbDashGroupsDevice");
        devices->setCurrentIndex(devices->findText(name));
        editor->findChild<QSpinBox*>("sbDashGroupsDevicePosition")->setValue(position);
        editor->findChild<QPushButton*>("btnDashGroupsAddDevice")->click();
    }

    // Reads the device tree as id@position, column 2 holding the id and column 1 the position, so
    // orders compare as lists such as FM-0001@1.
    static QStringList TreeIds(AlterDashboardGroupWindow* editor)
    {
        QStringList ids;
        auto* tree = editor->findChild<QTreeWidget*>("twDashGroupsDevicesInGroup");
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            ids << tree->topLevelItem(row)->text(2) + "@" + tree->topLevelItem(row)->text(1);
        return ids;
    }

private slots:
    void initTestCase()
    {
        // A non-empty result is a start-up problem and fails the run with that text.
        const QString problem = StandinResponder::StartWithSampleData(gui, &data);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        StandinResponder::ResetWith(gui, data);
        screen = std::make_unique<DashboardGroupsWindow>(nullptr, GuiFixture::Admin(), GuiFixture::Token());
        // The list loads asynchronously; waiting for three names makes each test begin after it
        // has arrived.
        screen->Refresh();
        QTRY_COMPARE(Names().size(), 3);
    }

    void cleanup()
    {
        // Dialogs are checked while the screen still exists; then the screen goes and the fixture
        // finishes.
        GUI_CHECK_DIALOGS(gui);
        screen.reset();
        gui.Finish();
    }

    void createEditAndDelete()
    {
        GuiFixture::Press(screen.get(), "btnDisplayFormAdd");
        // QPointer turns null once the editor is deleted, which the test later waits for.
        QPointer<AlterDashboardGroupWindow> editor = screen->findChild<AlterDashboardGroupWindow*>();
        QVERIFY(editor);
        auto* site = editor->findChild<QComboBox*>("cbDashGroupsOrganisation");
        QTRY_VERIFY(site->count() > 0);
        const int harbour = site->findText("Harbour Works");
        site->setCurrentIndex(harbour);
        // setCurrentIndex does not emit activated, which comes only from user action, so it is
        // emitted by hand to make the editor load the site's users and devices.
        emit site->activated(harbour);
        auto* users = editor->findChild<QTableView*>("tbDashGroupsUsersInGroup");
        QTRY_VERIFY(users->model() && users->model()->rowCount() == 2);
        // Four devices belong to the chosen site.
        QTRY_COMPARE(editor->findChild<QComboBox*>("cbDashGroupsDevice")->count(), 4);
        users->selectAll();
        editor->findChild<QLineEdit*>("edtDashGroupsGroupName")->setText("Harbour flows");
        AddDevice(editor, "Harbour outlet flow", 1);
        // Inlet also asks for position 1, so it goes first and outlet moves to 2.
        AddDevice(editor, "Harbour inlet flow", 1);
        AddDevice(editor, "Harbour quay flow", 3);
        // Inlet FM-0001 at 1, outlet FM-0002 moved to 2, quay FM-0004 at 3.
        QCOMPARE(TreeIds(editor), QStringList({"FM-0001@1", "FM-0002@2", "FM-0004@3"}));
        // Answers are used in order: a reason text for the save, then OK on the success box.
        gui.answerer.enqueue(DialogAnswer::reason("new"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        editor->findChild<QPushButton*>("btnDashGroupsCreateGroup")->click();
        // Index 1 of the seen dialogs, after the reason prompt at 0.
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Dashboard group(s) created successfully.");
        // The editor deletes itself after a successful create.
        QTRY_VERIFY(editor.isNull());
        QTRY_COMPARE(Names().size(), 4);
        QCOMPARE(Names().last(), QStringLiteral("Harbour flows"));

        // The new group opens with what was saved; one device goes, the other stays first.
        GuiFixture::SelectIds(screen.get(), {"4"});
        // Id 4 is the group just created, the fourth in the list.
        GuiFixture::Press(screen.get(), "btnDisplayFormEdit");
        editor = screen->findChild<AlterDashboardGroupWindow*>();
        QVERIFY(editor);
        auto* tree = editor->findChild<QTreeWidget*>("twDashGroupsDevicesInGroup");
        QTRY_COMPARE(tree->topLevelItemCount(), 3);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Harbour inlet flow"));
        // Clicking the first item selects it for removal; the devices left renumber from 1.
        emit tree->itemClicked(tree->topLevelItem(0), 0);
        editor->findChild<QPushButton*>("btnDashGroupsRemoveDevice")->click();
        QCOMPARE(TreeIds(editor), QStringList({"FM-0002@1", "FM-0004@2"}));
        users = editor->findChild<QTableView*>("tbDashGroupsUsersInGroup");
        // Both users chosen at create are selected again when the saved group loads.
        QTRY_VERIFY(users->model() && users->selectionModel()->selectedRows().size() == 2);
        gui.answerer.enqueue(DialogAnswer::reason("fewer"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // The current model is kept so that the reload can be detected by a new model taking its
        // place.
        const QStandardItemModel* shownBefore = screen->ListModel();
        editor->findChild<QPushButton*>("btnDashGroupsCreateGroup")->click();
        // Index 3 comes after the create's two dialogs and this save's reason prompt at 2.
        GUI_EXPECT_DIALOG(gui, 3, "QMessageBox", "Dashboard group updated successfully.");
        QTRY_VERIFY(editor.isNull());
        // The list reloads after the editor closes; a selection made before it arrives would go with it.
        QTRY_VERIFY(screen->ListModel() != shownBefore);

        // Deleting the new group raises a reason prompt and then the success box.
        GuiFixture::SelectIds(screen.get(), {"4"});
        gui.answerer.enqueue(DialogAnswer::reason("done"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        // Index 5 follows the delete's reason prompt at 4.
        GUI_EXPECT_DIALOG(gui, 5, "QMessageBox", "Dashboard group(s) deleted successfully.");
        // Back to the three sample groups.
        QTRY_COMPARE(Names().size(), 3);
        QVERIFY(!Names().contains("Harbour flows"));
    }
};

QTEST_MAIN(TestDashboardsStandin)
#include "tst_dashboardsstandin.moc"
