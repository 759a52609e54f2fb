/*
 * Checks the dashboard-groups list window: which of its shared buttons are shown, and how Delete
 * asks for one reason and sends one request per selected group. It also checks how Edit opens the
 * group editor in the window's page stack and how Back returns from it. Each test starts from a
 * list loaded with three groups, the first marked main, while every endpoint without its own
 * answer gets an empty successful envelope. Selection and button presses go through GuiFixture
 * helpers, and dialogs are answered from a queue.
 */
#include "GuiFixture.h"
#include "dashboards/AlterDashboardGroupWindow.h"
#include "dashboards/DashboardGroupsWindow.h"

#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QString kReasonLabel =
    QStringLiteral("Are you sure you want to delete the selected dashboard group(s)?\r\nReason:");

// Builds one list row; only the ID, the name and IsMain differ between rows.
QJsonObject Group(int id, const QString& name, bool isMain)
{
    return {{"DashboardGroupID", id},    {"Name", name},      {"Organisation", "North Yard"},
            {"ContactPerson", "Pieter"}, {"TotalDevices", 2}, {"TotalUsers", 1},
            {"IsMain", isMain},          {"IsEnabled", true}};
}

} // namespace

class TestDashboardGroupsWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    std::unique_ptr<DashboardGroupsWindow> window;

    // Collects the group ID from each recorded delete body as text, in the order the requests were
    // recorded.
    QStringList SentGroupIds() const
    {
        QStringList ids;
        for (const RecordedRequest& request : gui.server.requests("/DeleteDashboardGroup"))
            ids << QString::number(request.json().value("DashboardGroupID").toInt());
        return ids;
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }

    // The window is built and refreshed for each test, and the test waits for all three rows, so
    // every test starts from a loaded list.
    void init()
    {
        gui.Reset();
        gui.server.setResponse(
            "/GetDashboardGroups",
            FakeResponse::envelope(
                true, QString(),
                QJsonArray{Group(1, "Main", true), Group(2, "Pumps", false), Group(3, "Tanks", false)}));
        // The editor's look-ups and details answer empty.
        gui.server.setFallback(FakeResponse::envelope(true, QString(), QJsonArray{}));
        window = std::make_unique<DashboardGroupsWindow>(nullptr, GuiFixture::Admin(), GuiFixture::Token());
        window->Refresh();
        QTRY_COMPARE(window->ListModel()->rowCount(), 3);
    }

    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        window.reset();
        gui.Finish();
    }

    void offersEditAndDeleteOnly()
    {
        // show() is needed because isVisible is true only for a widget whose window has been
        // shown.
        window->show();
        for (const char* hidden : {"btnDisplayFormEnableDisable", "btnDisplayFormViewDetails",
                                   "btnDisplayFormDataExport", "btnDisplayFormNotificationReport"})
            QVERIFY2(!window->findChild<QPushButton*>(hidden)->isVisible(), hidden);
        for (const char* shown :
             {"btnDisplayFormEdit", "btnDisplayFormDelete", "btnDisplayFormCancelSelection"})
            QVERIFY2(window->findChild<QPushButton*>(shown)->isVisible(), shown);
    }

    // Three selected groups give one reason prompt, one request each with the same empty reason
    // and the admin's email, and a single success box. The IDs are sorted before the comparison,
    // so the order of the requests does not matter.
    void threeDeletesGiveOneSummary()
    {
        gui.server.setResponse("/DeleteDashboardGroup", FakeResponse::resultCode(0));
        GuiFixture::SelectIds(window.get(), {"3", "2", "1"});
        gui.answerer.enqueue(DialogAnswer::reason(QString()));
        gui.answerer.enqueue(DialogAnswer::accept());
        GuiFixture::Press(window.get(), "btnDisplayFormDelete");

        GUI_EXPECT_DIALOG(gui, 0, "QInputDialog", kReasonLabel);
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Dashboard group(s) deleted successfully.",
                          QMessageBox::Information);
        QCOMPARE(gui.answerer.seen().size(), 2);
        QStringList sent = SentGroupIds();
        sent.sort();
        QCOMPARE(sent, QStringList({"1", "2", "3"}));
        for (const RecordedRequest& request : gui.server.requests("/DeleteDashboardGroup")) {
            // An empty reason goes out as an empty string, not as null or a missing key.
            QCOMPARE(request.json().value("Reason"), QJsonValue(""));
            QCOMPARE(request.json().value("UserEmail").toString(), GuiFixture::Admin());
        }
    }

    // Result code 3 maps to the main-group refusal, which is dialog 1 because the reason prompt is
    // dialog 0. The request for group 1 is still sent once.
    void mainGroupIsRefused()
    {
        gui.server.setResponse("/DeleteDashboardGroup", FakeResponse::resultCode(3));
        GuiFixture::SelectIds(window.get(), {"1"});
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("tidy")));
        gui.answerer.enqueue(DialogAnswer::accept());
        GuiFixture::Press(window.get(), "btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "The main group of an organisation cannot be deleted.",
                          QMessageBox::Critical);
        QCOMPARE(SentGroupIds(), QStringList({"1"}));
    }

    // Cancelling the reason prompt ends the delete; the 50 ms wait gives any request time to
    // arrive before zero is counted.
    void cancelledReasonSendsNothing()
    {
        GuiFixture::SelectIds(window.get(), {"2"});
        gui.answerer.enqueue(DialogAnswer::cancel());
        GuiFixture::Press(window.get(), "btnDisplayFormDelete");
        QVERIFY(gui.answerer.waitForDialogs(1));
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/DeleteDashboardGroup"), 0);
    }

    // Zero selected rows and two selected rows both get the same information box.
    void editNeedsOneRow_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("none") << QStringList();
        QTest::newRow("two") << QStringList{"1", "2"};
    }

    void editNeedsOneRow()
    {
        QFETCH(QStringList, ids);
        GuiFixture::SelectIds(window.get(), ids);
        gui.answerer.enqueue(DialogAnswer::accept());
        GuiFixture::Press(window.get(), "btnDisplayFormEdit");
        GUI_EXPECT_DIALOG(gui, 0, "QMessageBox", "Select a single item to edit.", QMessageBox::Information);
        // No editor child was created.
        QVERIFY(!window->findChild<AlterDashboardGroupWindow*>());
    }

    // Edit opens the editor for the selected group; Back closes it once and reloads the list.
    void editorPageOpensAndCloses()
    {
        GuiFixture::SelectIds(window.get(), {"2"});
        GuiFixture::Press(window.get(), "btnDisplayFormEdit");
        // The QPointer turns null once the editor is deleted, which is how the test sees it close.
        QPointer<AlterDashboardGroupWindow> editor = window->findChild<AlterDashboardGroupWindow*>();
        QVERIFY(editor);
        auto* pages = window->findChild<QStackedWidget*>("swDisplayForm");
        QCOMPARE(pages->currentWidget(), editor.data());
        // The details are asked for once, with the selected group's ID 2.
        QTRY_COMPARE(gui.server.count("/GetDashboardGroupDetail"), 1);
        QCOMPARE(
            gui.server.requests("/GetDashboardGroupDetail").at(0).json().value("DashboardGroupID").toInt(),
            2);

        const int listsBefore = gui.server.count("/GetDashboardGroups");
        GuiFixture::Press(editor, "btnDashGroupsBack");
        // Back is pressed twice, yet the list reloads once and the stack returns to page 0; the
        // 150 ms wait checks that no second reload follows.
        GuiFixture::Press(editor, "btnDashGroupsBack");
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(pages->currentIndex(), 0);
        QTRY_COMPARE(gui.server.count("/GetDashboardGroups"), listsBefore + 1);
        QTest::qWait(150);
        QCOMPARE(gui.server.count("/GetDashboardGroups"), listsBefore + 1);
    }
};

QTEST_MAIN(TestDashboardGroupsWindow)
#include "tst_dashboardgroupswindow.moc"
