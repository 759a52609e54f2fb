/*
 * Drives the Ostrane list screen through its buttons against a fake server, and checks the
 * requests it sends and the message boxes it raises. Before each test, init loads canned replies,
 * builds a new window with a fixed email and token, and waits for the three listed rows. After
 * each test, cleanup finishes the fixture, destroys the window and flushes deferred deletes before
 * checking dialogs. Answers are queued on gui.answerer before a button is clicked, and the
 * answerer records every box it answered. Tests therefore wait for a count of dialogs and then
 * assert on their texts and icons. A refresh is detected by counting list requests: init makes the
 * first one, so a count of 2 means the screen reloaded.
 */
#include "GuiFixture.h"
#include "TestSupport.h"
#include "solar/AlterOstraneWindow.h"
#include "solar/OstraneWindow.h"
#include "solar/ViewOstraneDetailsWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Passed to the window and expected back as UserEmail in the enable/disable and delete bodies.
const QString kEmail = QStringLiteral("admin@example.com");
// Passed to the window; listsSystems expects it as the JWT header of the list request.
const QString kToken = QStringLiteral("jwt-1");
// Endpoint paths whose recorded requests the tests count and inspect. kList already has one
// request once init returns.
const QString kList = QStringLiteral("/OstraneController/GetOstraneDevices");
const QString kEnableDisable = QStringLiteral("/OstraneController/EnableDisableOstrane");
const QString kDelete = QStringLiteral("/OstraneController/DeleteOstrane");
const QString kLatestPost = QStringLiteral("/OstraneController/GetLatestSettingsPost");
const QString kDetails = QStringLiteral("/OstraneController/GetOstraneDetails");

// Builds one list row in the reply shape the table shows. Only the id, serial and enabled flag
// vary, and FriendlyName is derived from the serial, e.g. "OST-2291" gives "Roof OST-2291".
QJsonObject System(const QString& id, const QString& serial, bool enabled)
{
    return {{"DeviceUID", id},
            {"SerialNumber", serial},
            {"FriendlyName", "Roof " + serial},
            {"Organisation", "Harbour Works"},
            {"Type", "Hybrid 8 kW"},
            {"BatteryType", "LiFePO4"},
            {"BatteryQTY", 2},
            {"OccupancyLevel", "Home"},
            {"ControlEnabled", true},
            {"ActiveSubscription", true},
            {"SetupComplete", true},
            {"IsEnabled", enabled}};
}

} // namespace

