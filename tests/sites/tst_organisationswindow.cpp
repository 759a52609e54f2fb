/*
 * Drives a shown OrganisationsWindow against the fixture's fake server and its scripted dialog
 * answerer, then checks which requests go out, with which bodies and headers, and which boxes the
 * user sees. Before each test, init builds a new window with four sites and two parents. It waits
 * until both the table and the parent filter are filled, so each test starts from a loaded list.
 * After each test, cleanup releases any held replies, destroys the window, flushes deferred
 * deletes and then checks the dialogs. Rows are picked by site ID rather than by position, and
 * queued dialog answers are used up in the order the boxes appear.
 */
#include "GuiFixture.h"
#include "TestSupport.h"
#include "sites/AlterOrganisationsWindow.h"
#include "sites/DeleteOrganisationWorker.h"
#include "sites/OrganisationsWindow.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString kEmail = QStringLiteral("admin@example.com");
const QString kToken = QStringLiteral("jwt-1");
const QString kDeleteLabel =
    QStringLiteral("Are you sure you want to delete the selected site(s)?\r\nReason:");
const QString kDeleted = QStringLiteral("The request to delete the site(s) was submitted successfully.");
const QString kReportPath = QStringLiteral("/ReportingController/NotificationSetupReport");

// Builds one row of the /GetOrganisations reply. Only the ID, name and parent vary; the other
// fields are fixed so that every row carries the same keys.
QJsonObject Site(int id, const QString& name, const QString& parent)
{
    return {{"OrganisationID", id},   {"Name", name},      {"Parent", parent}, {"ContactPerson", "C"},
            {"ZPLKNNumber", "ZPLKN"}, {"TotalDevices", 1}, {"TotalUsers", 1}};
}

} // namespace

class TestOrganisationsWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Held by unique_ptr so that cleanup can destroy the window at a chosen point, after held
    // replies are released and before deferred deletes are flushed.
    std::unique_ptr<OrganisationsWindow> screen;

    QTableView* Table() { return Child<QTableView>(screen.get(), "tbDisplayFormAll"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(screen.get(), name); }

    // Replaces the selection with whole rows: the Rows flag widens each index to its full row. An
    // empty list leaves nothing selected.
    void SelectRows(const QList<int>& rows)
    {
        QTableView* table = Table();
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        screen->EnableButtons(); // as a press on a row does
    }

    // The ID of a site as listed, whatever the row order.
    int RowOf(int id)
    {
        QAbstractItemModel* model = Table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Column 0 holds the ID as text, so it is read back through toString().toInt(). For
            // example, RowOf(3) returns whichever row's first cell reads "3".
            if (model->index(row, 0).data().toString().toInt() == id)
                return row;
        }
        return -1;
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }

    void init()
    {
        // Reset comes first because the tests compare absolute request counts, such as exactly one
        // /GetOrganisations call after init.
        gui.Reset();
        // Sites 2 and 3 have Harbour Works as their parent, while 1 and 4 have none. /GetParents
        // returns only 1 and 4, and these become the filter's two entries.
        gui.server.setResponse("/GetOrganisations",
                               FakeResponse::envelope(true, "",
                                                      QJsonArray{Site(1, "Harbour Works", ""),
                                                                 Site(2, "North Yard", "Harbour Works"),
                                                                 Site(3, "Riverside Clinic", "Harbour Works"),
                                                                 Site(4, "Dunes Pump Station", "")}));
        gui.server.setResponse(
            "/GetParents",
            FakeResponse::envelope(
                true, "",
                QJsonArray{QJsonObject{{"OrganisationID", 1}, {"Name", "Harbour Works"}},
                           QJsonObject{{"OrganisationID", 4}, {"Name", "Dunes Pump Station"}}}));
        screen = std::make_unique<OrganisationsWindow>(nullptr, kEmail, kToken);
        screen->show();
        // Refresh starts the asynchronous load. The QTRY waits let both replies land before any
        // test acts, with 4 rows and 2 filter entries.
        screen->Refresh();
        QTRY_COMPARE(Table()->model()->rowCount(), 4);
        QTRY_COMPARE(Child<QComboBox>(screen.get(), "cbDisplayFormFilterOrg")->count(), 2);
    }

    void cleanup()
    {
        // Held replies are let go before the window is destroyed, so that no request is still
        // waiting on the fake server when the next test resets it.
        gui.server.releaseAll();
        screen.reset();
        // Runs the deleteLater calls the window and its children queued, so that those objects are
        // gone before the dialog check and before the next init.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GUI_CHECK_DIALOGS(gui);
    }

    // Each of the two look-ups is sent once, and both carry the session token in the JWT header.
    // The ID column is hidden, only the listed actions are shown, and Delete stays disabled while
    // no row is selected.
    void listsSitesWithParentFilter()
    {
        // The site list is asked once (the base's own site look-up stays unused); the filter lists parents.
        QCOMPARE(gui.server.count("/GetOrganisations"), 1);
        QCOMPARE(gui.server.count("/GetParents"), 1);
        QCOMPARE(gui.server.requests("/GetOrganisations").first().header("JWT"), kToken.toUtf8());
        QCOMPARE(gui.server.requests("/GetParents").first().header("JWT"), kToken.toUtf8());
        QComboBox* filter = Child<QComboBox>(screen.get(), "cbDisplayFormFilterOrg");
        QCOMPARE(filter->itemText(0), QStringLiteral("Harbour Works"));
        QCOMPARE(filter->itemText(1), QStringLiteral("Dunes Pump Station"));
        QVERIFY(Table()->isColumnHidden(0));

        for (const char* shown :
             {"btnDisplayFormCancelSelection", "btnDisplayFormDelete", "btnDisplayFormEdit",
              "btnDisplayFormNotificationReport", "btnDisplayFormAdd"})
            QVERIFY2(Button(shown)->isVisibleTo(screen.get()), shown);
        for (const char* hidden :
             {"btnDisplayFormEnableDisable", "btnDisplayFormViewDetails", "btnDisplayFormDataExport"})
            QVERIFY2(!Button(hidden)->isVisibleTo(screen.get()), hidden);
        QVERIFY(!Button("btnDisplayFormDelete")->isEnabled());
    }

    // The three replies are held so that all requests are out before any answer. Reply order
    // follows release order, not site ID: success, then a failure (result code 1), then success.
    void parallelDeleteOfThreeSites()
    {
        for (const FakeResponse& answer :
             {FakeResponse::resultCode(0), FakeResponse::resultCode(1), FakeResponse::resultCode(0)}) {
            FakeResponse held = answer;
            held.hold = true;
            gui.server.enqueueResponse("/DeleteOrganisation", held);
        }
        // The worker's OrganisationDeleted signal is spied on to count replies as the window
        // handles them.
        auto* worker = screen->findChild<DeleteOrganisationWorker*>();
        QVERIFY(worker);
        QSignalSpy replies(worker, &DeleteOrganisationWorker::OrganisationDeleted);

        // Answers are consumed in order: "Closed down" goes to the reason dialog, then the error
        // box for the failed site is accepted. No answer is queued for a success box, because one
        // site fails.
        gui.answerer.enqueue(DialogAnswer::reason("Closed down"));
        gui.answerer.enqueue(DialogAnswer::accept()); // the failure
        SelectRows({RowOf(2), RowOf(3), RowOf(4)});
        Button("btnDisplayFormDelete")->click();

        // Every request is out before any reply comes back.
        QVERIFY(gui.server.waitForCount("/DeleteOrganisation", 3));
        QCOMPARE(gui.server.heldCount(), 3);
        QSet<int> ids;
        // Every delete body carries the site ID, the shared reason and the user email, and, unlike
        // the list requests, no JWT header.
        for (const RecordedRequest& request : gui.server.requests("/DeleteOrganisation")) {
            const QJsonObject body = request.json();
            ids.insert(body.value("OrganisationID").toInt());
            QCOMPARE(body.value("Reason"), QJsonValue("Closed down"));
            QCOMPARE(body.value("UserEmail"), QJsonValue(kEmail));
            QVERIFY(!request.hasHeader("JWT"));
        }
        // Compared as a set because the order in which the three requests are sent is not fixed.
        QCOMPARE(ids, (QSet<int>{2, 3, 4}));

        QVERIFY(gui.server.releaseNext("/DeleteOrganisation")); // success: not the last, so no box yet
        QTRY_COMPARE(replies.count(), 1);
        QCOMPARE(gui.answerer.seen().size(), 1);
        QVERIFY(gui.server.releaseNext("/DeleteOrganisation")); // failure: its box at once
        QVERIFY(gui.answerer.waitForDialogs(2));
        QTRY_COMPARE(replies.count(), 2);
        // The list has not been reloaded after two of three replies; it stays at its single load
        // from init.
        QCOMPARE(gui.server.count("/GetOrganisations"), 1);
        // The last reply, a success: the list shows what was deleted, with no success box, since not
        // every site was.
        QVERIFY(gui.server.releaseNext("/DeleteOrganisation"));
        // Only the third reply triggers the reload, which brings the count to 2. The dialog count
        // stays at 2: the reason dialog and the one error box.
        QTRY_COMPARE(gui.server.count("/GetOrganisations"), 2);
        QCOMPARE(gui.answerer.seen().size(), 2);

        // The first dialog is the input dialog with the delete label. The second is a critical box
        // whose text is shown as plain text.
        const QList<SeenDialog> seen = gui.answerer.seen();
        QCOMPARE(seen.at(0).className, QStringLiteral("QInputDialog"));
        QCOMPARE(seen.at(0).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(seen.at(0).text, kDeleteLabel);
        QCOMPARE(seen.at(1).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(seen.at(1).icon, int(QMessageBox::Critical));
        QCOMPARE(seen.at(1).text, QStringLiteral("Something went wrong deleting the organisation."));
        QCOMPARE(seen.at(1).textFormat, int(Qt::PlainText));
    }

    // The sent column is both the number of delete requests expected and the number of extra boxes
    // expected, namely the success box.
    void deleteReasonDialog_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("selectRow");
        QTest::addColumn<int>("sent");

        QTest::newRow("cancelled") << true << true << 0;
        QTest::newRow("empty reason is sent") << false << true << 1;
        // Even with no row selected, the reason dialog still appears (the test waits for it and
        // checks its label), but no request goes out.
        QTest::newRow("nothing selected") << false << false << 0;
    }

    void deleteReasonDialog()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, selectRow);
        QFETCH(int, sent);
        gui.server.setResponse("/DeleteOrganisation", FakeResponse::resultCode(0));
        // An empty QString() is entered and accepted; unlike cancel, it still leads to one request
        // with "Reason" set to "".
        gui.answerer.enqueue(cancel ? DialogAnswer::cancel() : DialogAnswer::reason(QString()));
        if (sent)
            gui.answerer.enqueue(DialogAnswer::accept());
        SelectRows(selectRow ? QList<int>{RowOf(3)} : QList<int>{});
        Button("btnDisplayFormDelete")->click();

        // Waits for the reason dialog plus, when a request is sent, the success box, e.g. 1 + 1 =
        // 2 for the empty-reason row.
        QVERIFY(gui.answerer.waitForDialogs(1 + sent));
        QCOMPARE(gui.answerer.seen().at(0).text, kDeleteLabel);
        if (!sent)
            QTest::qWait(200); // room for a request that must not come
        QCOMPARE(gui.server.count("/DeleteOrganisation"), sent);
        if (sent) {
            const QJsonObject body = gui.server.requests("/DeleteOrganisation").first().json();
            QCOMPARE(body.value("Reason"), QJsonValue(""));
            QCOMPARE(body.value("OrganisationID"), QJsonValue(3));
            QCOMPARE(gui.answerer.seen().at(1).text, kDeleted);
        }
    }

    // Edit and the notification report each need exactly one row. Zero or two selected rows give
    // an information box, and there is no page switch and no request.
    void oneSiteActionsNeedOneRow_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("message");

        const QString edit = QStringLiteral("Select a single item to edit.");
        const QString report = QStringLiteral("Select a single site to export notifications.");
        QTest::newRow("edit, none") << QByteArray("btnDisplayFormEdit") << QList<int>{} << edit;
        QTest::newRow("edit, two") << QByteArray("btnDisplayFormEdit") << QList<int>{0, 1} << edit;
        QTest::newRow("report, none")
            << QByteArray("btnDisplayFormNotificationReport") << QList<int>{} << report;
        QTest::newRow("report, two") << QByteArray("btnDisplayFormNotificationReport") << QList<int>{0, 1}
                                     << report;
    }

    void oneSiteActionsNeedOneRow()
    {
        QFETCH(QByteArray, button);
        QFETCH(QList<int>, rows);
        SelectRows(rows);
        gui.answerer.enqueue(DialogAnswer::accept());
        Button(button.constData())->click();

        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Information));
        QTEST(gui.answerer.seen().at(0).text, "message");
        // Index 0 is the list page. An opened editor would sit at index 1, as editorPageClosesOnce
        // shows.
        QCOMPARE(Child<QStackedWidget>(screen.get(), "swDisplayForm")->currentIndex(), 0);
        QTest::qWait(200); // room for a request that must not come
        QCOMPARE(gui.server.count(kReportPath), 0);
        QCOMPARE(gui.server.count("/GetOrganisationDetail"), 0);
    }

    // A site whose ID does not fit 32 bits is never sent under another number; the user is told.
    void unreadableSiteIdIsNotSent_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("path");
        QTest::newRow("edit") << QByteArray("btnDisplayFormEdit") << "/GetOrganisationDetail";
        QTest::newRow("report") << QByteArray("btnDisplayFormNotificationReport") << kReportPath;
        QTest::newRow("delete") << QByteArray("btnDisplayFormDelete") << "/DeleteOrganisation";
    }
    void unreadableSiteIdIsNotSent()
    {
        QFETCH(QByteArray, button);
        QFETCH(QString, path);
        // 5000000000 is stored as a JSON double above 2147483647, the largest 32-bit int, so it
        // cannot be read as an int ID. The table still shows it as "5000000000".
        QJsonObject huge = Site(1, "Far Away", "");
        huge.insert("OrganisationID", 5000000000.0);
        gui.server.setResponse("/GetOrganisations", FakeResponse::envelope(true, "", QJsonArray{huge}));
        screen->Refresh();
        QTRY_COMPARE(Table()->model()->index(0, 0).data().toString(), QStringLiteral("5000000000"));
        SelectRows({0});
        // Only Delete asks for a reason first. The skip box is therefore the second dialog (index
        // 1) for Delete and the first (index 0) for Edit and the report.
        if (button == "btnDisplayFormDelete")
            gui.answerer.enqueue(DialogAnswer::reason("gone"));
        gui.answerer.enqueue(DialogAnswer::accept());
        Button(button.constData())->click();
        GUI_EXPECT_DIALOG(gui, button == "btnDisplayFormDelete" ? 1 : 0, "QMessageBox",
                          "These rows were skipped, because their IDs could not be read:\nFar Away");
        // A short pause leaves room for any request the press might still send.
        QTest::qWait(100);
        QCOMPARE(gui.server.count(path), 0);
        QCOMPARE(Child<QStackedWidget>(screen.get(), "swDisplayForm")->currentIndex(), 0);
    }

    // On success, the server's text is shown in an information box and the list is reloaded (2
    // list requests). On refusal, the server's message is shown in a critical box and there is no
    // reload (1 list request).
    void notificationSetupReport_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("listRequests");

        QTest::newRow("sent") << true << int(QMessageBox::Information) << "The report is on its way." << 2;
        QTest::newRow("refused") << false << int(QMessageBox::Critical) << "No notifications set up." << 1;
    }

    void notificationSetupReport()
    {
        QFETCH(bool, success);
        QFETCH(QString, text);
        // In both rows the same text goes into the envelope, and the box must show exactly that
        // text.
        gui.server.setResponse(kReportPath, success ? FakeResponse::envelope(true, "", text)
                                                    : FakeResponse::envelope(false, text, QJsonValue()));
        SelectRows({RowOf(2)});
        gui.answerer.enqueue(DialogAnswer::accept());
        Button("btnDisplayFormNotificationReport")->click();

        QVERIFY(gui.answerer.waitForDialogs(1));
        const RecordedRequest request = gui.server.requests(kReportPath).first();
        // The report body holds only the site ID and the user email, and, like the delete body, is
        // sent without the JWT header.
        QCOMPARE(request.json(), (QJsonObject{{"OrganisationID", 2}, {"UserEmail", kEmail}}));
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn"));
        QTEST(gui.answerer.seen().at(0).icon, "icon");
        QCOMPARE(gui.answerer.seen().at(0).text, text);
        // QTRY waits for the reload on success. The QTEST that follows then confirms the count did
        // not climb past the expected value.
        QTRY_COMPARE(gui.server.count("/GetOrganisations"), success ? 2 : 1);
        QTEST(gui.server.count("/GetOrganisations"), "listRequests");
    }

    // Edit opens the editor as page 1 and asks for the details of site 3. The failed reply shows
    // "Gone." in a box, and the page stays open until the editor signals it is done.
    void editorPageClosesOnce()
    {
        gui.server.setResponse("/GetOrganisationDetail",
                               FakeResponse::envelope(false, "Gone.", QJsonValue()));
        gui.answerer.enqueue(DialogAnswer::accept());
        SelectRows({RowOf(3)});
        Button("btnDisplayFormEdit")->click();

        auto* pages = Child<QStackedWidget>(screen.get(), "swDisplayForm");
        QCOMPARE(pages->currentIndex(), 1);
        QPointer<AlterOrganisationsWindow> editor =
            qobject_cast<AlterOrganisationsWindow*>(pages->currentWidget());
        QVERIFY(editor);
        QVERIFY(gui.server.waitForCount("/GetOrganisationDetail", 1));
        QCOMPARE(gui.server.requests("/GetOrganisationDetail").first().json(),
                 (QJsonObject{{"OrganisationID", 3}}));
        QVERIFY(gui.answerer.waitForDialogs(1)); // the failed details
        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("Gone."));
        // Waits until the error box has closed, so that the signals below are handled with no
        // modal dialog open.
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // A second done signal, before the page is gone, must not close or refresh again.
        emit editor->GoToMainScreen();
        // The second emission arrives while the editor still exists, so it exercises the guard
        // against closing and refreshing twice.
        emit editor->GoToMainScreen();
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->count(), 1);
        QTRY_VERIFY(editor.isNull());
        QTRY_COMPARE(gui.server.count("/GetOrganisations"), 2);
        QTRY_COMPARE(gui.server.count("/GetParents"), 3); // the filter twice, the editor once
        // Checked again after waiting on /GetParents, so that a late second refresh caused by the
        // duplicate signal would show up here as 3.
        QCOMPARE(gui.server.count("/GetOrganisations"), 2);
    }

    // Add opens the editor in create mode, with its button reading "Create" and no detail request.
    // Back removes the editor and reloads the list once.
    void newSiteEditorBackReturnsToList()
    {
        Child<QPushButton>(screen.get(), "btnDisplayFormAdd")->click();
        auto* pages = Child<QStackedWidget>(screen.get(), "swDisplayForm");
        QPointer<AlterOrganisationsWindow> editor =
            qobject_cast<AlterOrganisationsWindow*>(pages->currentWidget());
        QVERIFY(editor);
        QCOMPARE(Child<QPushButton>(editor.data(), "btnOrganisationsCreateOrg")->text(),
                 QStringLiteral("Create"));
        QCOMPARE(gui.server.count("/GetOrganisationDetail"), 0);

        Child<QPushButton>(editor.data(), "btnOrganisationsBack")->click();
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(pages->currentIndex(), 0);
        QTRY_COMPARE(gui.server.count("/GetOrganisations"), 2);
    }
};

// QTEST_MAIN creates a full application object, which the shown widgets and dialogs need.
QTEST_MAIN(TestOrganisationsWindow)
#include "tst_organisationswindow.moc"
