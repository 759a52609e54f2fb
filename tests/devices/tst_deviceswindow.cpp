/*
 * Drives DevicesWindow against the GuiFixture test server, with a new window made for each test
 * function. init gives every lookup endpoint an empty reply and the list three devices. MakeWindow
 * then waits until the first list load and the site filter are both answered, so request counts
 * start known: GetDevices at 1 and two requests in total. Deletes are steered through queued
 * dialog answers and through server replies held back and released one at a time. The checks cover
 * which requests went out, in which order and with which body, the dialogs shown, and whether the
 * list reloads. cleanup checks the dialogs, destroys the window and then releases any replies
 * still held.
 */
#include "GuiFixture.h"
#include "devices/AlterDevicesWindow.h"
#include "devices/DevicesWindow.h"
#include "devices/ViewDeviceDetailsWindow.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Passed to each window as the user and expected as UserEmail in every delete request.
const QString kAdmin = QStringLiteral("admin@example.com");
// The label of the reason input dialog, including its \r\n line break, as compared by
// GUI_EXPECT_DIALOG.
const QString kReasonLabel =
    QStringLiteral("Are you sure you want to delete the selected devices(s)?\r\nReason:");

// One list entry in the server's reply shape; the serial number is derived from the UID, so
// Device("D-1", "Pump") carries "SN-D-1".
QJsonObject Device(const QString& uid, const QString& name)
{
    return {{"UID", uid},
            {"SerialNumber", "SN-" + uid},
            {"Name", name},
            {"Organisation", "North Yard"},
            {"DeviceType", "Flow"},
            {"ConfigNumber", "C-1"},
            {"HardwareVersion", "H1"},
            {"SoftwareVersion", "S1"},
            {"NextPostingTime", "2024-03-10 14:00"}};
}

QJsonArray ThreeDevices()
{
    // Three entries, which is the row count MakeWindow waits for.
    return {Device("D-1", "Pump"), Device("D-2", "Tank"), Device("D-3", "Valve")};
}

// "0".."7": that result code; "http500": an internal server error.
FakeResponse Reply(const QString& what)
{
    // Gives a raw HTTP 500 whose body is not a result envelope.
    if (what == QLatin1String("http500"))
        return FakeResponse::raw(500, "boom");
    // Every other text is read as a number and becomes that result code.
    return FakeResponse::resultCode(what.toInt());
}

// A result envelope whose Status is code. ItemID 17 comes back as the id of the follow-up delete,
// and the description starts the question the page asks.
FakeResponse SoleDevice(int code)
{
    return FakeResponse::envelope(
        true, QString(),
        QJsonObject{{"Status", code}, {"ItemID", 17}, {"ItemDescription", "Only device of A."}});
}

} // namespace

