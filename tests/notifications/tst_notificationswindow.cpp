/*
 * Drives NotificationsWindow against the fake API server held by GuiFixture. Each test starts from
 * a fresh window that has already fetched and shown three bands with IDs 4, 5 and 6. The test
 * selects rows by ID and clicks a button, then checks the dialogs the fixture's answerer saw and
 * the requests the server recorded. Dialog answers must be enqueued before the click, in the order
 * the dialogs open, and buttons that open modal dialogs are clicked through a queued call. init
 * already counts one /GetNotifications request, so a test that expects a refresh waits for a count
 * of 2.
 */
#include "GuiFixture.h"
#include "TestSupport.h"
#include "notifications/AlterNotificationsWindow.h"
#include "notifications/DeleteNotificationWorker.h"
#include "notifications/NotificationsWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Passed to the window as the user's e-mail; every request body checked below expects it as
// UserEmail.
const QString kEmail = QStringLiteral("admin@example.com");
// Token given to the window; listsBands expects it back unchanged in the JWT header of the list
// request.
const QString kToken = QStringLiteral("jwt-1");
// Exact prompt of the delete reason dialog, with CRLF before Reason:, shared by every delete test.
const QString kDeleteLabel =
    QStringLiteral("Are you sure you want to delete the selected notification(s)?\r\nReason:");
// Box text after a successful delete batch, also used to check that a later batch still reports.
const QString kDeleted = QStringLiteral("Notification(s) deleted successfully.");

// Builds one band as /GetNotifications returns it; only the ID and name vary, and Message is
// derived from the name, so Band(5, "Pump pressure") carries Message "Check Pump pressure".
QJsonObject Band(int id, const QString& name)
{
    return {{"NotificationBandID", id},
            {"Notification", name},
            {"Message", "Check " + name},
            {"Organisation", "North Yard"},
            {"Hysteresis", 5},
            {"Ignore", 10},
            {"MaxNotifications", 3},
            {"NotificationType", "E-mail"},
            {"FirstNotificationTime", ""},
            {"IsEnabled", true}};
}

} // namespace

class TestNotificationsWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Rebuilt in init and destroyed in cleanup, so no test inherits another's selection, page or
    // editor.
    std::unique_ptr<NotificationsWindow> screen;

    QTableView* Table() { return Child<QTableView>(screen.get(), "tbDisplayFormAll"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(screen.get(), name); }

    // Selects every row whose column 0 value equals one of the IDs, selecting through the column 1
    // index with the Rows flag so the whole row is taken. An ID with no matching row selects
    // nothing, and an empty list leaves the table with no selection.
    void SelectIds(const QList<int>& ids)
    {
        QTableView* table = Table();
        QAbstractItemModel* model = table->model();
        table->clearSelection();
        for (int id : ids) {
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 0).data().toInt() == id)
                    table->selectionModel()->select(model->index(row, 1),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
        screen->EnableButtons(); // as a press on a row does
    }

private slots:
    // Starts the fixture once for the whole run; if it fails, no test runs.
    void initTestCase() { QVERIFY(gui.Start()); }

    // Each test gets its own list reply and window. Refresh sends the first list request and the
    // rows arrive asynchronously, so QTRY waits for all three before the test body runs.
    void init()
    {
        gui.Reset();
        gui.server.setResponse(
            "/GetNotifications",
            FakeResponse::envelope(
                true, "", QJsonArray{Band(4, "Cold room"), Band(5, "Pump pressure"), Band(6, "Door open")}));
        gui.server.setResponse("/GetOrganisations", FakeResponse::envelope(true, "", QJsonArray()));
        // No parent, so screen alone owns the window.
        screen = std::make_unique<NotificationsWindow>(nullptr, kEmail, kToken);
        screen->show();
        QCOMPARE(gui.server.total(), 0); // nothing is asked before the page is shown
        screen->Refresh();
        QTRY_COMPARE(Table()->model()->rowCount(), 3);
    }

    // Order matters: the fixture is finished before the window is destroyed, and posted deferred
    // deletions are run so that objects released with deleteLater are gone before the dialog
    // check.
    void cleanup()
    {
        gui.Finish();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GUI_CHECK_DIALOGS(gui);
    }

    // Checks the first request's token, the column layout, and which of the eight list-page
    // buttons are visible.
    void listsBands()
    {
        QCOMPARE(gui.server.requests("/GetNotifications").first().header("JWT"), kToken.toUtf8());
        QVERIFY(Table()->isColumnHidden(0));
        QCOMPARE(Table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Notification"));
        QCOMPARE(Table()->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("IsEnabled"));
        QCOMPARE(Table()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        for (const char* shown : {"btnDisplayFormEnableDisable", "btnDisplayFormCancelSelection",
                                  "btnDisplayFormDelete", "btnDisplayFormEdit", "btnDisplayFormAdd"})
            QVERIFY2(Button(shown)->isVisibleTo(screen.get()), shown);
        for (const char* hidden :
             {"btnDisplayFormViewDetails", "btnDisplayFormDataExport", "btnDisplayFormNotificationReport"})
            QVERIFY2(!Button(hidden)->isVisibleTo(screen.get()), hidden);
    }

    // Columns: IDs to select, whether the reason prompt is cancelled, the reason typed, the
    // expected prompt text (empty when no prompt should appear) and the exact request body.
    void enableDisable_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QJsonObject>("body");

        const QString three =
            QStringLiteral("Are you sure you want to enable/disable 3 notification(s)?\r\nReason:");
        // With no selection no prompt appears, yet the request still goes out with an empty ID
        // array and no Reason.
        QTest::newRow("nothing selected: no question")
            << QList<int>{} << false << QString() << QString()
            << QJsonObject{{"UserEmail", kEmail}, {"NotificationBandIDs", QJsonArray()}};
        // The count in the prompt is the number of selected rows, here 3.
        QTest::newRow("three with a reason")
            << QList<int>{4, 5, 6} << false << QStringLiteral("Season over") << three
            << QJsonObject{{"UserEmail", kEmail},
                           {"NotificationBandIDs", QJsonArray{4, 5, 6}},
                           {"Reason", "Season over"}};
        // An empty reason leaves Reason out of the body rather than sending an empty string.
        QTest::newRow("three, empty reason")
            << QList<int>{4, 5, 6} << false << QString() << three
            << QJsonObject{{"UserEmail", kEmail}, {"NotificationBandIDs", QJsonArray{4, 5, 6}}};
        // Cancelling sends nothing, so the body column is not used.
        QTest::newRow("cancelled")
            << QList<int>{5} << true << QString()
            << QStringLiteral("Are you sure you want to enable/disable 1 notification(s)?\r\nReason:")
            << QJsonObject();
    }

    void enableDisable()
    {
        QFETCH(QList<int>, ids);
        QFETCH(bool, cancel);
        QFETCH(QString, reason);
        QFETCH(QString, label);
        QFETCH(QJsonObject, body);
        gui.server.setResponse("/EnableDisableNotifications",
                               FakeResponse::envelope(true, "", QJsonArray{QJsonObject{{"Status", true}}}));
        // An empty expected label means the window should not ask, so the answerer then only gets
        // the accept for the result box.
        const bool asks = !label.isEmpty();
        if (asks)
            gui.answerer.enqueue(cancel ? DialogAnswer::cancel() : DialogAnswer::reason(reason));
        if (!cancel)
            gui.answerer.enqueue(DialogAnswer::accept());
        SelectIds(ids);
        // Queued so the click, and any modal dialog it opens, runs from the event loop that
        // waitForDialogs spins instead of inside this call.
        QMetaObject::invokeMethod(Button("btnDisplayFormEnableDisable"), "click", Qt::QueuedConnection);

        // Prompt plus result box: 2 for three bands with a reason, 1 when nothing is selected (box
        // only), 1 when cancelled (prompt only).
        const int dialogs = (asks ? 1 : 0) + (cancel ? 0 : 1);
        QVERIFY(gui.answerer.waitForDialogs(dialogs));
        if (asks) {
            QCOMPARE(gui.answerer.seen().at(0).className, QStringLiteral("QInputDialog"));
            QCOMPARE(gui.answerer.seen().at(0).text, label);
        }
        if (cancel) {
            QTest::qWait(200); // room for a request that must not come
            QCOMPARE(gui.server.count("/EnableDisableNotifications"), 0);
            return;
        }
        // One request, then the success box, then a list refresh: init's request plus this one
        // makes 2.
        QCOMPARE(gui.server.count("/EnableDisableNotifications"), 1);
        QCOMPARE(gui.server.requests("/EnableDisableNotifications").first().json(), body);
        QCOMPARE(gui.answerer.seen().last().text, QStringLiteral("Enable/Disable successful."));
        QTRY_COMPARE(gui.server.count("/GetNotifications"), 2);
    }

    // A band whose Status comes back false is named in a Critical box with a trailing CRLF; band
    // 4, with Status true, is not named, and the list is refreshed anyway.
    void enableDisableNamesUnchangedBands()
    {
        gui.server.setResponse(
            "/EnableDisableNotifications",
            FakeResponse::envelope(true, "",
                                   QJsonArray{QJsonObject{{"NotificationBandID", 4}, {"Status", true}},
                                              QJsonObject{{"NotificationBandID", 5}, {"Status", false}}}));
        gui.answerer.enqueue(DialogAnswer::reason("x"));
        gui.answerer.enqueue(DialogAnswer::accept());
        SelectIds({4, 5});
        QMetaObject::invokeMethod(Button("btnDisplayFormEnableDisable"), "click", Qt::QueuedConnection);
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(1).icon, int(QMessageBox::Critical));
        QCOMPARE(gui.answerer.seen().at(1).text,
                 QStringLiteral("Notification 5 could not be enabled/disabled.\r\n"));
        QTRY_COMPARE(gui.server.count("/GetNotifications"), 2);
    }

    // codes gives the result code of each held delete reply in release order; boxes is what must
    // follow the reason prompt.
    void threeDeletesGiveOneSummary_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("listRequests");

        const QString failed = QStringLiteral("Something went wrong deleting the notification.");
        QTest::newRow("three successes") << QList<int>{0, 0, 0} << QStringList{kDeleted} << 2;
        // A refused part: no success box, whichever reply comes last, and the list shows what is left.
        QTest::newRow("success, failure, success") << QList<int>{0, 1, 0} << QStringList{failed} << 2;
        QTest::newRow("success, success, failure") << QList<int>{0, 0, 1} << QStringList{failed} << 2;
    }

    // Three selected bands give three delete requests. Their replies are released one by one, yet
    // only one summary box follows, and a single list refresh after it.
    void threeDeletesGiveOneSummary()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, boxes);
        QFETCH(int, listRequests);
        // Held replies are queued in order, so the first one released carries codes[0].
        for (int code : codes) {
            FakeResponse held = FakeResponse::resultCode(code);
            held.hold = true;
            gui.server.enqueueResponse("/DeleteNotification", held);
        }
        // The window's delete worker is its child; the spy counts each reply the worker handles.
        auto* worker = screen->findChild<DeleteNotificationWorker*>();
        QVERIFY(worker);
        QSignalSpy replies(worker, &DeleteNotificationWorker::NotificationDeleted);
        gui.answerer.enqueue(DialogAnswer::reason("Replaced"));
        for (int i = 0; i < boxes.size(); ++i)
            gui.answerer.enqueue(DialogAnswer::accept());
        SelectIds({4, 5, 6});
        QMetaObject::invokeMethod(Button("btnDisplayFormDelete"), "click", Qt::QueuedConnection);

        // All three requests must be out before any reply is released.
        QVERIFY(gui.server.waitForCount("/DeleteNotification", 3));
        QSet<int> ids;
        for (const RecordedRequest& request : gui.server.requests("/DeleteNotification")) {
            const QJsonObject body = request.json();
            ids.insert(body.value("NotificationBandID").toInt());
            QCOMPARE(body.value("Reason"), QJsonValue("Replaced"));
            QCOMPARE(body.value("UserEmail"), QJsonValue(kEmail));
        }
        // Compared as a set because the order of the requests is not checked.
        QCOMPARE(ids, (QSet<int>{4, 5, 6}));
        // Each release waits for its signal, so the window handles the replies one at a time.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(gui.server.releaseNext("/DeleteNotification"));
            QTRY_COMPARE(replies.count(), i + 1);
        }
        QVERIFY(gui.answerer.waitForDialogs(1 + boxes.size()));
        // The refresh goes out once the last box is closed.
        QTRY_COMPARE(gui.server.count("/GetNotifications"), listRequests);
        QTest::qWait(200); // room for a box or a refresh that must not come
        // Exactly the prompt and the expected boxes, with none extra.
        QCOMPARE(gui.answerer.seen().size(), 1 + boxes.size());
        QCOMPARE(gui.answerer.seen().at(0).text, kDeleteLabel);
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(gui.answerer.seen().at(1 + i).text, boxes.at(i));
        QCOMPARE(gui.server.count("/GetNotifications"), listRequests);
    }

    // A reply that never came must not silence the next batch.
    void lostReplyDoesNotSilenceNextBatch()
    {
        // A 503 with an empty body fails the first batch and the worker's error box shows the
        // status text. The second batch must still end in the success box, which is at index 3
        // after two dialogs per batch.
        gui.server.setResponse("/DeleteNotification", FakeResponse::raw(503, ""));
        gui.answerer.enqueue(DialogAnswer::reason("a"));
        gui.answerer.enqueue(DialogAnswer::accept()); // the worker error
        SelectIds({4});
        QMetaObject::invokeMethod(Button("btnDisplayFormDelete"), "click", Qt::QueuedConnection);
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Status: The service is not available."));

        gui.server.setResponse("/DeleteNotification", FakeResponse::resultCode(0));
        gui.answerer.enqueue(DialogAnswer::reason("b"));
        gui.answerer.enqueue(DialogAnswer::accept());
        SelectIds({5});
        QMetaObject::invokeMethod(Button("btnDisplayFormDelete"), "click", Qt::QueuedConnection);
        QVERIFY(gui.answerer.waitForDialogs(4));
        QCOMPARE(gui.answerer.seen().at(3).text, kDeleted);
        // After the successful second batch the list is requested again.
        QTRY_COMPARE(gui.server.count("/GetNotifications"), 2);
    }

    // Unlike enable/disable, delete asks for a reason even with no selection, and then sends
    // nothing.
    void deleteWithNothingSelectedAsksAndSendsNothing()
    {
        gui.answerer.enqueue(DialogAnswer::reason("x"));
        SelectIds({});
        QMetaObject::invokeMethod(Button("btnDisplayFormDelete"), "click", Qt::QueuedConnection);
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).text, kDeleteLabel);
        QTest::qWait(200);
        QCOMPARE(gui.server.count("/DeleteNotification"), 0);
    }

    void editNeedsOneRow_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("two") << QList<int>{4, 5};
    }

    // Both no rows and two rows give the same Information box, and the stacked widget stays on the
    // list page, index 0.
    void editNeedsOneRow()
    {
        QFETCH(QList<int>, ids);
        gui.answerer.enqueue(DialogAnswer::accept());
        SelectIds(ids);
        QMetaObject::invokeMethod(Button("btnDisplayFormEdit"), "click", Qt::QueuedConnection);
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Information));
        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("Select a single item to edit."));
        QCOMPARE(Child<QStackedWidget>(screen.get(), "swDisplayForm")->currentIndex(), 0);
    }

    void editorOpensAndBackReturnsToList_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }

    // Stubs the endpoints the editor page may call and opens the editor by Add or by Edit on band
    // 5. It then checks that Back removes the editor, leaving one page, and refreshes the list.
    void editorOpensAndBackReturnsToList()
    {
        QFETCH(bool, editing);
        gui.server.setResponse("/GetNotificationTypes", FakeResponse::envelope(true, "", QJsonArray()));
        gui.server.setResponse("/GetNotificationDetail", FakeResponse::envelope(true, "", QJsonObject()));
        gui.server.setResponse("/GetUsersInOrganisation", FakeResponse::envelope(true, "", QJsonArray()));
        if (editing) {
            SelectIds({5});
            // Direct clicks here, since no dialog is answered in this test.
            Button("btnDisplayFormEdit")->click();
        } else {
            Button("btnDisplayFormAdd")->click();
        }
        auto* pages = Child<QStackedWidget>(screen.get(), "swDisplayForm");
        QCOMPARE(pages->currentIndex(), 1);
        // QPointer turns null once the editor is destroyed, which the QTRY_VERIFY below waits for.
        QPointer<AlterNotificationsWindow> editor =
            qobject_cast<AlterNotificationsWindow*>(pages->currentWidget());
        QVERIFY(editor);
        QCOMPARE(Child<QPushButton>(editor.data(), "btnNotificationsCreateNotification")->text(),
                 editing ? QStringLiteral("Update") : QStringLiteral("Create"));
        if (editing) {
            // Edit loads band 5's details, and the body carries only its ID.
            QVERIFY(gui.server.waitForCount("/GetNotificationDetail", 1));
            QCOMPARE(gui.server.requests("/GetNotificationDetail").first().json(),
                     (QJsonObject{{"NotificationBandID", 5}}));
        }

        Child<QPushButton>(editor.data(), "btnNotificationsBack")->click();
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(pages->currentIndex(), 0);
        // The editor page is removed from the stack, not merely hidden.
        QCOMPARE(pages->count(), 1);
        QTRY_COMPARE(gui.server.count("/GetNotifications"), 2);
    }
};

// Creates the application and runs the tests; the moc include is needed because the Q_OBJECT test
// class is declared in this source file.
QTEST_MAIN(TestNotificationsWindow)
#include "tst_notificationswindow.moc"