// Keeps one fixture for the whole run and creates a new window per test, so selection and page
// state never carry over between tests.
class TestOstraneWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Created in init and reset in cleanup; every helper below reads it, so they are valid only
    // between those two calls.
    std::unique_ptr<OstraneWindow> screen;

    // Looks up widgets by object name, so renaming one in the window breaks these look-ups rather
    // than the assertions.
    QTableView* Table() { return Child<QTableView>(screen.get(), "tbDisplayFormAll"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(screen.get(), name); }
    QStackedWidget* Pages() { return Child<QStackedWidget>(screen.get(), "swDisplayForm"); }

    // Selects the rows of these device IDs, in this order, as presses on the rows would.
    void SelectIds(const QStringList& ids)
    {
        // Clearing first makes the selection exactly the given ids, in the given order, instead of
        // adding to what an earlier step left selected.
        GuiFixture::ListView(screen.get())->clearSelection();
        GuiFixture::SelectIds(screen.get(), ids);
        // Called after the selection is changed in code, before any button is clicked.
        screen->EnableButtons();
    }

private slots:
    void initTestCase()
    {
        // Registration lets the metadata struct be carried in QVariant and in queued signal
        // arguments.
        qRegisterMetaType<stOSTRANE_METADATA_OBJECT>();
        QVERIFY(gui.Start());
    }

    void init()
    {
        // Reset runs before this test's replies are set, so the replies below are the ones in
        // force.
        gui.Reset();
        // Three systems with the middle one disabled. The tests select them by these ids, and the
        // table must end with three rows.
        gui.server.setResponse(kList, FakeResponse::envelope(true, "",
                                                             QJsonArray{System("00451", "OST-2291", true),
                                                                        System("00452", "OST-2292", false),
                                                                        System("00453", "OST-2293", true)}));
        gui.server.setResponse(
            "/GetOrganisations",
            FakeResponse::envelope(
                true, "", QJsonArray{QJsonObject{{"OrganisationID", 12}, {"Name", "Harbour Works"}}}));
        gui.server.setResponse(kEnableDisable, FakeResponse::envelope(true, "", QJsonArray()));
        gui.server.setResponse(kDelete, FakeResponse::envelope(true, "", QJsonObject()));
        gui.server.setResponse(kLatestPost, FakeResponse::envelope(true, "", QJsonArray()));
        // Any endpoint without its own reply gets an empty successful envelope, so pages opened
        // from the screen can load without dedicated replies.
        gui.server.setFallback(FakeResponse::envelope(true, "", QJsonArray()));
        screen = std::make_unique<OstraneWindow>(nullptr, kEmail, kToken);
        screen->show();
        // Refresh sends the first list request. The reply arrives asynchronously, hence
        // QTRY_COMPARE waits for the three rows.
        screen->Refresh();
        QTRY_COMPARE(Table()->model()->rowCount(), 3);
    }

    void cleanup()
    {
        // Order matters: the window is destroyed, and then deferred deletions are delivered so
        // widgets scheduled with deleteLater are really gone before dialogs are checked.
        gui.Finish();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GUI_CHECK_DIALOGS(gui);
    }

    void listsSystems()
    {
        QCOMPARE(gui.server.requests(kList).first().header("JWT"), kToken.toUtf8());
        // Column 0 holds the device id and is hidden. Header 11 being IsEnabled shows the twelve
        // reply fields map in order onto columns 0 to 11.
        QVERIFY(Table()->isColumnHidden(0));
        QCOMPARE(Table()->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("IsEnabled"));
        QCOMPARE(Table()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        // isVisibleTo checks visibility relative to the screen, so the result does not depend on
        // the window being on the desktop.
        for (const char* shown :
             {"btnDisplayFormEnableDisable", "btnDisplayFormViewDetails", "btnDisplayFormCancelSelection",
              "btnDisplayFormDelete", "btnDisplayFormEdit", "btnDisplayFormAdd"})
            QVERIFY2(Button(shown)->isVisibleTo(screen.get()), shown);
        for (const char* hidden : {"btnDisplayFormDataExport", "btnDisplayFormNotificationReport"})
            QVERIFY2(!Button(hidden)->isVisibleTo(screen.get()), hidden);
    }

    // Each row gives the ids in click order, the typed reason and the expected body. DeviceIDs
    // keep selection order (00453, 00451, 00452), not table order, and an empty reason drops the
    // Reason key.
    void enableDisable_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonObject>("body");

        QTest::newRow("three, with reason")
            << QStringList{"00453", "00451", "00452"} << "Winter"
            << QJsonObject{{"UserEmail", kEmail},
                           {"DeviceIDs", QJsonArray{"00453", "00451", "00452"}},
                           {"Reason", "Winter"}};
        QTest::newRow("one, empty reason left out")
            << QStringList{"00452"} << ""
            << QJsonObject{{"UserEmail", kEmail}, {"DeviceIDs", QJsonArray{"00452"}}};
        // The button can stay enabled after the last row was deselected: no question, an empty list.
        QTest::newRow("none selected")
            << QStringList{} << "" << QJsonObject{{"UserEmail", kEmail}, {"DeviceIDs", QJsonArray()}};
    }

    // With rows selected there is a reason prompt and then a success box, 2 dialogs; with none
    // there is only the success box. The prompt counts the selection, e.g. 3 for the first row.
    void enableDisable()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, reason);
        SelectIds(ids);
        // The reason answer is queued only when a prompt will appear, so the accept answer lines
        // up with the success box.
        if (!ids.isEmpty())
            gui.answerer.enqueue(DialogAnswer::reason(reason));
        gui.answerer.enqueue(DialogAnswer::accept());
        Button("btnDisplayFormEnableDisable")->click();
        QVERIFY(gui.answerer.waitForDialogs(ids.isEmpty() ? 1 : 2));
        const QList<SeenDialog> seen = gui.answerer.seen();
        if (!ids.isEmpty())
            QCOMPARE(
                seen.first().text,
                QStringLiteral("Are you sure you want to enable/disable %1 Ostrane product(s)?\r\nReason:")
                    .arg(ids.size()));
        QCOMPARE(seen.last().text, QStringLiteral("Enable/Disable successful."));
        QCOMPARE(gui.server.count(kEnableDisable), 1);
        QTEST(gui.server.requests(kEnableDisable).first().json(), "body");
        QTRY_COMPARE(gui.server.count(kList), 2); // refreshed
    }

    // First the reason prompt is cancelled, so no request may go out; the short wait gives a stray
    // request time to arrive. Then the server refuses, and the third dialog must be a critical box
    // with the server text plus CRLF.
    void enableDisableCancelledOrRefused()
    {
        SelectIds({"00451"});
        gui.answerer.enqueue(DialogAnswer::cancel());
        Button("btnDisplayFormEnableDisable")->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QTest::qWait(50);
        QCOMPARE(gui.server.count(kEnableDisable), 0);

        gui.server.setResponse(kEnableDisable, FakeResponse::envelope(false, "Not allowed.", QJsonValue()));
        gui.answerer.enqueue(DialogAnswer::reason("x"));
        gui.answerer.enqueue(DialogAnswer::accept());
        Button("btnDisplayFormEnableDisable")->click();
        QVERIFY(gui.answerer.waitForDialogs(3));
        QCOMPARE(gui.answerer.seen().at(2).icon, int(QMessageBox::Critical));
        QCOMPARE(gui.answerer.seen().at(2).text, QStringLiteral("Not allowed.\r\n"));
        QTest::qWait(50);
        QCOMPARE(gui.server.count(kList), 1); // no refresh after a failure
    }

    // Deleting two rows sends one request per device, each with Reason as an empty string rather
    // than left out. A set is compared because the order of the two requests is not asserted.
    void deleteTwoWithEmptyReason()
    {
        SelectIds({"00452", "00451"});
        gui.answerer.enqueue(DialogAnswer::reason(QString()));
        gui.answerer.enqueue(DialogAnswer::accept());
        Button("btnDisplayFormDelete")->click();
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(
            gui.answerer.seen().at(0).text,
            QStringLiteral("Are you sure you want to delete the selected Ostrane device(s)?\r\nReason:"));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Ostrane device(s) deleted successfully."));
        const QList<RecordedRequest> deletes = gui.server.requests(kDelete);
        QCOMPARE(deletes.size(), 2);
        QSet<QString> sent;
        for (const RecordedRequest& request : deletes) {
            const QJsonObject body = request.json();
            QCOMPARE(body.value("Reason"), QJsonValue(""));
            QCOMPARE(body.value("UserEmail"), QJsonValue(kEmail));
            sent.insert(body.value("DeviceID").toString());
        }
        // Both selected ids must be sent, each exactly once, whichever order the selection held.
        QCOMPARE(sent, (QSet<QString>{"00451", "00452"}));
        QTest::qWait(50);
        QCOMPARE(gui.answerer.seen().size(), 2); // one success box for the batch
        QTRY_COMPARE(gui.server.count(kList), 2);
    }

    // A refused delete shows the server text in a critical box right after the reason prompt.
    // Unlike the enable/disable refusal, no CRLF is appended.
    void deleteFailureShowsAtOnce()
    {
        gui.server.setResponse(kDelete,
                               FakeResponse::envelope(false, "Device has a subscription.", QJsonValue()));
        SelectIds({"00451"});
        gui.answerer.enqueue(DialogAnswer::reason("Sold"));
        gui.answerer.enqueue(DialogAnswer::accept());
        Button("btnDisplayFormDelete")->click();
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(1).icon, int(QMessageBox::Critical));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Device has a subscription."));
    }

    // With two rows selected, Edit and View each answer with a message box, and the stack keeps
    // only its list page.
    void singleRowActions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit") << "btnDisplayFormEdit"
                              << "Select a single item to edit.";
        QTest::newRow("view") << "btnDisplayFormViewDetails"
                              << "Select a single item to view details.";
    }

    void singleRowActions()
    {
        QFETCH(QString, button);
        SelectIds({"00451", "00452"});
        gui.answerer.enqueue(DialogAnswer::accept());
        // Button takes a C string object name, hence the Latin-1 conversion of the data column.
        Button(button.toLatin1().constData())->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QTEST(gui.answerer.seen().at(0).text, "message");
        QCOMPARE(Pages()->currentIndex(), 0);
        QCOMPARE(Pages()->count(), 1);
    }

    // Each button pushes one page of the named class onto the stack; the named back button on that
    // page must remove it again.
    void pagesOpenAndCloseWithRefresh_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("back");
        QTest::newRow("add") << "btnDisplayFormAdd"
                             << "AlterOstraneWindow"
                             << "btnOstraneBack";
        QTest::newRow("edit") << "btnDisplayFormEdit"
                              << "AlterOstraneWindow"
                              << "btnOstraneBack";
        QTest::newRow("view") << "btnDisplayFormViewDetails"
                              << "ViewOstraneDetailsWindow"
                              << "btnOstraneDetailsBack";
    }

    void pagesOpenAndCloseWithRefresh()
    {
        QFETCH(QString, button);
        QFETCH(QString, pageClass);
        QFETCH(QString, back);
        SelectIds({"00452"});
        Button(button.toLatin1().constData())->click();
        QCOMPARE(Pages()->count(), 2);
        QWidget* page = Pages()->currentWidget();
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        // The Edit page asks for the selected device's details, and the View page asks for its
        // latest settings post. value(0) yields an empty request until one is recorded, so QTRY
        // can keep polling.
        if (button == "btnDisplayFormEdit")
            QTRY_COMPARE(gui.server.requests(kDetails).value(0).json(), (QJsonObject{{"DeviceID", "00452"}}));
        if (button == "btnDisplayFormViewDetails")
            QTRY_COMPARE(gui.server.requests(kLatestPost).value(0).json(),
                         (QJsonObject{{"DeviceID", "00452"}}));

        // The guarded pointer turns null only when the page object is deleted, proving that going
        // back destroys the page rather than hiding it.
        QPointer<QWidget> gone = page;
        Child<QPushButton>(page, back)->click();
        QTRY_VERIFY(gone.isNull());
        QCOMPARE(Pages()->count(), 1);
        QCOMPARE(Pages()->currentIndex(), 0);
        QTRY_COMPARE(gui.server.count(kList), 2); // the list is reloaded though nothing was saved
    }
};

// QTEST_MAIN creates the full application object that the window's widgets need.
QTEST_MAIN(TestOstraneWindow)
#include "tst_ostranewindow.moc"