// Each test function gets a fresh window from init, with the server state reset beforehand.
class TestDevicesWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    std::unique_ptr<DevicesWindow> window;

    QTableView* View() const { return GuiFixture::ListView(window.get()); }
    QPushButton* Button(const char* name) const { return window->findChild<QPushButton*>(name); }
    void Select(const QStringList& ids) { GuiFixture::SelectIds(window.get(), ids); }
    void Press(const char* name) { GuiFixture::Press(window.get(), name); }

    // Replaces any earlier window, so pageButtons can rebuild it with its own administrator flag
    // after init built one.
    void MakeWindow(bool isAdmin)
    {
        window = std::make_unique<DevicesWindow>(nullptr, kAdmin, isAdmin, GuiFixture::Token());
        window->Refresh();
        // The list and its site filter go on two connections: both are answered before a test begins, so
        // neither reaches the server during the test, or during the next one.
        QTRY_VERIFY(window->ListModel()->rowCount() == 3 && !GuiFixture::RequestsOut(window.get()));
    }

    // The DeviceID of each recorded /DeleteDevice request, in the order the server received them.
    QStringList SentDeviceIds() const
    {
        QStringList ids;
        for (const RecordedRequest& request : gui.server.requests("/DeleteDevice"))
            ids.append(request.json().value("DeviceID").toString());
        return ids;
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }

    // Reset comes before the responses so that nothing from the previous test remains. The lookups
    // reply with empty arrays, so only the list has content.
    void init()
    {
        gui.Reset();
        gui.server.setResponse("/GetDevices", FakeResponse::envelope(true, QString(), ThreeDevices()));
        gui.server.setResponse("/GetOrganisations", FakeResponse::envelope(true, QString(), QJsonArray()));
        gui.server.setResponse("/GetUnitsOfMeasurements",
                               FakeResponse::envelope(true, QString(), QJsonArray()));
        gui.server.setResponse("/GetDeviceTypes", FakeResponse::envelope(true, QString(), QJsonArray()));
        gui.server.setResponse("/GetDeviceLatestPost", FakeResponse::envelope(true, QString(), QJsonArray()));
        MakeWindow(true);
    }

    // The dialogs are checked while the window still exists; replies a test left held are released
    // only after the window is destroyed.
    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        window.reset();
        gui.server.releaseAll();
    }

    // Runs pageButtons once for an administrator and once for another user.
    void pageButtons_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::newRow("administrator") << true;
        QTest::newRow("not an administrator") << false;
    }

    // Everyone edits, views, exports and deletes; only an administrator adds. The UID stays in view.
    void pageButtons()
    {
        QFETCH(bool, isAdmin);
        // Rebuilt here because init always makes an administrator window.
        MakeWindow(isAdmin);
        // With nothing selected these five buttons are shown but disabled.
        for (const char* name : {"btnDisplayFormCancelSelection", "btnDisplayFormViewDetails",
                                 "btnDisplayFormEdit", "btnDisplayFormDelete", "btnDisplayFormDataExport"}) {
            QVERIFY2(!Button(name)->isHidden(), name);
            QVERIFY2(!Button(name)->isEnabled(), name);
        }
        // These two buttons stay hidden for both kinds of user.
        for (const char* name : {"btnDisplayFormEnableDisable", "btnDisplayFormNotificationReport"})
            QVERIFY2(Button(name)->isHidden(), name);
        QCOMPARE(Button("btnDisplayFormAdd")->isHidden(), !isAdmin);
        // A reload must not change whether Add is shown, so the same check is made again once the
        // reload has reached the server.
        const int loads = gui.server.count("/GetDevices");
        window->Refresh();
        QTRY_COMPARE(gui.server.count("/GetDevices"), loads + 1);
        QCOMPARE(Button("btnDisplayFormAdd")->isHidden(), !isAdmin);

        QVERIFY(!View()->isColumnHidden(0));
        // The UID column stretches and is titled UID; the list has nine columns in all.
        QCOMPARE(View()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(View()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("UID"));
        QCOMPARE(View()->model()->columnCount(), 9);
    }

    // Devices go one at a time: the next request leaves only when the reply to the one before is in.
    void sequence_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refreshed");

        // The selection order is deliberately not the list order; the sent order must follow the
        // selection, D-3 first.
        QTest::newRow("three deleted")
            << QStringList{"D-3", "D-1", "D-2"} << QStringList{"0", "0", "0"} << int(QMessageBox::Information)
            << "Device(s) deleted successfully." << true;
        // The first is gone: the list shows it.
        QTest::newRow("second fails, third never sent")
            << QStringList{"D-1", "D-2", "D-3"} << QStringList{"0", "3"} << int(QMessageBox::Critical)
            << "Delete stopped. Message while deleting device:\n\rThe device does not exist." << true;
        // No device is deleted, so the list is not reloaded.
        QTest::newRow("server error stops")
            << QStringList{"D-2", "D-3"} << QStringList{"http500"} << int(QMessageBox::Critical)
            << "Status: Internal server error." << false;
    }

    void sequence()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, replies);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(bool, refreshed);

        // Each reply is held, so a request waits at the server until the test releases it; this
        // proves the next request is sent only after the previous reply.
        for (const QString& reply : replies)
            gui.server.enqueueResponse("/DeleteDevice", FakeResponse::held(Reply(reply)));
        Select(selected);
        // Only one Ok is queued, because the page ends every case with a single message box.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("Scrapped")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Press("btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 0, "QInputDialog", kReasonLabel);

        // Releases the held replies one by one while the lambda reports that the window is still
        // deleting. It returns an empty text on success, otherwise a description of what went
        // wrong.
        const QString walk =
            gui.ReleaseOneAtATime("/DeleteDevice", replies.size(), [this] { return window->IsDeleting(); });
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", text, icon);
        // Only the first replies.size() devices are sent: in the failing case D-1 and D-2, never
        // D-3.
        QCOMPARE(SentDeviceIds(), selected.mid(0, replies.size()));
        for (const RecordedRequest& request : gui.server.requests("/DeleteDevice")) {
            QCOMPARE(request.json().value("Reason").toString(), QStringLiteral("Scrapped"));
            QCOMPARE(request.json().value("UserEmail").toString(), kAdmin);
        }
        QVERIFY(!window->IsDeleting());
        // When a reload is expected, the second GetDevices is waited for; the first came from
        // MakeWindow.
        if (refreshed)
            QVERIFY(gui.server.waitForCount("/GetDevices", 2));
        // A short pause lets any late request arrive before the exact counts are taken.
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/GetDevices"), refreshed ? 2 : 1);
        QCOMPARE(gui.server.count("/DeleteDevice"), replies.size());
    }

    // Codes 4 to 7: the device is the only device of another record, which the page offers to delete.
    void followUp_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("followUpReply");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("failure");

        // The question is the item description followed by this prefix and the kind's own ending;
        // the texts must match the page exactly.
        const QString prefix = "Only device of A.\n\rDo you want to also want to delete this ";
        struct Kind
        {
            int code;
            const char* name;
            const char* path;
            const char* idKey;
            const char* asked;
            const char* failure;
        };
        // Each kind pairs a result code with the follow-up endpoint and the key under which the
        // item id is sent. The failure texts for data plots and attachments end at the line break,
        // so startsWith accepts any message after it.
        const Kind kinds[] = {
            {4, "notification", "/DeleteNotification", "NotificationBandID", "notification?",
             "Delete stopped. Message while deleting notification:\n\rThe notification does not exist."},
            {5, "data plot", "/DeleteDataPlot", "DataPlotID", "plot?",
             "Delete stopped. Message while deleting data plot:\n\r"},
            {6, "attachment", "/DeleteAttachment", "ServiceID", "attachement?",
             "Delete stopped. Message while deleting attachment:\n\r"},
            {7, "report", "/DeleteReport", "ServiceGroupID", "report?",
             "Delete stopped. Message while deleting report:\n\rThe report does not exist."},
        };
        for (const Kind& kind : kinds) {
            const QString question = prefix + kind.asked;
            // Three rows per kind: answer Yes and the follow-up succeeds, answer No, answer Yes
            // and the follow-up fails with code 3.
            QTest::addRow("%s, yes", kind.name)
                << kind.code << true << "0" << kind.path << kind.idKey << question << "";
            // For No no follow-up request may be made, so the row carries no id key.
            QTest::addRow("%s, no", kind.name)
                << kind.code << false << "" << kind.path << "" << question << "";
            QTest::addRow("%s delete fails", kind.name)
                << kind.code << true << "3" << kind.path << kind.idKey << question << kind.failure;
        }
    }

    void followUp()
    {
        QFETCH(int, code);
        QFETCH(bool, yes);
        QFETCH(QString, followUpReply);
        QFETCH(QString, path);
        QFETCH(QString, idKey);
        QFETCH(QString, question);
        QFETCH(QString, failure);

        // The first reply names the sole-device record; the second, code 0, answers the device
        // being sent again after that record is gone.
        gui.server.enqueueResponse("/DeleteDevice", SoleDevice(code));
        gui.server.enqueueResponse("/DeleteDevice", FakeResponse::resultCode(0));
        // The follow-up endpoint gets a reply only when Yes is answered; after No it must not be
        // called at all.
        if (yes)
            gui.server.setResponse(path, Reply(followUpReply));
        Select({"D-2"});
        // Three answers in order: the reason, the Yes or No question, and the final message box.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("Gone")));
        gui.answerer.enqueue(DialogAnswer::press(yes ? QMessageBox::Yes : QMessageBox::No));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Press("btnDisplayFormDelete");

        // Dialog 1 is the question and must offer exactly Yes and No.
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", question, QMessageBox::Question);
        QCOMPARE(gui.answerer.seen().at(1).buttons, QStringList({"Yes", "No"}));
        // After No the sequence ends quietly. Only the reason and the question were shown, the
        // device was sent once and the list was not reloaded.
        if (!yes) {
            QTRY_VERIFY(!window->IsDeleting());
            QTest::qWait(100);
            QCOMPARE(gui.answerer.seen().size(), 2);
            QCOMPARE(gui.server.count(path), 0);
            QCOMPARE(SentDeviceIds(), QStringList{"D-2"});
            QCOMPARE(gui.server.count("/GetDevices"), 1);
            return;
        }

        // The follow-up carries ItemID 17 under the kind's key, together with the reason and user
        // of the device delete.
        QVERIFY(gui.server.waitForCount(path, 1));
        QCOMPARE(gui.server.requests(path).at(0).json(),
                 (QJsonObject{{idKey, 17}, {"Reason", "Gone"}, {"UserEmail", kAdmin}}));
        // A failed follow-up ends the sequence with a critical message, and the device is not sent
        // a second time.
        if (!failure.isEmpty()) {
            QVERIFY(gui.answerer.waitForDialogs(3));
            QCOMPARE(gui.answerer.seen().at(2).icon, int(QMessageBox::Critical));
            QVERIFY2(gui.answerer.seen().at(2).text.startsWith(failure),
                     qPrintable(gui.answerer.seen().at(2).text));
            QVERIFY(!window->IsDeleting());
            QTest::qWait(50);
            QCOMPARE(SentDeviceIds(), QStringList{"D-2"});
            return;
        }
        // After the record is gone, the same device is sent again, with the same reason.
        GUI_EXPECT_DIALOG(gui, 2, "QMessageBox", "Device(s) deleted successfully.", QMessageBox::Information);
        QCOMPARE(SentDeviceIds(), QStringList({"D-2", "D-2"}));
        QCOMPARE(gui.server.requests("/DeleteDevice").at(1).json().value("Reason").toString(),
                 QStringLiteral("Gone"));
        // The success also reloads the list, which makes the second GetDevices.
        QVERIFY(gui.server.waitForCount("/GetDevices", 2));
    }

    // The UIDs are read when the delete is confirmed: sorting, searching and reloading the list while the
    // sequence runs does not change which devices are deleted.
    void resortedAndRefreshedMidSequence()
    {
        // Three replies are held, though only two devices are selected.
        for (int i = 0; i < 3; ++i)
            gui.server.enqueueResponse("/DeleteDevice", FakeResponse::held(FakeResponse::resultCode(0)));
        Select({"D-1", "D-3"});
        // An empty reason, which must be sent as an empty string.
        gui.answerer.enqueue(DialogAnswer::reason(QString()));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Press("btnDisplayFormDelete");
        // The first delete is at the server and held, so everything below happens while the
        // sequence runs.
        QVERIFY(gui.server.waitForCount("/DeleteDevice", 1));

        // Sorting on the name column, filtering on "a" and a reload with an extra first device all
        // change which rows sit where.
        View()->sortByColumn(2, Qt::DescendingOrder);
        window->Filter()->SetFilter(QStringLiteral("a"));
        QJsonArray reloaded{Device("D-0", "Aardvark")};
        for (const QJsonValue& device : ThreeDevices())
            reloaded.append(device);
        gui.server.setResponse("/GetDevices", FakeResponse::envelope(true, QString(), reloaded));
        window->Refresh();
        QTRY_COMPARE(window->ListModel()->rowCount(), 4);
        // The held reply keeps the sequence running through the reload.
        QVERIFY(window->IsDeleting());

        // Releasing the first reply lets the second device go out; releasing that one ends the
        // sequence.
        gui.server.releaseNext("/DeleteDevice");
        QVERIFY(gui.server.waitForCount("/DeleteDevice", 2));
        gui.server.releaseNext("/DeleteDevice");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Device(s) deleted successfully.");
        QTest::qWait(50);
        // The sent devices are still the two selected at confirmation, even though the rows moved.
        QCOMPARE(SentDeviceIds(), QStringList({"D-1", "D-3"}));
        QCOMPARE(gui.server.requests("/DeleteDevice").at(0).json().value("Reason"), QJsonValue(QString()));
    }

    void deleteGuards()
    {
        // Nothing selected: the reason is asked, nothing is sent, nothing is left running.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("x")));
        // The reason dialog opens even with no selection.
        Press("btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 0, "QInputDialog", kReasonLabel);
        QVERIFY(!window->IsDeleting());

        // Cancelled: nothing is sent.
        Select({"D-1"});
        // Cancelling the reason dialog is dialog 2; nothing reaches the server.
        gui.answerer.enqueue(DialogAnswer::cancel());
        Press("btnDisplayFormDelete");
        QVERIFY(gui.answerer.waitForDialogs(2));

        // While a sequence runs, Delete does nothing at all.
        gui.server.enqueueResponse("/DeleteDevice", FakeResponse::held(FakeResponse::resultCode(0)));
        // D-1 is still selected from the cancelled attempt, so this delete sends D-1. The Ok is
        // queued only later, because its message box appears only after the held reply is
        // released.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("first")));
        Press("btnDisplayFormDelete");
        QVERIFY(gui.server.waitForCount("/DeleteDevice", 1));
        // Selecting another device and pressing Delete again shows no dialog: the count stays at
        // 3.
        Select({"D-2"});
        Press("btnDisplayFormDelete");
        QCOMPARE(gui.answerer.seen().size(), 3);

        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        gui.server.releaseNext("/DeleteDevice");
        // Dialog 3 is the success message of the D-1 delete; the second press sent nothing.
        GUI_EXPECT_DIALOG(gui, 3, "QMessageBox", "Device(s) deleted successfully.");
        QTest::qWait(50);
        QCOMPARE(SentDeviceIds(), QStringList({"D-1"}));
        // The reload after the delete must not reach the server during the next test, which counts every
        // request.
        QTRY_VERIFY(!GuiFixture::RequestsOut(window.get()));
    }

    // Edit, view details and export need exactly one device.
    void singleDeviceActions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("edit") << "btnDisplayFormEdit"
                              << "Select a single item to edit.";
        QTest::newRow("view details") << "btnDisplayFormViewDetails"
                                      << "Select a single item to view details.";
        QTest::newRow("export") << "btnDisplayFormDataExport"
                                << "Select a single device to export data.";
    }

    // Both the empty selection and a two-device selection give the same message, and the page
    // stays on the list.
    void singleDeviceActions()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        auto* pages = window->findChild<QStackedWidget*>("swDisplayForm");

        // Nothing is selected yet, so the message comes from the empty case.
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Press(qPrintable(button));
        GUI_EXPECT_DIALOG(gui, 0, "QMessageBox", text, QMessageBox::Information);

        Select({"D-1", "D-2"});
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Press(qPrintable(button));
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", text, QMessageBox::Information);
        QCOMPARE(pages->currentIndex(), 0);
        QTest::qWait(50);
        // Nothing went out beyond the first load of the list and its site filter.
        QCOMPARE(gui.server.total(), 2);
    }

    void detailPage()
    {
        auto* pages = window->findChild<QStackedWidget*>("swDisplayForm");
        Select({"D-2"});
        Press("btnDisplayFormViewDetails");
        QPointer<ViewDeviceDetailsWindow> page =
            qobject_cast<ViewDeviceDetailsWindow*>(pages->currentWidget());
        QVERIFY(page);
        // The details page asks for the latest post of the selected device only.
        QVERIFY(gui.server.waitForCount("/GetDeviceLatestPost", 1));
        QCOMPARE(gui.server.requests("/GetDeviceLatestPost").at(0).json(),
                 (QJsonObject{{"DeviceID", "D-2"}}));

        // Back returns at once, deletes the page and reloads the list.
        page->findChild<QPushButton*>("btnDevicesBack")->click();
        QTRY_VERIFY(page.isNull());
        QCOMPARE(pages->currentIndex(), 0);
        // The reload after Back is the second GetDevices.
        QVERIFY(gui.server.waitForCount("/GetDevices", 2));
    }

    void editorPages()
    {
        auto* pages = window->findChild<QStackedWidget*>("swDisplayForm");
        // An empty DeviceDetails object, so the editor opens with nothing to fill in.
        gui.server.setResponse(
            "/GetDeviceDetail",
            FakeResponse::envelope(true, QString(), QJsonObject{{"DeviceDetails", QJsonObject()}}));
        Select({"D-3"});
        Press("btnDisplayFormEdit");
        QPointer<AlterDevicesWindow> editor = qobject_cast<AlterDevicesWindow*>(pages->currentWidget());
        QVERIFY(editor);
        QVERIFY(gui.server.waitForCount("/GetDeviceDetail", 1));
        QCOMPARE(gui.server.requests("/GetDeviceDetail").at(0).json(), (QJsonObject{{"DeviceID", "D-3"}}));
        // The editor opened by Edit labels its save button Update; one opened by Add labels it
        // Create.
        QCOMPARE(editor->findChild<QPushButton*>("btnDevicesCreateDevice")->text(), QStringLiteral("Update"));

        // Back deletes the editor and returns to the list.
        editor->findChild<QPushButton*>("btnDevicesBack")->click();
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(pages->currentIndex(), 0);

        Button("btnDisplayFormAdd")->click();
        editor = qobject_cast<AlterDevicesWindow*>(pages->currentWidget());
        QVERIFY(editor);
        QCOMPARE(editor->findChild<QPushButton*>("btnDevicesCreateDevice")->text(), QStringLiteral("Create"));
        // A new device begins with loading the device types.
        QVERIFY(gui.server.waitForCount("/GetDeviceTypes", 1));
    }

    // The export dialog is modal and gone when it is closed; the list is not reloaded for it.
    void exportDialog()
    {
        Select({"D-1"});
        // The answerer accepts the dialog once it appears.
        gui.answerer.enqueue(DialogAnswer::accept());
        // Counted from here: a reload that an earlier test started may still reach the server late.
        const int listsBefore = gui.server.count("/GetDevices");
        Press("btnDisplayFormDataExport");
        QVERIFY(gui.answerer.waitForDialogs(1));
        // The dialog the answerer saw is the export dialog, identified by its title.
        QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Data Export"));
        // Waits until no dialog child remains under the window.
        QTRY_VERIFY(window->findChildren<QDialog*>().isEmpty());
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/GetDevices"), listsBefore);
        // Accepting the dialog this way sends no export request.
        QCOMPARE(gui.server.count("/ReportingController/DeviceDataExport"), 0);
    }
};

// Generates a main function that runs every private slot of the class in declaration order.
QTEST_MAIN(TestDevicesWindow)
#include "tst_deviceswindow.moc"
