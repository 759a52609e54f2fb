/*
 * Tests the DisplayForm list screen base through a small subclass that logs which overridable
 * operations run and exposes the base's protected handlers. Tests drive the screen either by
 * calling its result handlers directly with hand-built tables or through the fake server held by
 * GuiFixture. Each slot starts from gui.Reset() and ends with GUI_CHECK_DIALOGS and gui.Finish(),
 * so the answers a test queues must match the message boxes it provokes. The helpers in the
 * anonymous namespace turn tables, view contents and seen dialogs into string lists, so most
 * checks are a single QCOMPARE against an expected list.
 */
#include "GuiFixture.h"
#include "ProbeChangeWorker.h"
#include "ProbeListWorker.h"
#include "api/Endpoints.h"
#include "api/ListWorker.h"
#include "kit/DisplayForm.h"
#include "kit/ShownText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

using Rows = QVector<QVector<QString>>;
// Registers DialogAnswer with the meta-type system so enableDisableSelected_data can declare a
// QList<DialogAnswer> column and QFETCH can read it back.
Q_DECLARE_METATYPE(DialogAnswer)

namespace {

// Builds the shared table object that the screen's result handlers take. For lists its first row
// holds the column names, as in kList; for enable/disable results it holds messages. An empty Rows
// gives an empty table.
ResultTable Table(const Rows& rows)
{
    // MakeResultTable returns a handle, so the rows are assigned into the table it points to
    // rather than to the handle.
    ResultTable table = MakeResultTable();
    *table = rows;
    return table;
}

// Four users under a header row. Column 0 is the ID the view hides. The titles are chosen so
// "beta|alpha" matches three rows and "acme" one. The third title also names site 2 in kSites, and
// its parentheses only match when the site filter compares literally.
const Rows kList{{"UserID", "Email", "Title"},
                 {"10", "ann@example.com", "Alpha"},
                 {"20", "bob@example.com", "Beta"},
                 {"30", "cat@example.com", "Acme (Pty) Ltd"},
                 {"40", "dan@example.com", "Beta two"}};
// Site rows with the name in column 1, the column the combo box shows (modelColumn 1 in
// refreshLoadsListAndSitesFromServer).
const Rows kSites{{"OrganisationID", "Name"}, {"1", "Head Office"}, {"2", "Acme (Pty) Ltd"}};

// The seven buttons that follow the selection. Their order fixes the order of
// ActionButtonsEnabled's result, so allOn and allOff must also have seven entries.
const char* const kActionButtons[] = {"btnDisplayFormCancelSelection", "btnDisplayFormViewDetails",
                                      "btnDisplayFormEnableDisable",   "btnDisplayFormEdit",
                                      "btnDisplayFormDelete",          "btnDisplayFormNotificationReport",
                                      "btnDisplayFormDataExport"};

// The columns of a list worker of the kind every list screen owns.
const ListColumns kListColumns{{QStringLiteral("UserID"), ListColumn::Integer},
                               {QStringLiteral("Email"), ListColumn::Text},
                               {QStringLiteral("Title"), ListColumn::Text}};

// The body of a delete of one record.
class RecordBody : public AuditedIdRequestObject
{
public:
    // Passes "RecordID" to the base as the name of the id field. SetRecordID is the member that
    // MakeDeleteBody is given to fill in each selected id.
    RecordBody(QObject* parent) : AuditedIdRequestObject(QStringLiteral("RecordID"), parent) {}
    void SetRecordID(int id) { SetId(id); }
};

// The smallest list screen: it records which operations ran and lets the test reach the base's
// protected members.
class TestScreen : public DisplayForm
{
    Q_OBJECT

public:
    // The workers are parented to the screen, so they go when it does. jwt comes from the
    // DisplayForm base and already holds the token passed above. With sitesFromServer false the
    // site filter only logs, and tests feed sites through OrganisationFilterReady.
    explicit TestScreen(bool sitesFromServer = false)
        : DisplayForm(nullptr, QStringLiteral("me@example.com"), QStringLiteral("token-1")),
          listWorker(new ProbeListWorker(this, Endpoint::GET_USERS, kListColumns, jwt)),
          deleteWorker(new ProbeChangeWorker(this, Endpoint::DELETE_USER, QStringLiteral("Deleted."), {})),
          sitesFromServer(sitesFromServer)
    {
        // These connections route worker results into the base's handlers as a real screen would,
        // so the server-driven test reaches AllItemsReady and ItemDeleted.
        connect(listWorker, &ProbeListWorker::ListReady, this, &TestScreen::AllItemsReady);
        connect(deleteWorker, &ProbeChangeWorker::ChangeDone, this, &TestScreen::ItemDeleted);
        connect(listWorker, &ManagementAPIWorker::WorkerError, this, &TestScreen::ShowWorkerError);
        // Hands the list worker to the base, whose LoadAllItems is reached only when
        // listFromServer is set.
        SetListWorker(listWorker);
    }

    using DisplayForm::AllItemsReady;
    using DisplayForm::ChildPage;
    using DisplayForm::CloseChildPage;
    using DisplayForm::EnableDisableComplete;
    using DisplayForm::EnableDisableSelected;
    using DisplayForm::ItemDeleted;
    using DisplayForm::OrganisationFilterReady;
    using DisplayForm::SelectedIds;
    using DisplayForm::ShowChildPage;
    using DisplayForm::SingleSelectedId;

