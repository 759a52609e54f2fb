/*
 * Drives a shown ControlWindow against a local fake API server and a dialog answerer, checking
 * what the window lists, which buttons it shows, and what it sends and reports when bands are
 * enabled or disabled, deleted or edited. Each test starts from init. It stubs the band list with
 * four bands and an organisation list, builds the window and waits for four rows. Cleanup releases
 * held replies, destroys the window, flushes deferred deletes and fails the test if the answerer
 * counted an unexpected dialog. Answers must be enqueued before the click that raises their
 * dialogs, in the order the dialogs appear.
 */
#include "DialogAnswerer.h"
#include "FakeApiServer.h"
#include "TestSupport.h"
#include "control/AlterControlBandsWindow.h"
#include "control/ControlWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString kEmail = QStringLiteral("admin@example.com");
const QString kToken = QStringLiteral("jwt-1");
// Exact question shown before any delete, with or without a selection; two tests compare against
// it.
const QString kDeleteLabel =
    QStringLiteral("Are you sure you want to delete the selected control band(s)?\r\nReason:");
// Success text of a delete batch; a batch with any failure must not show it.
const QString kDeleted = QStringLiteral("Control Band(s) deleted successfully.");

// Builds one element of the band list reply. `type` indexes `types` directly, so it must stay
// within 0 to 5, and 0 yields an empty type name. Every band shares the same organisation, target
// and trigger members, so tests tell bands apart only by ID, type, title and enabled flag.
QJsonObject Band(int id, int type, const QString& title, bool enabled)
{
    // Slot 0 is empty so a type ID from 1 to 5 picks its name without an offset.
    static const char* const types[] = {"", "IO", "Config", "Time", "RF", "SunSynk/Deye"};
    return {{"ControlBandID", id},     {"ControlTypeID", type},        {"ControlBand", title},
            {"Organisation", "Dunes"}, {"TargetDevice", "Gateway 17"}, {"SerialNumber", "SN-17"},
            {"TargetType", "Gateway"}, {"ControlType", types[type]},   {"TriggerType", "Schedule"},
            {"IsEnabled", enabled}};
}

} // namespace

class TestControlWindow : public QObject
{
    Q_OBJECT

    FakeApiServer server;
    // Both are rebuilt in init and dropped in cleanup, so no dialog queue or window state carries
    // over between tests.
    std::unique_ptr<DialogAnswerer> answerer;
    // Destroyed in cleanup before the answerer is checked, so dialogs raised while the window goes
    // away are still counted.
    std::unique_ptr<ControlWindow> screen;

