// The report list screen: listing, enable/disable with a reason, parallel deletes and the editor page.
#include "GuiFixture.h"
#include "TestSupport.h"
#include "reports/AlterServiceWindow.h"
#include "reports/DeleteServiceGroupWorker.h"
#include "reports/ServicesWindow.h"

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

// Drives the report list screen against the fake server through GuiFixture, which also answers
// each modal dialog from a queue and records what the dialog showed. init loads three reports and
// waits for them. The tests then select rows through the selection model, press buttons by object
// name and check both the dialogs seen and the requests recorded, including headers and JSON
// bodies. Deletes go out as one request per report and can be held so the test picks when each
// reply arrives; list reloads are counted through /GetReports. cleanup destroys the screen and
// flushes deferred deletes before the fixture's dialog check.
const QString kEmail = QStringLiteral("admin@example.com");
const QString kToken = QStringLiteral("jwt-1");
// The reason prompt shown before any delete request, whatever the selection.
const QString kDeleteLabel =
    QStringLiteral("Are you sure you want to delete the selected report(s)?\r\nReason:");

// Builds one list entry; only ID, name, site and enabled flag vary, and the hour is sent as text.
QJsonObject Report(int id, const QString& name, const QString& site, bool enabled)
{
    return {{"ServiceGroupID", id},   {"GroupName", name},           {"RunType", "Daily"},
            {"HourOfDayToRun", "06"}, {"LastRunTime", "2026-12-11"}, {"Organisation", site},
            {"IsEnabled", enabled}};
}

} // namespace

class TestServicesWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Recreated in each init, so selection, pages and loaded lists start fresh for every test.
    std::unique_ptr<ServicesWindow> screen;

    // Looks widgets up by object name; the names must match the screen's own.
    QTableView* Table() { return Child<QTableView>(screen.get(), "tbDisplayFormAll"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(screen.get(), name); }
    QStackedWidget* Pages() { return Child<QStackedWidget>(screen.get(), "swDisplayForm"); }

    // Rows are selected whole through column 1, then EnableButtons is called by hand because
    // selecting through the model does not run the row-press handler. An empty list just clears
    // the selection.
    void SelectRows(const QList<int>& rows)
    {
        QTableView* table = Table();
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        screen->EnableButtons(); // as a press on a row does
    }

    // The row of a report as listed, whatever the row order.
    int RowOf(int id)
    {
        // Column 0 holds the report ID as text; a missing ID returns -1.
        QAbstractItemModel* model = Table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString().toInt() == id)
                return row;
        }
        return -1;
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }

    void init()
    {
        gui.Reset();
        gui.server.setResponse(
            "/GetReports",
            FakeResponse::envelope(true, "",
                                   QJsonArray{Report(12, "Daily usage", "Harbour Works", true),
                                              Report(13, "Weekly water", "North Yard", true),
                                              Report(14, "Cold room", "Riverside Clinic", false)}));
        // The editor's look-ups find empty lists.
        gui.server.setFallback(FakeResponse::envelope(true, "", QJsonArray()));
        // The email goes into request bodies and the token into the list's JWT header.
        screen = std::make_unique<ServicesWindow>(nullptr, kEmail, kToken);
        screen->show();
        screen->Refresh();
        // Retries until the three reports are shown, so every test starts with a loaded list.
        QTRY_COMPARE(Table()->model()->rowCount(), 3);
    }

    void cleanup()
    {
        // The fixture is finished before the screen is reset; the deferred deletes are then
        // flushed so objects queued with deleteLater are gone before the dialog check.
        gui.Finish();
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GUI_CHECK_DIALOGS(gui);
    }

    void listsReports()
    {
        // Exactly one load so far: the GET from init, carrying the token as JWT.
        QCOMPARE(gui.server.count("/GetReports"), 1);
        QCOMPARE(gui.server.requests("/GetReports").first().header("JWT"), kToken.toUtf8());
        QCOMPARE(gui.server.requests("/GetReports").first().method, QByteArray("GET"));
        QAbstractItemModel* model = Table()->model();
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("GroupName"));
        // false is shown as "False"; the report is found by ID, not by row.
        QCOMPARE(model->index(RowOf(14), 6).data().toString(), QStringLiteral("False"));
        // The ID column is hidden and the name column stretches.
        QVERIFY(Table()->isColumnHidden(0));
        QCOMPARE(Table()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);

        for (const char* shown : {"btnDisplayFormEnableDisable", "btnDisplayFormCancelSelection",
                                  "btnDisplayFormDelete", "btnDisplayFormEdit", "btnDisplayFormAdd"})
            QVERIFY2(Button(shown)->isVisibleTo(screen.get()), shown);
        for (const char* hidden :
             {"btnDisplayFormViewDetails", "btnDisplayFormDataExport", "btnDisplayFormNotificationReport"})
            QVERIFY2(!Button(hidden)->isVisibleTo(screen.get()), hidden);
        // With nothing selected the enable/disable button starts disabled.
        QVERIFY(!Button("btnDisplayFormEnableDisable")->isEnabled());
    }

    void listFailureStillStretches()
    {
        gui.server.setResponse("/GetReports", FakeResponse::envelope(false, "No access.", QJsonValue()));
        // The mode is reset first so that the Stretch check proves the failure path sets it again.
        Table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        gui.answerer.enqueue(DialogAnswer::accept());
        screen->Refresh();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn Error"));
        // The error box shows the server message followed by CRLF.
        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("No access.\r\n"));
        QTRY_COMPARE(Table()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        // A failed load leaves the earlier three rows in place.
        QCOMPARE(Table()->model()->rowCount(), 3); // the old list stays
    }

    void enableDisable_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");

        // 14 is missing from the reply yet the outcome is still success; only Status false marks a
        // failure.
        QTest::newRow("two with a reason")
            << QList<int>{12, 14} << "Holiday" << QByteArray(R"([{"ServiceGroupID":12,"Status":true}])")
            << int(QMessageBox::Information) << "Enable/Disable successful.";
        // An empty reason is left out of the body entirely.
        QTest::newRow("empty reason left out")
            << QList<int>{13} << "" << QByteArray("[]") << int(QMessageBox::Information)
            << "Enable/Disable successful.";
        // 13 with Status false gives a critical box listing it, each line ending in CRLF.
        QTest::newRow("one left unchanged, numeric ID")
            << QList<int>{12, 13} << "x"
            << QByteArray(R"([{"ServiceGroupID":12,"Status":true},{"ServiceGroupID":13,"Status":false}])")
            << int(QMessageBox::Critical) << "Report 13 could not be enabled/disabled.\r\n";
    }

    void enableDisable()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QString, reason);
        QFETCH(QByteArray, reply);

        // The body is built by hand so each row's Info is passed exactly as written.
        gui.server.setResponse(
            "/EnableDisableReports",
            FakeResponse::raw(200, R"({"Status":true,"Message":"","Info":)" + reply + "}"));
        // The reason prompt is answered first, then the result box.
        gui.answerer.enqueue(DialogAnswer::reason(reason));
        gui.answerer.enqueue(DialogAnswer::accept());
        QList<int> rows;
        for (int id : ids)
            rows.append(RowOf(id));
        SelectRows(rows);
        Button("btnDisplayFormEnableDisable")->click();

        QVERIFY(gui.answerer.waitForDialogs(2));
        const QList<SeenDialog> seen = gui.answerer.seen();
        QCOMPARE(seen.at(0).className, QStringLiteral("QInputDialog"));
        QCOMPARE(seen.at(0).title, QStringLiteral("Kelvra Qarn"));
        // The prompt names how many rows are selected, 2 for the first row.
        QCOMPARE(seen.at(0).text,
                 QStringLiteral("Are you sure you want to enable/disable %1 report(s)?\r\nReason:")
                     .arg(ids.size()));
        QTEST(seen.at(1).icon, "icon");
        QTEST(seen.at(1).text, "text");
        QCOMPARE(seen.at(1).textFormat, int(Qt::PlainText));

        QCOMPARE(gui.server.count("/EnableDisableReports"), 1);
        const RecordedRequest request = gui.server.requests("/EnableDisableReports").first();
        QJsonArray sent;
        for (int id : ids)
            sent.append(id);
        // Reason joins the body only when it is not empty; IDs go in selection order.
        QJsonObject expected{{"UserEmail", kEmail}, {"ServiceGroupIDs", sent}};
        if (!reason.isEmpty())
            expected.insert("Reason", reason);
        QCOMPARE(request.json(), expected);
        // Unlike the list load, this request carries no JWT header.
        QVERIFY(!request.hasHeader("JWT"));
        // After the change the list loads a second time.
        QTRY_COMPARE(gui.server.count("/GetReports"), 2);
    }

    void enableDisableWithoutSelectionOrCancelled()
    {
        // Deselected rows leave the button enabled: the request goes at once, with no IDs and no reason.
        gui.server.setResponse("/EnableDisableReports", FakeResponse::envelope(true, "", QJsonArray()));
        SelectRows({});
        gui.answerer.enqueue(DialogAnswer::accept());
        Button("btnDisplayFormEnableDisable")->click();
        QVERIFY(gui.server.waitForCount("/EnableDisableReports", 1));
        QCOMPARE(gui.server.requests("/EnableDisableReports").first().json(),
                 (QJsonObject{{"UserEmail", kEmail}, {"ServiceGroupIDs", QJsonArray()}}));
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).className, QStringLiteral("QMessageBox"));

        SelectRows({RowOf(12)});
        gui.answerer.enqueue(DialogAnswer::cancel());
        Button("btnDisplayFormEnableDisable")->click();
        QVERIFY(gui.answerer.waitForDialogs(2));
        QTest::qWait(200); // room for a request that must not come
        QCOMPARE(gui.server.count("/EnableDisableReports"), 1);
        // The list that the first change reloads is in before the next test counts the list's loads.
        QTRY_VERIFY(!GuiFixture::RequestsOut(screen.get()));
    }

    // Three deletes in flight at once, answered with mixed codes: each failure at once, one summary.
    void parallelDeleteWithMixedCodes()
    {
        // Four held replies are queued in order: three for this batch, with codes 0, 3 and 9, and
        // one for the later single delete.
        for (int code : {0, 3, 9, 0}) {
            FakeResponse held = FakeResponse::resultCode(code);
            // A held reply is recorded at once but sent only when releaseNext is called.
            held.hold = true;
            gui.server.enqueueResponse("/DeleteReport", held);
        }
        // One reason prompt covers the whole batch.
        gui.answerer.enqueue(DialogAnswer::reason("Closed"));
        SelectRows({RowOf(12), RowOf(13), RowOf(14)});
        Button("btnDisplayFormDelete")->click();
        QVERIFY(gui.server.waitForCount("/DeleteReport", 3));
        QCOMPARE(gui.server.heldCount(), 3);
        QSet<int> ids;
        for (const RecordedRequest& request : gui.server.requests("/DeleteReport")) {
            const QJsonObject body = request.json();
            ids.insert(body.value("ServiceGroupID").toInt());
            QCOMPARE(body.value("Reason"), QJsonValue("Closed"));
            QCOMPARE(body.value("UserEmail"), QJsonValue(kEmail));
        }
        // One request per report, each carrying the same reason and email.
        QCOMPARE(ids, (QSet<int>{12, 13, 14}));

        // One worker child serves all three deletes, so one spy sees every reply.
        auto* worker = screen->findChild<DeleteServiceGroupWorker*>();
        QSignalSpy replies(worker, &DeleteServiceGroupWorker::ServiceGroupDeleted);
        // Accepts for the two failure boxes to come.
        gui.answerer.enqueue(DialogAnswer::accept());
        gui.answerer.enqueue(DialogAnswer::accept());
        QVERIFY(gui.server.releaseNext("/DeleteReport")); // success, not the last: no box
        QTRY_COMPARE(replies.count(), 1);
        QCOMPARE(gui.answerer.seen().size(), 1);
        QVERIFY(gui.server.releaseNext("/DeleteReport")); // code 3
        QVERIFY(gui.answerer.waitForDialogs(2));
        // The current model is kept to detect when the reload replaces it.
        const QStandardItemModel* listed = screen->ListModel();
        QVERIFY(gui.server.releaseNext("/DeleteReport")); // code 9, unlisted: a failure, still counted
        QVERIFY(gui.answerer.waitForDialogs(3));
        // Not every report was deleted: no summary, but the list shows what the server holds.
        QTRY_COMPARE(gui.server.count("/GetReports"), 2);
        QCOMPARE(gui.answerer.seen().size(), 3);
        // The reloaded list takes the selection with it: select once it is in.
        QTRY_VERIFY(screen->ListModel() != listed);

        const QList<SeenDialog> seen = gui.answerer.seen();
        QCOMPARE(seen.at(0).text, kDeleteLabel);
        // Code 3 gives its own text, and code 9 gives the generic text with the number.
        QCOMPARE(seen.at(1).icon, int(QMessageBox::Critical));
        QCOMPARE(seen.at(1).text, QStringLiteral("The report does not exist."));
        QCOMPARE(seen.at(2).icon, int(QMessageBox::Critical));
        QCOMPARE(seen.at(2).text, QStringLiteral("Unexpected result code 9."));

        // The next batch starts level: one success gives the summary and the refresh.
        gui.answerer.enqueue(DialogAnswer::reason("Again"));
        gui.answerer.enqueue(DialogAnswer::accept());
        SelectRows({RowOf(12)});
        Button("btnDisplayFormDelete")->click();
        QVERIFY(gui.server.waitForCount("/DeleteReport", 4));
        QVERIFY(gui.server.releaseNext("/DeleteReport"));
        // Dialog four is the reason prompt and five the summary.
        QVERIFY(gui.answerer.waitForDialogs(5));
        QCOMPARE(gui.answerer.seen().at(4).icon, int(QMessageBox::Information));
        QCOMPARE(gui.answerer.seen().at(4).text, QStringLiteral("Report(s) deleted successfully."));
        // The successful batch reloads the list a third time.
        QTRY_COMPARE(gui.server.count("/GetReports"), 3);
    }

    void deleteReasonDialog_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("selectRow");
        QTest::addColumn<int>("sent");

        // Cancelling the prompt sends nothing.
        QTest::newRow("cancelled") << true << true << 0;
        // An empty reason is still sent, as "Reason":"" in the body, unlike enable/disable, which
        // leaves it out.
        QTest::newRow("empty reason is sent") << false << true << 1;
        // With no selection the prompt still shows, but no request follows.
        QTest::newRow("nothing selected") << false << false << 0;
    }

    void deleteReasonDialog()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, selectRow);
        QFETCH(int, sent);
        gui.server.setResponse("/DeleteReport", FakeResponse::resultCode(0));
        // The second answer, an accept, is needed only for the success box.
        gui.answerer.enqueue(cancel ? DialogAnswer::cancel() : DialogAnswer::reason(QString()));
        if (sent)
            gui.answerer.enqueue(DialogAnswer::accept());
        SelectRows(selectRow ? QList<int>{RowOf(13)} : QList<int>{});
        Button("btnDisplayFormDelete")->click();

        QVERIFY(gui.answerer.waitForDialogs(1 + sent));
        QCOMPARE(gui.answerer.seen().at(0).text, kDeleteLabel);
        if (!sent)
            QTest::qWait(200); // room for a request that must not come
        QCOMPARE(gui.server.count("/DeleteReport"), sent);
        if (sent) {
            QCOMPARE(gui.server.requests("/DeleteReport").first().json(),
                     (QJsonObject{{"ServiceGroupID", 13}, {"UserEmail", kEmail}, {"Reason", ""}}));
            QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Report(s) deleted successfully."));
        }
    }

    // Zero or two rows must both give the hint box and leave the stack with only the list page.
    void editNeedsOneRow_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("two") << QList<int>{0, 1};
    }

    void editNeedsOneRow()
    {
        QFETCH(QList<int>, rows);
        SelectRows(rows);
        gui.answerer.enqueue(DialogAnswer::accept());
        Button("btnDisplayFormEdit")->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Information));
        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("Select a single item to edit."));
        QCOMPARE(Pages()->currentIndex(), 0);
        QCOMPARE(Pages()->count(), 1);
    }

    void editorPageOpensAndClosesOnce_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("edit") << true;
        QTest::newRow("add") << false;
    }

    void editorPageOpensAndClosesOnce()
    {
        QFETCH(bool, edit);
        if (edit) {
            SelectRows({RowOf(13)});
            Button("btnDisplayFormEdit")->click();
        } else {
            Button("btnDisplayFormAdd")->click();
        }
        QCOMPARE(Pages()->currentIndex(), 1);
        // QPointer turns null once the page is deleted.
        QPointer<AlterServiceWindow> editor = qobject_cast<AlterServiceWindow*>(Pages()->currentWidget());
        QVERIFY(editor);
        QCOMPARE(editor->parent(), Pages()); // the stack holds the page; the screen owns the stack
        QCOMPARE(editor->IsUpdate(), edit);
        // Add opens the editor with ID 0; edit passes the selected report's ID.
        QCOMPARE(editor->ServiceGroupID(), edit ? 13 : 0);

        // A second done signal, before the page is gone, must not close or refresh again.
        emit editor->GoToMainScreen();
        emit editor->GoToMainScreen();
        QCOMPARE(Pages()->currentIndex(), 0);
        QCOMPARE(Pages()->count(), 1);
        QVERIFY(!editor.isNull()); // deleted once its signal has returned
        QTRY_VERIFY(editor.isNull());
        // One reload from the first done signal; the 100 ms wait then gives a second reload time
        // to show.
        QTRY_COMPARE(gui.server.count("/GetReports"), 2);
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/GetReports"), 2);
        // The selection went with the reload, so edit is disabled again.
        QVERIFY(!Button("btnDisplayFormEdit")->isEnabled());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestServicesWindow)
#include "tst_serviceswindow.moc"