    // Deletes the first `rows` rows of the list at once; the test answers the reason dialog.
    void StartDeleteBatch(int rows)
    {
        // Clearing first makes each batch select exactly the top rows rows, whatever an earlier
        // batch left selected.
        View()->clearSelection();
        for (int row = 0; row < rows; ++row)
            View()->selectionModel()->select(View()->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // DeleteSelected opens the reason dialog that deleteCounting answers as "ask", then sends
        // one request per selected row through deleteWorker.
        DeleteSelected(QStringLiteral("Delete?"), deleteWorker, MakeDeleteBody(&RecordBody::SetRecordID));
    }

    // Children are looked up by object name on every call, so these accessors return null if a
    // name changes and the next use crashes.
    QTableView* View() const { return findChild<QTableView*>(QStringLiteral("tbDisplayFormAll")); }
    QComboBox* Combo() const { return findChild<QComboBox*>(QStringLiteral("cbDisplayFormFilterOrg")); }
    QLineEdit* Search() const { return findChild<QLineEdit*>(QStringLiteral("edtDisplayFormSearch")); }
    QStackedWidget* Pages() const { return findChild<QStackedWidget*>(QStringLiteral("swDisplayForm")); }
    QAbstractButton* Button(const QString& name) const { return findChild<QAbstractButton*>(name); }

    // Counts refreshes: every Refresh and every reload the base triggers goes through
    // LoadAllItems.
    int Loads() const { return calls.count(QStringLiteral("LoadAllItems")); }

    ProbeListWorker* listWorker;
    ProbeChangeWorker* deleteWorker;
    bool sitesFromServer;
    // While false, LoadAllItems only logs, so no /GetUsers request goes out and tests supply lists
    // through AllItemsReady.
    bool listFromServer = false;
    QStringList calls;

protected:
    // Logs first, then reaches the base only on request, so the call order is recorded even when
    // nothing is sent.
    void LoadAllItems() override
    {
        calls << QStringLiteral("LoadAllItems");
        if (listFromServer)
            DisplayForm::LoadAllItems();
    }
    // Same pattern as LoadAllItems. Without the flag no /GetOrganisations request is made.
    void LoadOrganisationFilter() override
    {
        calls << QStringLiteral("LoadOrganisationFilter");
        if (sitesFromServer)
            DisplayForm::LoadOrganisationFilter();
    }
    // The remaining operations only log their name, which buttonsReachTheirOperations compares
    // against.
    void EnableDisableItems() override { calls << QStringLiteral("EnableDisableItems"); }
    void ViewItemDetails() override { calls << QStringLiteral("ViewItemDetails"); }
    void EditItem() override { calls << QStringLiteral("EditItem"); }
    void DeleteItems() override { calls << QStringLiteral("DeleteItems"); }
    void AddItem() override { calls << QStringLiteral("AddItem"); }
    void DataExport() override { calls << QStringLiteral("DataExport"); }
    void NotificationReport() override { calls << QStringLiteral("NotificationReport"); }
};

// Reads column 0 of the view's model, the filter proxy, so the ids come in displayed order after
// sorting and filtering even though column 0 is hidden.
QStringList ShownIds(TestScreen& screen)
{
    QStringList ids;
    const QAbstractItemModel* model = screen.View()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0).data().toString();
    return ids;
}

// Gives "kind|title|text", with Information as info, Critical as critical and any other icon as
// its number.
QString Describe(const SeenDialog& dialog)
{
    const QString kind = dialog.icon == QMessageBox::Information ? QStringLiteral("info")
                         : dialog.icon == QMessageBox::Critical  ? QStringLiteral("critical")
                                                                 : QString::number(dialog.icon);
    return QStringLiteral("%1|%2|%3").arg(kind, dialog.title, dialog.text);
}

// Appends a marker after any dialog that is not plain text with a single OK button, so such a box
// fails the comparison.
QStringList Describe(const QList<SeenDialog>& dialogs)
{
    QStringList out;
    for (const SeenDialog& dialog : dialogs) {
        out << Describe(dialog);
        if (dialog.textFormat != Qt::PlainText || dialog.buttons != QStringList{QStringLiteral("OK")})
            out << QStringLiteral("not a plain OK box");
    }
    return out;
}

// Reads each action button in kActionButtons order. A missing button gives a null pointer and
// crashes here.
QList<bool> ActionButtonsEnabled(TestScreen& screen)
{
    QList<bool> enabled;
    for (const char* name : kActionButtons)
        enabled << screen.findChild<QPushButton*>(QLatin1String(name))->isEnabled();
    return enabled;
}

} // namespace

// All slots share one GuiFixture, which supplies the fake server (gui.server) and the queue of
// dialog answers (gui.answerer).
class TestDisplayForm : public QObject
{
    Q_OBJECT

    GuiFixture gui;

private slots:
    // If the fixture cannot start, the run stops before any test.
    void initTestCase() { QVERIFY(gui.Start()); }

    void init() { gui.Reset(); }