    // Looks up the window's widgets by object name on every call, so a pointer is never kept
    // across tests.
    QTableView* Table() { return Child<QTableView>(screen.get(), "tbDisplayFormAll"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(screen.get(), name); }
    QStackedWidget* Pages() { return Child<QStackedWidget>(screen.get(), "swDisplayForm"); }

    // Replaces the selection with whole rows for the given band IDs, in the given order. Column 2
    // is used for the index because the first two columns are hidden, and the Rows flag widens
    // each pick to the full row.
    void SelectIds(const QList<int>& ids)
    {
        // Always goes through the view's current model, so after a search or sort the rows picked
        // are the ones on screen.
        QTableView* table = Table();
        table->clearSelection();
        for (int id : ids)
            table->selectionModel()->select(table->model()->index(RowOf(id), 2),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        screen->EnableButtons(); // as a press on a row does
    }

    // Finds the view row whose hidden first column holds `id`, by a linear scan that parses the
    // cell text as an integer. It returns -1 when no shown row has that ID, for example after a
    // search has filtered the row out.
    int RowOf(int id)
    {
        QAbstractItemModel* model = Table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString().toInt() == id)
                return row;
        }
        return -1;
    }

private slots:
    // Runs once before all tests: the result table types are registered before any worker signal
    // carries them, and the server is started only once and reused by every test.
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        QVERIFY(server.start());
    }

    // Every path gets a fresh reply set per test. Paths with no set reply, such as the editor's
    // look-ups, fall back to an empty success list.
    void init()
    {
        server.clear();
        // Points the client's endpoints at the fake server before the window is made, so the
        // window's first requests already reach it.
        server.useForEndpoints();
        server.setResponse("/GetControlBands",
                           FakeResponse::envelope(true, "",
                                                  QJsonArray{Band(11, 1, "Pump on", true),
                                                             Band(12, 3, "Lights at dusk", true),
                                                             Band(13, 5, "Inverter to grid", false),
                                                             Band(14, 2, "Report every hour", true)}));
        server.setResponse("/GetOrganisations",
                           FakeResponse::envelope(
                               true, "", QJsonArray{QJsonObject{{"OrganisationID", 4}, {"Name", "Dunes"}}}));
        // The editor's own look-ups find empty lists.
        server.setFallback(FakeResponse::envelope(true, "", QJsonArray()));
        answerer = std::make_unique<DialogAnswerer>();
        screen = std::make_unique<ControlWindow>(nullptr, kEmail, kToken);
        screen->show();
        // Loads the list explicitly and waits for all four rows, so each test starts with bands 11
        // to 14 shown and exactly one list request recorded; later counts of 2 mean exactly one
        // reload.
        screen->Refresh();
        QTRY_COMPARE(Table()->model()->rowCount(), 4);
    }

    // The order matters. Held replies are freed first so no request stays pending. The window is
    // destroyed, then deferred deletes are flushed so widgets removed with deleteLater are gone
    // before the answerer is checked.
    void cleanup()
    {
        server.releaseAll();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(answerer->unexpectedCount() == 0, qPrintable(answerer->problems().join('\n')));
        answerer.reset();
    }

    // The list goes out as a GET with no JWT header, although the window was given a token. ID and
    // type columns are hidden while the title column stretches. The enabled flag in column 9 is
    // shown as text, "False" for band 13.
    void listsBandsWithTheirButtons()
    {
        QCOMPARE(server.count("/GetControlBands"), 1);
        const RecordedRequest request = server.requests("/GetControlBands").first();
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(!request.hasHeader("JWT"));
        QVERIFY(Table()->isColumnHidden(0));
        QVERIFY(Table()->isColumnHidden(1));
        QVERIFY(!Table()->isColumnHidden(2));
        QCOMPARE(Table()->horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
        QCOMPARE(Table()->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("IsEnabled"));
        QCOMPARE(Table()->model()->index(RowOf(13), 9).data().toString(), QStringLiteral("False"));

        for (const char* shown : {"btnDisplayFormEnableDisable", "btnDisplayFormCancelSelection",
                                  "btnDisplayFormDelete", "btnDisplayFormEdit", "btnDisplayFormAdd"})
            QVERIFY2(Button(shown)->isVisibleTo(screen.get()), shown);
        for (const char* hidden :
             {"btnDisplayFormViewDetails", "btnDisplayFormDataExport", "btnDisplayFormNotificationReport"})
            QVERIFY2(!Button(hidden)->isVisibleTo(screen.get()), hidden);
        // With nothing selected yet, enable/disable starts disabled.
        QVERIFY(!Button("btnDisplayFormEnableDisable")->isEnabled());
    }

    // A refused list shows the server's message, followed by a CRLF, in an error box, and the
    // column layout is kept after the failed refresh.
    void listFailureShowsTheServersText()
    {
        server.setResponse("/GetControlBands", FakeResponse::envelope(false, "Not allowed.", QJsonValue()));
        answerer->enqueue(DialogAnswer::accept());
        screen->Refresh();
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).title, QStringLiteral("Kelvra Qarn Error"));
        QCOMPARE(answerer->seen().at(0).text, QStringLiteral("Not allowed.\r\n"));
        QVERIFY(Table()->isColumnHidden(1));
    }

    // Each row gives the server's reply, the icon and text expected in the result box, and the
    // total list requests expected afterwards: 1 from init, plus 1 when the window reloads.
    void enableDisable_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("listRequests");

        QTest::newRow("all changed") << QByteArray(R"({"Status":true,"Message":"","Info":[]})")
                                     << int(QMessageBox::Information) << "Enable/Disable successful." << 2;
        // Band 13 reports Status false, so the box is an error naming it; band 11's success adds
        // no text. This reply has no Message member, and its numeric IDs still name the band.
        QTest::newRow("one unchanged, numeric ID")
            << QByteArray(
                   R"({"Status":true,"Info":[{"ControlBandID":13,"Status":false},{"ControlBandID":11,"Status":true}]})")
            << int(QMessageBox::Critical) << "Control band 13 could not be enabled/disabled.\r\n"
            << 2;
        // A refused request shows the server's message, and the list is not reloaded (count stays
        // 1).
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"Not now.","Info":null})")
                                 << int(QMessageBox::Critical) << "Not now.\r\n"
                                 << 1;
    }

    // Two answers are queued in order: a reason for the question, then acceptance of the result
    // box.
    void enableDisable()
    {
        QFETCH(QByteArray, reply);
        server.setResponse("/EnableDisableControlBand", FakeResponse::raw(200, reply));
        answerer->enqueue(DialogAnswer::reason("Maintenance"));
        answerer->enqueue(DialogAnswer::accept());
        // Selected out of ID order on purpose: the request must keep the selection order 13, 11,
        // 12.
        SelectIds({13, 11, 12});
        Button("btnDisplayFormEnableDisable")->click();

        QVERIFY(answerer->waitForDialogs(2));
        const SeenDialog question = answerer->seen().at(0);
        QCOMPARE(question.className, QStringLiteral("QInputDialog"));
        QCOMPARE(question.title, QStringLiteral("Kelvra Qarn"));
        // The question counts the selected rows, here 3.
        QCOMPARE(question.text,
                 QStringLiteral("Are you sure you want to enable/disable 3 control bands(s)?\r\nReason:"));
        QCOMPARE(server.count("/EnableDisableControlBand"), 1);
        const RecordedRequest request = server.requests("/EnableDisableControlBand").first();
        QCOMPARE(request.json(), (QJsonObject{{"ControlBandIDs", QJsonArray{13, 11, 12}},
                                              {"UserEmail", kEmail},
                                              {"Reason", "Maintenance"}}));
        QVERIFY(!request.hasHeader("JWT"));

        const SeenDialog result = answerer->seen().at(1);
        QCOMPARE(result.title, QStringLiteral("Kelvra Qarn"));
        QTEST(result.icon, "icon");
        QTEST(result.text, "text");
        // The result box must show its text as plain text, never as rich text.
        QCOMPARE(result.textFormat, int(Qt::PlainText));
        QFETCH(int, listRequests);
        // Waits for the expected count, then waits 50 ms and checks again, so a second, duplicate
        // reload fails the test.
        QTRY_COMPARE(server.count("/GetControlBands"), listRequests);
        QTest::qWait(50);
        QCOMPARE(server.count("/GetControlBands"), listRequests);
    }

    // With no row, no question is asked and a request with an empty ID list is still sent and its
    // success box accepted. If the question is cancelled, nothing is sent.
    void enableDisableWithoutSelectionOrCancelled_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("sent");

        QTest::newRow("no row: no question, an empty list is sent") << false << 1;
        QTest::newRow("cancelled") << true << 0;
    }

    void enableDisableWithoutSelectionOrCancelled()
    {
        QFETCH(bool, select);
        QFETCH(int, sent);
        server.setResponse("/EnableDisableControlBand", FakeResponse::envelope(true, "", QJsonArray()));
        if (select)
            answerer->enqueue(DialogAnswer::cancel());
        else
            answerer->enqueue(DialogAnswer::accept()); // the success box
        // Band 12 alone is enough to raise the question that is then cancelled.
        SelectIds(select ? QList<int>{12} : QList<int>{});
        Button("btnDisplayFormEnableDisable")->click();

        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).className,
                 select ? QStringLiteral("QInputDialog") : QStringLiteral("QMessageBox"));
        QTest::qWait(100); // room for a request that must not come
        QCOMPARE(server.count("/EnableDisableControlBand"), sent);
        // Without a question there is no Reason member at all, only the empty ID list and the
        // user's email.
        if (sent)
            QCOMPARE(server.requests("/EnableDisableControlBand").first().json(),
                     (QJsonObject{{"ControlBandIDs", QJsonArray()}, {"UserEmail", kEmail}}));
    }

    // Deletes three bands, one request per band. All three replies are held by the server, so the
    // test controls the order in which they finish. They are queued as success, failure, success,
    // so the second reply released is the refusal.
    void parallelDeleteWithOneSummary()
    {
        for (const FakeResponse& answer : {FakeResponse::envelope(true, "", QJsonObject{{"Status", 0}}),
                                           FakeResponse::envelope(false, "Band 12 is in use.", QJsonValue()),
                                           FakeResponse::envelope(true, "", QJsonObject{{"Status", 0}})}) {
            FakeResponse held = answer;
            held.hold = true;
            server.enqueueResponse("/DeleteControlBand", held);
        }
        // An empty reason is accepted, and every request carries it as an empty string.
        answerer->enqueue(DialogAnswer::reason(QString()));
        answerer->enqueue(DialogAnswer::accept()); // the failure
        SelectIds({11, 12, 14});
        Button("btnDisplayFormDelete")->click();

        // All three requests arrive while none has been answered, so the window sends them
        // together rather than one after another.
        QVERIFY(server.waitForCount("/DeleteControlBand", 3));
        QCOMPARE(server.heldCount(), 3);
        QSet<int> ids;
        for (const RecordedRequest& request : server.requests("/DeleteControlBand")) {
            const QJsonObject body = request.json();
            ids.insert(body.value("ControlBandID").toInt());
            QCOMPARE(body.value("Reason"), QJsonValue(""));
            QCOMPARE(body.value("UserEmail"), QJsonValue(kEmail));
            // Each body has exactly three members: the band ID, the reason and the email.
            QCOMPARE(body.size(), 3);
            QVERIFY(!request.hasHeader("JWT"));
        }
        QCOMPARE(ids, (QSet<int>{11, 12, 14}));

        // A finished success shows nothing while others are pending; only the question has been
        // seen.
        QVERIFY(server.releaseNext("/DeleteControlBand"));
        QTest::qWait(100);
        QCOMPARE(answerer->seen().size(), 1);
        QVERIFY(server.releaseNext("/DeleteControlBand"));
        // The refusal shows the server's text at once, without a trailing CRLF. No reload happens
        // yet, because one reply is still held.
        QVERIFY(answerer->waitForDialogs(2));
        QCOMPARE(answerer->seen().at(1).icon, int(QMessageBox::Critical));
        QCOMPARE(answerer->seen().at(1).text, QStringLiteral("Band 12 is in use."));
        QCOMPARE(server.count("/GetControlBands"), 1);
        const QStandardItemModel* listed = screen->ListModel();
        // Not every band was deleted: no success box, but the list shows what is left.
        QVERIFY(server.releaseNext("/DeleteControlBand"));
        // After the last reply, the list is reloaded exactly once. Because one band failed, no
        // success box follows: only the question and the error have been seen.
        QTRY_COMPARE(server.count("/GetControlBands"), 2);
        QCOMPARE(answerer->seen().size(), 2);
        QCOMPARE(answerer->seen().at(0).text, kDeleteLabel);

        // A later batch counts afresh.
        server.setResponse("/DeleteControlBand", FakeResponse::envelope(true, "", QJsonObject()));
        answerer->enqueue(DialogAnswer::reason("Old"));
        answerer->enqueue(DialogAnswer::accept());
        // Waits for the reloaded model before selecting, so SelectIds maps band 13 against the new
        // rows.
        QTRY_VERIFY(screen->ListModel() != listed);
        SelectIds({13});
        Button("btnDisplayFormDelete")->click();
        QVERIFY(answerer->waitForDialogs(4));
        // The new batch shows a success box even though the earlier batch had a failure, so
        // failures are counted per batch.
        QCOMPARE(answerer->seen().at(3).icon, int(QMessageBox::Information));
        QCOMPARE(answerer->seen().at(3).text, kDeleted);
    }

    // In "cancelled", a row is selected and the question is cancelled. In "no row", the question
    // is still asked and answered with a reason, but no band is selected.
    void deleteWithoutSelectionOrCancelled_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("select");
        QTest::newRow("cancelled") << true << true;
        QTest::newRow("no row") << false << false;
    }

    void deleteWithoutSelectionOrCancelled()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, select);
        answerer->enqueue(cancel ? DialogAnswer::cancel() : DialogAnswer::reason("x"));
        SelectIds(select ? QList<int>{11} : QList<int>{});
        Button("btnDisplayFormDelete")->click();
        // Unlike enable/disable, delete asks its question even with no selection, and in both
        // cases nothing is sent.
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text, kDeleteLabel);
        QTest::qWait(100); // room for a request that must not come
        QCOMPARE(server.count("/DeleteControlBand"), 0);
    }

    // Edit accepts exactly one selected row; both zero rows and two rows must be refused.
    void editNeedsOneRow_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("two") << QList<int>{11, 12};
    }

    void editNeedsOneRow()
    {
        QFETCH(QList<int>, ids);
        SelectIds(ids);
        answerer->enqueue(DialogAnswer::accept());
        Button("btnDisplayFormEdit")->click();
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).icon, int(QMessageBox::Information));
        QCOMPARE(answerer->seen().at(0).text, QStringLiteral("Select a single item to edit."));
        // A refused edit stays on the list page and creates no editor.
        QCOMPARE(Pages()->currentIndex(), 0);
        QVERIFY(!screen->AlterWindow());
    }

    // Each row gives the button pressed, an optional search text, the band ID to select (0 selects
    // nothing), and the editor's expected update flag and control type. Add opens a new band with
    // ID 0 and type 1.
    void editorOpensWithTheBandsTypeAndClosesOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<int>("controlType");

        QTest::newRow("edit an inverter band") << "btnDisplayFormEdit"
                                               << "" << 13 << true << 5;
        // The search for "dusk" leaves only band 12, and the descending sort by title moves rows,
        // so the editor must read the band from the shown row.
        QTest::newRow("edit in a filtered, sorted view") << "btnDisplayFormEdit"
                                                         << "dusk" << 12 << true << 3;
        QTest::newRow("add") << "btnDisplayFormAdd"
                             << "" << 0 << false << 1;
    }

    void editorOpensWithTheBandsTypeAndClosesOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, filter);
        QFETCH(int, id);
        // The sort follows the search so that the single row left is also the row of a sorted
        // view.
        if (!filter.isEmpty()) {
            Child<QLineEdit>(screen.get(), "edtDisplayFormSearch")->setText(filter);
            Button("btnDisplayFormSearch")->click();
            Table()->sortByColumn(2, Qt::DescendingOrder);
            QCOMPARE(Table()->model()->rowCount(), 1);
        }
        if (id)
            SelectIds({id});
        Button(qPrintable(button))->click();

        // Opening the editor switches the stack to its second page, and the page widget must be
        // the same object the window reports as its editor.
        QCOMPARE(Pages()->currentIndex(), 1);
        QPointer<AlterControlBandsWindow> editor =
            qobject_cast<AlterControlBandsWindow*>(Pages()->currentWidget());
        QVERIFY(editor);
        QCOMPARE(editor.data(), screen->AlterWindow());
        QCOMPARE(editor->ControlBandID(), id);
        QTEST(editor->IsUpdate(), "isUpdate");
        QTEST(editor->ControlTypeID(), "controlType");

        // The signal is sent twice. The second time must be harmless: one page is left, the editor
        // is deleted once, and the list is reloaded only once.
        emit editor->GoToMainScreen();
        emit editor->GoToMainScreen();
        QCOMPARE(Pages()->currentIndex(), 0);
        QCOMPARE(Pages()->count(), 1);
        // On return, the edit button is disabled again.
        QVERIFY(!Button("btnDisplayFormEdit")->isEnabled());
        // The editor is freed through the event loop, so the guarded pointer is polled until it
        // becomes null.
        QTRY_VERIFY(editor.isNull());
        QTRY_COMPARE(server.count("/GetControlBands"), 2);
        QTest::qWait(50);
        QCOMPARE(server.count("/GetControlBands"), 2);
    }
};

// Creates the application object and runs every private slot as a test; the moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestControlWindow)
#include "tst_controlwindow.moc"