    // The dialog check runs before Finish, while the seen and queued dialogs of the test are still
    // held.
    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        gui.Finish();
    }

    // The users carry no Title, so the list has two data columns and three rows.
    void refreshLoadsListAndSitesFromServer()
    {
        QJsonArray users;
        for (int id : {10, 20, 30})
            users.append(QJsonObject{{"UserID", id}, {"Email", QStringLiteral("u%1@example.com").arg(id)}});
        gui.server.setResponse(QStringLiteral("/GetUsers"), FakeResponse::envelope(true, QString(), users));
        gui.server.setResponse(
            QStringLiteral("/GetOrganisations"),
            FakeResponse::envelope(true, QString(),
                                   QJsonArray{QJsonObject{{"OrganisationID", 1}, {"Name", "North"}},
                                              QJsonObject{{"OrganisationID", 2}, {"Name", "South"}}}));
        TestScreen screen(true);
        screen.listFromServer = true;
        // Refresh calls both loads synchronously, but the replies arrive through the event loop,
        // hence QTRY for the counts.
        screen.Refresh();
        // The list is requested before the sites.
        QCOMPARE(screen.calls, (QStringList{"LoadAllItems", "LoadOrganisationFilter"}));
        QTRY_COMPARE(screen.ListModel()->rowCount(), 3);
        QTRY_COMPARE(screen.Combo()->count(), 2);

        // The token given to the constructor is sent as the JWT header of the site request.
        QCOMPARE(gui.server.requests(QStringLiteral("/GetOrganisations")).value(0).header("JWT"),
                 QByteArray("token-1"));
        QCOMPARE(ShownIds(screen), (QStringList{"10", "20", "30"}));
        // Column 0 holds the ID; the view hides it yet keeps it for selection and ShownIds.
        QVERIFY(screen.View()->isColumnHidden(0));
        QVERIFY(screen.View()->wordWrap());
        QCOMPARE(screen.View()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Email"));
        // The combo box shows the Name column of the site rows.
        QCOMPARE(screen.Combo()->modelColumn(), 1);
        QCOMPARE(screen.Combo()->itemText(1), QStringLiteral("South"));
        // After a load no site is chosen, so the list is not narrowed.
        QCOMPARE(screen.Combo()->currentIndex(), -1);
    }

    // A plain DisplayForm has no list worker, so Refresh sends only the site request.
    void baseRefreshSendsOnlyTheSiteRequest()
    {
        gui.server.setResponse(QStringLiteral("/GetOrganisations"),
                               FakeResponse::envelope(true, QString(), QJsonArray()));
        DisplayForm screen(nullptr, QStringLiteral("me@example.com"), QStringLiteral("token-2"));
        screen.Refresh();
        QVERIFY(gui.server.waitForCount(QStringLiteral("/GetOrganisations"), 1));
        // Gives any stray request time to arrive before the total is checked.
        QTest::qWait(50);
        QCOMPARE(gui.server.total(), 1);
    }

    void workerErrorShowsStatusBox()
    {
        // A 404 with an empty body turns into the worker error shown in the critical status box
        // below.
        gui.server.setResponse(QStringLiteral("/GetOrganisations"), FakeResponse::raw(404, QByteArray()));
        // Queues the OK press that dismisses the expected error box.
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        TestScreen screen(true);
        screen.Refresh();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(Describe(gui.answerer.seen()),
                 QStringList{"critical|Kelvra Qarn|Status: The request returned not found."});
    }

    // Each step: "batch:N" starts a batch of N requests, "ok:text" / "fail:text" is one delete reply,
    // "lost:text" a request of the batch that failed in transport (its box is the worker-error box).
    void deleteCounting_data()
    {
        // steps is the replay script, dialogs the expected boxes in order, and refreshes the
        // expected number of reloads.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<int>("refreshes");

        // "ask" is the reason dialog of a batch. Each refusal is shown as it comes; the success box comes
        // only when every part was done, the refresh whenever any part was.
        QTest::newRow("three successes") << QStringList{"batch:3", "ok:one", "ok:two", "ok:three"}
                                         << QStringList{"ask", "info|Kelvra Qarn|three"} << 1;
        // Three requests out; the failure is shown at once and withholds the success box, but two
        // deletions happened, so the list is reloaded once.
        QTest::newRow("success, failure, success")
            << QStringList{"batch:3", "ok:one", "fail:Not found.", "ok:three"}
            << QStringList{"ask", "critical|Kelvra Qarn|Not found."} << 1;
        QTest::newRow("last reply fails") << QStringList{"batch:3", "ok:one", "ok:two", "fail:In use."}
                                          << QStringList{"ask", "critical|Kelvra Qarn|In use."} << 1;
        // No part succeeded, so each refusal gets its own box and there is no reload.
        QTest::newRow("every reply fails")
            << QStringList{"batch:2", "fail:In use.", "fail:Not found."}
            << QStringList{"ask", "critical|Kelvra Qarn|In use.", "critical|Kelvra Qarn|Not found."} << 0;
        // A transport loss counts as a finished part without a box of its own here; the other part
        // succeeded, so there is one reload and no success box.
        QTest::newRow("lost in transport, then a success")
            << QStringList{"batch:2", "lost:The request has timed out.", "ok:two"} << QStringList{"ask"} << 1;
        QTest::newRow("a success, then lost in transport")
            << QStringList{"batch:2", "ok:one", "lost:The request has timed out."} << QStringList{"ask"} << 1;
        // The second batch's count starts afresh: it ends after its third reply, and its box shows
        // the last reply's text, "5".
        QTest::newRow("second batch counts by itself")
            << QStringList{"batch:2", "ok:1", "ok:2", "batch:3", "ok:3", "ok:4", "ok:5"}
            << QStringList{"ask", "info|Kelvra Qarn|2", "ask", "info|Kelvra Qarn|5"} << 2;
        // The first batch of three got only two replies before the next batch cut it. The second
        // batch's two successes end it, show its last text "b", and the one reload covers both.
        QTest::newRow("batch after a lost reply")
            << QStringList{"batch:3", "ok:1", "ok:2", "batch:2", "ok:a", "ok:b"}
            << QStringList{"ask", "ask", "info|Kelvra Qarn|b"} << 1;
        // What the cut batch deleted is shown when the next one ends, though that one deletes nothing.
        QTest::newRow("refused batch after a cut one")
            << QStringList{"batch:2", "ok:1", "batch:1", "fail:In use."}
            << QStringList{"ask", "ask", "critical|Kelvra Qarn|In use."} << 1;
        // The first request may have been carried out though its reply never counts: the list is reloaded.
        QTest::newRow("batch cut before any reply, then refused")
            << QStringList{"batch:1", "batch:1", "fail:Not found."}
            << QStringList{"ask", "ask", "critical|Kelvra Qarn|Not found."} << 1;
        // A single request shows the server's text in the success box.
        QTest::newRow("single delete") << QStringList{"batch:1", "ok:User deleted."}
                                       << QStringList{"ask", "info|Kelvra Qarn|User deleted."} << 1;
        // With no batch out a reply is ignored: no box and no reload.
        QTest::newRow("reply while no batch is out") << QStringList{"fail:Stray."} << QStringList{} << 0;
        // The batch of one already ended with "done", so the late refusal is dropped.
        QTest::newRow("reply after its batch ended") << QStringList{"batch:1", "ok:done", "fail:Stray."}
                                                     << QStringList{"ask", "info|Kelvra Qarn|done"} << 1;
    }
    // Replays the steps of deleteCounting_data and checks the boxes seen and the reloads made.
    void deleteCounting()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, dialogs);
        QFETCH(int, refreshes);

        // The requests stay unanswered; the replies are handed to the screen as its worker would.
        gui.server.setResponse(QStringLiteral("/DeleteUser"),
                               FakeResponse::held(FakeResponse::resultCode(0)));
        // Answers are queued in the order of the expected boxes: a reason for each "ask", OK for
        // each message box.
        for (const QString& dialog : dialogs)
            gui.answerer.enqueue(dialog == QLatin1String("ask") ? DialogAnswer::reason(QStringLiteral("why"))
                                                                : DialogAnswer::press(QMessageBox::Ok));
        TestScreen screen;
        // Loads kList so the batches have rows to select.
        screen.AllItemsReady(true, Table(kList));
        for (const QString& step : steps) {
            // section(':', 1) keeps everything after the first colon, so texts that contain a
            // colon stay whole.
            const QString kind = step.section(QLatin1Char(':'), 0, 0);
            const QString value = step.section(QLatin1Char(':'), 1);
            // A lost step emits the delete worker's error signal, as a failed transport would; ok
            // and fail steps call ItemDeleted directly.
            if (kind == QLatin1String("batch"))
                screen.StartDeleteBatch(value.toInt());
            else if (kind == QLatin1String("lost"))
                emit screen.deleteWorker->WorkerError(value);
            else
                screen.ItemDeleted(kind == QLatin1String("ok"), value);
        }
        // Input dialogs collapse to "ask" because their text is not part of the expectation.
        QStringList seen;
        for (const SeenDialog& dialog : gui.answerer.seen())
            seen << (dialog.className == QLatin1String("QInputDialog") ? QStringLiteral("ask")
                                                                       : Describe(dialog));
        QCOMPARE(seen, dialogs);
        // A dialog that appears with no queued answer counts as unexpected and fails the test.
        QCOMPARE(gui.answerer.unexpectedCount(), 0);
        QCOMPARE(screen.Loads(), refreshes);
        // Each refresh reloads the sites as well as the list, so both counts match.
        QCOMPARE(screen.calls.count(QStringLiteral("LoadOrganisationFilter")), refreshes);
    }

    // One request for all selected rows; the dialog names how many.
    void enableDisableSelected_data()
    {
        // selected lists the IDs to select by their text; sent is "ids|reason" as the action saw
        // it, or "not sent".
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QList<DialogAnswer>>("answers");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("sortedBy"); // the column the list is sorted by; -1: not sorted

        // The IDs reach the action in the order they were selected (20 before 10) together with
        // the reason typed in the dialog.
        QTest::newRow("two rows") << QStringList{"20", "10"}
                                  << QList<DialogAnswer>{DialogAnswer::reason("why")}
                                  << QStringList{"Switch 2 item(s)?"} << "20,10|why" << -1;
        QTest::newRow("cancelled") << QStringList{"10"} << QList<DialogAnswer>{DialogAnswer::cancel()}
                                   << QStringList{"Switch 1 item(s)?"} << "not sent" << -1;
        // With nothing selected no dialog opens, yet the action still runs with no IDs and an
        // empty reason, giving "|".
        QTest::newRow("none selected: no dialog")
            << QStringList{} << QList<DialogAnswer>{} << QStringList{} << "|" << -1;
        // "x" is not a number, so that row is left out. The skipped box names it by its first
        // shown column, the email, and the action receives only 30.
        QTest::newRow("unreadable row skipped")
            << QStringList{"x", "30"}
            << QList<DialogAnswer>{DialogAnswer::reason(""), DialogAnswer::press(QMessageBox::Ok)}
            << QStringList{"Switch 2 item(s)?", "These rows were skipped, because their IDs could not be "
                                                "read:\nnobody@example.com"}
            << "30|" << -1;
        // The top row's first shown column is empty: it goes by the number its row header shows.
        QTest::newRow("unreadable top row without a name")
            << QStringList{"y"}
            << QList<DialogAnswer>{DialogAnswer::reason(""), DialogAnswer::press(QMessageBox::Ok)}
            << QStringList{"Switch 1 item(s)?",
                           "These rows were skipped, because their IDs could not be read:\nRow 1"}
            << "not sent" << -1;
        // Sorted by title, the row is fifth on screen; its header still shows 1.
        QTest::newRow("unreadable row without a name, list sorted")
            << QStringList{"y"}
            << QList<DialogAnswer>{DialogAnswer::reason(""), DialogAnswer::press(QMessageBox::Ok)}
            << QStringList{"Switch 1 item(s)?",
                           "These rows were skipped, because their IDs could not be read:\nRow 1"}
            << "not sent" << 2;
    }
    // Builds the list with two unreadable rows, optionally sorts it, selects by ID text and runs
    // EnableDisableSelected with a recording action.
    void enableDisableSelected()
    {
        QFETCH(QStringList, selected);
        QFETCH(QList<DialogAnswer>, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, sent);
        QFETCH(int, sortedBy);

        for (const DialogAnswer& answer : answers)
            gui.answerer.enqueue(answer);
        TestScreen screen;
        Rows rows = kList;
        // Row "x" is appended last with an email, so it can be named in the skipped box.
        rows.append({"x", "nobody@example.com", "Gamma"});
        // Row "y" becomes the first data row, with an empty email and the title "Delta". Sorted by
        // title (Acme…, Alpha, Beta, Beta two, Delta) it moves to fifth place.
        rows.insert(1, {"y", "", "Delta"});
        screen.AllItemsReady(true, Table(rows));
        if (sortedBy >= 0)
            screen.View()->sortByColumn(sortedBy, Qt::AscendingOrder);
        QAbstractItemModel* model = screen.View()->model();
        // Sorted, the rows are no longer where their headers say.
        QVERIFY(sortedBy < 0 || model->headerData(0, Qt::Vertical).toString() != QLatin1String("1"));
        // Selection goes by the text in column 0, so it picks the same rows whatever the sort
        // order.
        for (const QString& id : selected) {
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 0).data().toString() == id)
                    screen.View()->selectionModel()->select(
                        model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
        QString result = QStringLiteral("not sent");
        // The first function builds the confirmation text from the count, for example "Switch 2
        // item(s)?"; the second records the IDs joined by commas and the reason.
        screen.EnableDisableSelected(
            [](int count) { return QStringLiteral("Switch %1 item(s)?").arg(count); },
            [&](const QList<int>& ids, const QString& reason) {
                QStringList texts;
                for (int id : ids)
                    texts << QString::number(id);
                result = texts.join(',') + '|' + reason;
            });
        QCOMPARE(result, sent);
        QStringList texts;
        for (const SeenDialog& dialog : gui.answerer.seen())
            texts << dialog.text;
        QCOMPARE(texts, dialogs);
        QCOMPARE(gui.answerer.unexpectedCount(), 0);
    }

    // rows is the result table handed to EnableDisableComplete; refreshes counts the reloads that
    // follow.
    void enableDisableBoxes_data()
    {
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("refreshes");

        // An empty table and a table with one empty row both count as full success.
        QTest::newRow("success, empty table")
            << true << Rows() << "info|Kelvra Qarn|Enable/Disable successful." << 1;
        QTest::newRow("success, every item changed")
            << true << Rows{{}} << "info|Kelvra Qarn|Enable/Disable successful." << 1;
        // The messages of the unchanged items form one critical box, each followed by "\r\n", and
        // the list is still reloaded.
        QTest::newRow("success with unchanged items")
            << true << Rows{{"Band 4 could not be changed.", "Band 9 could not be changed."}}
            << "critical|Kelvra Qarn|Band 4 could not be changed.\r\nBand 9 could not be changed.\r\n"
            << 1;
        // On failure the text is shown as plain text, markup included, and nothing is reloaded.
        QTest::newRow("failure") << false << Rows{{"<a href='x'>No access.</a>"}}
                                 << "critical|Kelvra Qarn|<a href='x'>No access.</a>\r\n"
                                 << 0;
    }
    void enableDisableBoxes()
    {
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        QFETCH(QString, dialog);
        QFETCH(int, refreshes);

        // No row is selected; only the result handler is under test.
        TestScreen screen;
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        screen.EnableDisableComplete(status, Table(rows));
        QCOMPARE(Describe(gui.answerer.seen()), QStringList{dialog});
        QCOMPARE(screen.Loads(), refreshes);
    }

    // The screen is shown and sized so that mouse clicks land on real cells.
    void buttonsFollowPressAndCancel()
    {
        TestScreen screen;
        screen.resize(1000, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.AllItemsReady(true, Table(kList));
        // Refresh leaves the list in place (LoadAllItems only logs) while every selection-bound
        // button starts disabled.
        screen.Refresh();
        const QList<bool> allOff{false, false, false, false, false, false, false};
        const QList<bool> allOn{true, true, true, true, true, true, true};
        QCOMPARE(ActionButtonsEnabled(screen), allOff);
        for (const char* name :
             {"btnDisplayFormAdd", "btnDisplayFormBack", "btnDisplayFormRefresh", "btnDisplayFormSearch"})
            QVERIFY(screen.findChild<QPushButton*>(QLatin1String(name))->isEnabled());

        QTableView* view = screen.View();
        // Clicks column 1 because column 0 is hidden and has no visible cell to click.
        auto press = [view](int row) {
            const QRect cell = view->visualRect(view->model()->index(row, 1));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        };
        // The first press enables all seven buttons and selects ID 10.
        press(0);
        QCOMPARE(ActionButtonsEnabled(screen), allOn);
        QCOMPARE(screen.SelectedIds(), QStringList{"10"});
        // A second press adds a row rather than replacing the selection.
        press(2);
        QCOMPARE(screen.SelectedIds(), (QStringList{"10", "30"}));
        // A press on a selected row toggles it off and leaves the buttons enabled.
        press(0);
        QCOMPARE(screen.SelectedIds(), QStringList{"30"});
        QCOMPARE(ActionButtonsEnabled(screen), allOn);

        // Cancel Selection clears the selection and disables the seven buttons again.
        QTest::mouseClick(screen.Button(QStringLiteral("btnDisplayFormCancelSelection")), Qt::LeftButton);
        QCOMPARE(ActionButtonsEnabled(screen), allOff);
        QVERIFY(screen.SelectedIds().isEmpty());
    }

    // button is the object name to click; calls is the expected log.
    void buttonsReachTheirOperations_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("view details") << "btnDisplayFormViewDetails" << QStringList{"ViewItemDetails"};
        QTest::newRow("enable/disable") << "btnDisplayFormEnableDisable" << QStringList{"EnableDisableItems"};
        QTest::newRow("edit") << "btnDisplayFormEdit" << QStringList{"EditItem"};
        QTest::newRow("delete") << "btnDisplayFormDelete" << QStringList{"DeleteItems"};
        QTest::newRow("notification report")
            << "btnDisplayFormNotificationReport" << QStringList{"NotificationReport"};
        QTest::newRow("data export") << "btnDisplayFormDataExport" << QStringList{"DataExport"};
        QTest::newRow("add") << "btnDisplayFormAdd" << QStringList{"AddItem"};
        // Refresh runs the list load and then the site load.
        QTest::newRow("refresh") << "btnDisplayFormRefresh"
                                 << QStringList{"LoadAllItems", "LoadOrganisationFilter"};
    }
    void buttonsReachTheirOperations()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, calls);
        TestScreen screen;
        // Enables the buttons without a selection, so each click reaches its operation.
        screen.EnableButtons();
        QTest::mouseClick(screen.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(screen.calls, calls);
    }

    void selectedIdsFollowTheView()
    {
        TestScreen screen;
        screen.AllItemsReady(true, Table(kList));
        QTableView* view = screen.View();
        // Descending by title, so view rows 0 and 2 are IDs 40 and 10.
        view->sortByColumn(2, Qt::DescendingOrder); // Beta two, Beta, Alpha, Acme (Pty) Ltd
        auto select = [view](int row) {
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        select(2);
        select(0);
        // The IDs come back in list order, 10 before 40, not in the order the rows were selected.
        QCOMPARE(screen.SelectedIds(), (QStringList{"10", "40"}));

        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // With two rows selected, SingleSelectedId shows the given message and returns an empty
        // string.
        QCOMPARE(screen.SingleSelectedId(QStringLiteral("Select a single item to edit.")), QString());
        QCOMPARE(Describe(gui.answerer.seen()),
                 QStringList{"info|Kelvra Qarn|Select a single item to edit."});

        view->clearSelection();
        // "acme" matches only ID 30, whose title has a different case, so view row 0 is that row.
        screen.Filter()->SetFilter(QStringLiteral("acme"));
        select(0);
        // With exactly one row selected the message is not shown and the ID is returned.
        QCOMPARE(screen.SingleSelectedId(QStringLiteral("unused")), QStringLiteral("30"));
    }

    void siteFilterAndSearch()
    {
        TestScreen screen;
        screen.AllItemsReady(true, Table(kList));
        screen.OrganisationFilterReady(true, Table(kSites));
        QComboBox* combo = screen.Combo();
        // The combo box adds no entries of its own; see typedSiteNameInComboIsNotInserted.
        QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);

        // A chosen site is matched literally.
        combo->setCurrentIndex(1);
        // What the combo box sends when the user picks an entry (setCurrentIndex alone does not).
        QVERIFY(QMetaObject::invokeMethod(combo, "activated", Q_ARG(QString, combo->currentText())));
        // Read as a regular expression, the parentheses in the site name would form a group and
        // miss the literal text, so only a literal match finds ID 30.
        QCOMPARE(ShownIds(screen), QStringList{"30"});

        // Typed search text is a regular expression; choosing a site left it alone.
        QTest::keyClicks(screen.Search(), QStringLiteral("beta|alpha"));
        QTest::keyClick(screen.Search(), Qt::Key_Return);
        // The typed pattern replaces the site's: 10, 20 and 40 match, while 30 does not, although
        // the combo box still shows site 1.
        QCOMPARE(ShownIds(screen), (QStringList{"10", "20", "40"}));
        QCOMPARE(combo->currentIndex(), 1);
        // "(" is not a valid regular expression; the expected result is an empty list.
        screen.Search()->setText(QStringLiteral("("));
        QTest::mouseClick(screen.Button(QStringLiteral("btnDisplayFormSearch")), Qt::LeftButton);
        QCOMPARE(ShownIds(screen), QStringList());

        // X clears the pattern, the search field and the site choice.
        QTest::mouseClick(screen.Button(QStringLiteral("btnDisplayFormSearchClear")), Qt::LeftButton);
        // All four rows are back once the pattern is cleared.
        QCOMPARE(ShownIds(screen), (QStringList{"10", "20", "30", "40"}));
        QVERIFY(screen.Search()->text().isEmpty());
        QCOMPARE(combo->currentIndex(), -1);
    }

    void typedSiteNameInComboIsNotInserted()
    {
        TestScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.AllItemsReady(true, Table(kList));
        screen.OrganisationFilterReady(true, Table(kSites));
        QComboBox* combo = screen.Combo();
        // The combo box is editable, so its line edit takes the typed text.
        combo->setFocus();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Somewhere new"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // Return on a name that is not listed adds nothing, to the combo box or to the site model.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(screen.SiteModel()->rowCount(), 2);

        // A typed name of a listed site, confirmed with Return, filters by that site literally.
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Acme (Pty) Ltd"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        // The same literal match as choosing the entry: only ID 30 remains.
        QCOMPARE(ShownIds(screen), QStringList{"30"});
    }

    void backClearsModelsAndKeepsThePattern()
    {
        TestScreen screen;
        screen.AllItemsReady(true, Table(kList));
        screen.OrganisationFilterReady(true, Table(kSites));
        screen.Search()->setText(QStringLiteral("beta"));
        QTest::mouseClick(screen.Button(QStringLiteral("btnDisplayFormSearch")), Qt::LeftButton);
        // "beta" matches the titles of 20 and 40.
        QCOMPARE(ShownIds(screen), (QStringList{"20", "40"}));

        // Back must emit GoToHomeScreen exactly once.
        QSignalSpy home(&screen, &DisplayForm::GoToHomeScreen);
        QTest::mouseClick(screen.Button(QStringLiteral("btnDisplayFormBack")), Qt::LeftButton);
        QCOMPARE(home.count(), 1);
        // Leaving empties both models and the combo box, so the next visit starts without stale
        // rows.
        QCOMPARE(screen.ListModel()->rowCount(), 0);
        QCOMPARE(screen.ListModel()->columnCount(), 0);
        QCOMPARE(screen.SiteModel()->rowCount(), 0);
        QCOMPARE(screen.Combo()->count(), 0);
        QCOMPARE(screen.View()->model()->rowCount(), 0);

        // The next visit's list is filtered by the pattern still in force.
        screen.AllItemsReady(true, Table(kList));
        // The search text and its pattern survive leaving the screen.
        QCOMPARE(screen.Search()->text(), QStringLiteral("beta"));
        QCOMPARE(ShownIds(screen), (QStringList{"20", "40"}));
    }

    void failedResultsKeepWhatIsShown_data()
    {
        QTest::addColumn<bool>("sites");
        QTest::addColumn<QString>("dialog");
        // A failed list and a failed site load use different box titles; each message is followed
        // by "\r\n".
        QTest::newRow("list") << false << "critical|Kelvra Qarn Error|Server busy.\r\n";
        QTest::newRow("sites") << true << "critical|Kelvra Qarn|Server busy.\r\n";
    }
    void failedResultsKeepWhatIsShown()
    {
        QFETCH(bool, sites);
        QFETCH(QString, dialog);
        TestScreen screen;
        screen.AllItemsReady(true, Table(kList));
        screen.OrganisationFilterReady(true, Table(kSites));
        // The models are kept as pointers so the checks below can show they were not replaced.
        QStandardItemModel* list = screen.ListModel();
        QStandardItemModel* siteModel = screen.SiteModel();

        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // The failure table carries the server's message as its only cell.
        if (sites)
            screen.OrganisationFilterReady(false, Table({{"Server busy."}}));
        else
            screen.AllItemsReady(false, Table({{"Server busy."}}));
        QCOMPARE(Describe(gui.answerer.seen()), QStringList{dialog});
        // A failed result keeps the current models, rows and sites in place.
        QCOMPARE(screen.ListModel(), list);
        QCOMPARE(screen.SiteModel(), siteModel);
        QCOMPARE(ShownIds(screen).size(), 4);
        QCOMPARE(screen.Combo()->count(), 2);
    }

    void replacedModelsAreDeleted()
    {
        TestScreen screen;
        screen.AllItemsReady(true, Table(kList));
        screen.OrganisationFilterReady(true, Table(kSites));
        // QPointer becomes null once its object is deleted, which is how the deletions are
        // observed.
        QPointer<QStandardItemModel> oldList = screen.ListModel();
        QPointer<QStandardItemModel> oldSites = screen.SiteModel();
        // A selection that must not survive the new list.
        screen.View()->selectRow(1);

        screen.AllItemsReady(true, Table({{"UserID", "Email"}, {"50", "eve@example.com"}}));
        screen.OrganisationFilterReady(true, Table({{"OrganisationID", "Name"}, {"3", "Depot"}}));
        // A replaced list is freed from the event loop, once the new one is shown.
        QTRY_VERIFY(oldList.isNull());
        QVERIFY(oldSites.isNull());
        // The new list is wired through the filter into the view, and the new sites into the combo
        // box.
        QCOMPARE(screen.Filter()->sourceModel(), screen.ListModel());
        QCOMPARE(screen.View()->model(), screen.Filter());
        QCOMPARE(screen.Combo()->model(), screen.SiteModel());
        QCOMPARE(ShownIds(screen), QStringList{"50"});
        QCOMPARE(screen.Combo()->itemText(0), QStringLiteral("Depot"));
        // The new list clears the selection and the chosen site.
        QCOMPARE(screen.Combo()->currentIndex(), -1);
        QVERIFY(screen.SelectedIds().isEmpty());
    }

    // Rows get the height of their contents once they can be seen: the first screen, the last screen (it
    // sets how far the view scrolls) and whatever is scrolled to.
    void rowsFitTheirContentsWhenShown()
    {
        // Rows 0, 50, 100, 150, 200, 250 and 299 get this text and so are taller than their
        // neighbours once fitted.
        const QString longText =
            QStringLiteral("a long text that wraps over several lines in a narrow column");
        Rows rows{{"ID", "Text"}};
        for (int row = 0; row < 300; ++row)
            rows.append(
                {QString::number(row), row % 50 == 0 || row == 299 ? longText : QStringLiteral("short")});
        TestScreen screen;
        screen.resize(900, 500);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.AllItemsReady(true, Table(rows));
        QTableView* view = screen.View();
        // Lets the fitting the list triggers run before the heights are read.
        QCoreApplication::processEvents();

        // A row counts as fitted when its height is the larger of its content hint and its
        // header's hint.
        auto fitted = [view](int row) {
            return view->rowHeight(row) == qMax(static_cast<QAbstractItemView*>(view)->sizeHintForRow(row),
                                                view->verticalHeader()->sectionSizeHint(row));
        };
        QVERIFY(view->rowHeight(0) > view->rowHeight(1));
        QVERIFY(fitted(0));
        QVERIFY(fitted(1));
        // The last row is fitted as well, because its height sets how far the view can scroll.
        QVERIFY(fitted(299));
        QVERIFY(view->rowHeight(299) > view->rowHeight(298));

        // Scrolls so that row 150, a long-text row, comes into view and must be fitted.
        view->verticalScrollBar()->setValue(150);
        QCoreApplication::processEvents();
        QVERIFY(view->rowHeight(150) > view->rowHeight(151));
        QVERIFY(fitted(150));

        // A search shows other rows at the top; they are fitted as well.
        screen.Search()->setText(QStringLiteral("long"));
        QTest::mouseClick(screen.Button(QStringLiteral("btnDisplayFormSearch")), Qt::LeftButton);
        QCoreApplication::processEvents();
        // "long" matches the seven long-text rows: 0, 50, 100, 150, 200, 250 and 299.
        QCOMPARE(view->model()->rowCount(), 7);
        for (int row = 0; row < 7; ++row)
            QVERIFY(fitted(row));
        // View row 1 is now source row 50, so it must be taller than the default height.
        QVERIFY(view->rowHeight(1) > view->verticalHeader()->defaultSectionSize());
    }

    // A screen stretches its columns after the list is in, and the user may drag a column narrower: the
    // rows on screen take the height of their wrapped text at the new width.
    void rowsFitAgainWhenColumnsChangeWidth()
    {
        // Only row 1 has wrapping text, so narrowing its column changes row 0's height.
        Rows rows{{"ID", "Text", "Site"},
                  {"1", QStringLiteral("a long text that wraps over several lines in a narrow column"), "A"},
                  {"2", QStringLiteral("short"), "B"}};
        TestScreen screen;
        screen.resize(900, 500);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.AllItemsReady(true, Table(rows));
        QTableView* view = screen.View();
        QCoreApplication::processEvents();
        auto fitted = [view](int row) {
            return view->rowHeight(row) == qMax(static_cast<QAbstractItemView*>(view)->sizeHintForRow(row),
                                                view->verticalHeader()->sectionSizeHint(row));
        };
        QVERIFY(fitted(0));

        const int before = view->rowHeight(0);
        // At 60 pixels the long text wraps onto more lines; the refit may happen later, hence
        // QTRY.
        view->horizontalHeader()->resizeSection(1, 60);
        QTRY_VERIFY(fitted(0));
        QVERIFY(view->rowHeight(0) > before);

        // Stretching changes every column's width, so both rows must be refitted.
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        QTRY_VERIFY(fitted(0));
        QTRY_VERIFY(fitted(1));
    }

    // Cells of megabytes: the list shows them capped to a few lines, while the model keeps them whole
    // for the search and the site filter.
    void longCellsAreShownCappedAndKeptWhole()
    {
        // Megabyte-long cells and a cell of 5000 lines test the display cap while the model keeps
        // the whole texts.
        const QString megabyte(1024 * 1024, QLatin1Char('w'));
        const QString manyLines = QStringLiteral("line\n").repeated(5000);
        // Longer than the character cap, so the site name is cut when shown.
        const QString longSite =
            QString(ShownText::MaxCharacters + 100, QLatin1Char('s')) + QStringLiteral(" Depot");
        const Rows rows{{"UserID", "Email", "Title"},
                        {"10", megabyte + QStringLiteral(" needle"), manyLines},
                        {"20", QStringLiteral("bob@example.com"), longSite},
                        {"30", megabyte, QStringLiteral("Beta")}};
        TestScreen screen;
        screen.resize(900, 500);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.AllItemsReady(true, Table(rows));
        screen.OrganisationFilterReady(true,
                                       Table({{"OrganisationID", "Name"}, {"1", "Head"}, {"2", longSite}}));
        QTableView* view = screen.View();
        QCoreApplication::processEvents();

        // The view's delegate must be a QStyledItemDelegate so displayText can be asked for the
        // shown text.
        const auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegate());
        QVERIFY(delegate);
        auto shown = [&](int row, int column) {
            return delegate->displayText(view->model()->index(row, column).data(), QLocale());
        };
        // Cut to MaxCharacters plus one character, the trailing ellipsis (U+2026).
        QCOMPARE(shown(0, 1).size(), ShownText::MaxCharacters + 1);
        QVERIFY(shown(0, 1).endsWith(QChar(0x2026)));
        // 5000 lines are shown as MaxLines lines, so MaxLines - 1 line separators.
        QCOMPARE(shown(0, 2).count(QChar::LineSeparator), ShownText::MaxLines - 1);
        // The model keeps the full text, so search and filtering see all of it.
        QCOMPARE(screen.ListModel()->item(0, 1)->text(), megabyte + QStringLiteral(" needle"));
        QCOMPARE(screen.ListModel()->item(0, 2)->text(), manyLines);

        // Rows fit at most a few lines, however long their texts.
        const int most = (ShownText::MaxLines + 1) * view->fontMetrics().lineSpacing();
        for (int row = 0; row < 3; ++row)
            QVERIFY2(view->rowHeight(row) < most, qPrintable(QString::number(view->rowHeight(row))));
        // Row 0 is still more than two lines tall, so the cap shortens rows without flattening
        // them.
        QVERIFY(view->rowHeight(0) > 2 * view->fontMetrics().lineSpacing());

        // The search matches the whole text: a word after the first megabyte finds its row.
        screen.Search()->setText(QStringLiteral("needle"));
        QTest::mouseClick(screen.Button(QStringLiteral("btnDisplayFormSearch")), Qt::LeftButton);
        // "needle" lies after the first megabyte, so it is found only if the search reads the
        // whole cell.
        QCOMPARE(ShownIds(screen), QStringList{"10"});
        QTest::mouseClick(screen.Button(QStringLiteral("btnDisplayFormSearchClear")), Qt::LeftButton);

        // The site box shows the long name capped and filters by the whole name.
        QComboBox* combo = screen.Combo();
        // The combo box caps the long name the same way the list does.
        QCOMPARE(combo->itemText(1).size(), ShownText::MaxCharacters + 1);
        combo->setCurrentIndex(1);
        QVERIFY(QMetaObject::invokeMethod(combo, "activated", Q_ARG(QString, combo->currentText())));
        // Only ID 20 has the long site name as its title; filtering matches the whole name, not
        // the capped text.
        QCOMPARE(ShownIds(screen), QStringList{"20"});
    }

    // A list can arrive while the screen is not shown: the view lays out its new columns while the rows
    // are being fitted.
    void listArrivesOnAHiddenScreen()
    {
        // Never shown; the second list arrives after the columns were set to stretch.
        TestScreen screen;
        screen.AllItemsReady(true, Table(kList));
        // What a screen does after each list: its columns share the width.
        screen.View()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        screen.AllItemsReady(true, Table(kList));
        QCOMPARE(ShownIds(screen), (QStringList{"10", "20", "30", "40"}));
    }

    // The rows keep the server's order and no column claims an order until the user clicks one.
    void listKeepsTheServerOrderUntilAColumnIsClicked()
    {
        TestScreen screen;
        // Rows arrive in the order 30, 10, 20.
        screen.AllItemsReady(true, Table({{"UserID", "Email"}, {"30", "c"}, {"10", "a"}, {"20", "b"}}));
        // Makes the ID column visible in the view for this check.
        screen.View()->showColumn(0);
        QCOMPARE(ShownIds(screen), (QStringList{"30", "10", "20"}));
        // -1 means no column shows a sort indicator.
        QCOMPARE(screen.View()->horizontalHeader()->sortIndicatorSection(), -1);

        // Sorting by the ID text gives 10, 20, 30 and sets the indicator on column 0.
        screen.View()->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(ShownIds(screen), (QStringList{"10", "20", "30"}));
        QCOMPARE(screen.View()->horizontalHeader()->sortIndicatorSection(), 0);
    }

    void childPageClosesOnce()
    {
        TestScreen screen;
        // The child page has no parent here; ShowChildPage puts it on the stacked widget.
        auto* child = new QPushButton(QStringLiteral("Done"));
        QPointer<QPushButton> watch(child);
        QList<bool> closed;
        // Two handlers of the done signal, as when Back is pressed during an editor's close timer.
        for (int i = 0; i < 2; ++i)
            connect(child, &QPushButton::clicked, &screen, [&] { closed << screen.CloseChildPage(child); });

        screen.ShowChildPage(child);
        // The list stays at index 0 and the child takes index 1.
        QCOMPARE(screen.Pages()->currentIndex(), 1);
        QCOMPARE(screen.Pages()->currentWidget(), child);
        QCOMPARE(screen.ChildPage(), child);

        child->click();
        // Only the first close does the work and returns true; the second finds no child page and
        // returns false.
        QCOMPARE(closed, (QList<bool>{true, false}));
        QCOMPARE(screen.Pages()->currentIndex(), 0);
        QCOMPARE(screen.Pages()->count(), 1);
        QCOMPARE(screen.ChildPage(), nullptr);
        // A successful close reloads the list once.
        QCOMPARE(screen.Loads(), 1);
        QVERIFY(!watch.isNull()); // not deleted inside its own signal

        // Delivering the posted deferred deletes shows the child was scheduled for deletion, not
        // deleted during its own signal.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watch.isNull());

        QWidget stranger;
        // A widget that is not the child page is refused and causes no reload.
        QVERIFY(!screen.CloseChildPage(&stranger));
        QCOMPARE(screen.Loads(), 1);
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(TestDisplayForm)
#include "tst_displayform.moc"
