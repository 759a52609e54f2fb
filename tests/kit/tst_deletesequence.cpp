/*
 * Tests DeleteSequence by driving a DisplayForm subclass against GuiFixture's scripted server and
 * dialog answerer. SequenceScreen builds a sequence in one of two ways: with factories, or with
 * workers it made and hands over. Both add a follow-up that deletes the sole holder a record reply
 * names under code 4. The delete button goes either to that sequence or, in parallel mode, to
 * DeleteSelected. Each test queues server replies and dialog answers before pressing the button,
 * then checks the requests sent, the message boxes shown and how often the list reloaded.
 */
#include "GuiFixture.h"
#include "api/ChangeWorker.h"
#include "api/JsonRead.h"
#include "kit/DeleteSequence.h"
#include "kit/DisplayForm.h"

#include <QJsonObject>
#include <QMessageBox>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// A body of the kind every delete has: one ID under a key, the e-mail and the reason.
class NumberBody : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    // The key is "RecordID", the same key Sent() reads back out of each recorded request body.
    explicit NumberBody(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("RecordID"), parent)
    {
    }
    // The int parameter makes this the body for number IDs. The number rows of
    // unreadableIdsAreSkipped expect "abc", "5000000000" and "0" to be skipped and "7" and "-2" to
    // be sent.
    void SetRecordID(int id) { SetId(id); }
};

// Same key as NumberBody but takes the ID as text. The texts rows of unreadableIdsAreSkipped
// expect only the empty ID to be skipped.
class TextBody : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit TextBody(QObject* parent = nullptr) : AuditedIdRequestObject(QStringLiteral("RecordID"), parent)
    {
    }
    void SetRecordID(const QString& id) { SetId(id); }
};

// A delete worker that, for code 4, names a record only this one holds and asks about it.
class AskingDeleteWorker : public ChangeWorker
{
    Q_OBJECT

public:
    // "Deleted." is the success text and code 3 maps to "No such record."; the tests compare
    // against both strings.
    AskingDeleteWorker(QObject* parent, Endpoint endpoint)
        : ChangeWorker(parent, endpoint, QStringLiteral("Deleted."), {{3, QStringLiteral("No such record.")}})
    {
    }

signals:
    // Emitted by EmitResult; this is the result signal the sequence and the parallel delete
    // connect to.
    void Deleted(bool status, QString message);
    // Carries the holder's ID and the question text that the follow-up puts to the user.
    void SoleHolder(int id, QString question);

protected:
    void EmitResult(bool status, QString message) override { emit Deleted(status, message); }
    // Returning true marks code 4 as handled here. Every other code goes back to ChangeWorker: its
    // map gives code 3 its text, and the answers test expects an unlisted code such as 9 to end as
    // "Unexpected result code 9.".
    bool HandleResultCode(int code) override
    {
        if (code != 4)
            return false;
        // The holder's ID comes from ItemID in the reply info. When ItemID is absent,
        // holderWithoutIdIsNotSent expects the follow-up to stop without sending anything.
        const QJsonObject info = InfoObject();
        emit SoleHolder(JsonRead::Int32(info.value(QLatin1String("ItemID"))),
                        JsonRead::Text(info.value(QLatin1String("ItemDescription"))) +
                            QStringLiteral(" Delete it?"));
        return true;
    }
};

// The workers the sequence makes, one class per endpoint.
class RecordDeleteWorker : public AskingDeleteWorker
{
    Q_OBJECT

public:
    // The tests expect this worker's requests on "/DeleteUser".
    explicit RecordDeleteWorker(QObject* parent) : AskingDeleteWorker(parent, Endpoint::DELETE_USER) {}
};

class HolderDeleteWorker : public AskingDeleteWorker
{
    Q_OBJECT

public:
    // The tests expect this worker's requests on "/DeleteNotification".
    explicit HolderDeleteWorker(QObject* parent) : AskingDeleteWorker(parent, Endpoint::DELETE_NOTIFICATION)
    {
    }
};

// The prompt passed to Run and to DeleteSelected; the answerer replies to it with the reason.
const QString kQuestion = QStringLiteral("Delete the selected records?\r\nReason:");
// The tests expect a refused record to be reported as this prefix followed by the code's text.
const QString kStopped = QStringLiteral("Delete stopped:\n\r");
// Same as kStopped, but for a refusal or failure while deleting the holder.
const QString kFollowUpStopped = QStringLiteral("Delete stopped at the holder:\n\r");

class SequenceScreen : public DisplayForm
{
    Q_OBJECT

public:
    // textIds picks the body type. parallel wires deleteWorker for DeleteSelected. adopt builds
    // the sequence from workers the screen made rather than from factories.
    explicit SequenceScreen(bool textIds = false, bool parallel = false, bool adopt = false)
        : DisplayForm(nullptr, GuiFixture::Admin(), GuiFixture::Token()), parallel(parallel),
          deleteWorker(new RecordDeleteWorker(this))
    {
        // The same body serves both the sequence and the parallel DeleteSelected path.
        body = textIds ? MakeDeleteBody(&TextBody::SetRecordID) : MakeDeleteBody(&NumberBody::SetRecordID);
        if (parallel) {
            // Only the parallel path needs deleteWorker's result routed to ItemDeleted; in
            // sequence mode deleteWorker stays unused.
            connect(deleteWorker, &AskingDeleteWorker::Deleted, this, &SequenceScreen::ItemDeleted);
            WatchWorkers({deleteWorker});
        }
        // Both branches give the record worker's Deleted and SoleHolder to the sequence. The
        // lateReply test runs both of them.
        if (adopt) {
            // Workers the screen made and hands over.
            auto* recordWorker = new RecordDeleteWorker(this);
            // The adopted worker's parent is the screen. SequenceWorker() still looks under the
            // sequence, so the adopt row of lateReplyIsNotCreditedToTheNextRequest depends on this
            // worker being found there.
            sequence = new DeleteSequence(this, recordWorker, &RecordDeleteWorker::Deleted, body, kStopped);
            sequence->AddFollowUp(recordWorker, &RecordDeleteWorker::SoleHolder, new HolderDeleteWorker(this),
                                  &HolderDeleteWorker::Deleted, MakeDeleteBody(&NumberBody::SetRecordID),
                                  kFollowUpStopped);
            // Returning early keeps the factory-built sequence below from replacing the adopted
            // one.
            return;
        }
        // The lambdas receive the parent to create each worker under.
        sequence = new DeleteSequence(
            this, [](QObject* parent) { return new RecordDeleteWorker(parent); },
            &AskingDeleteWorker::Deleted, body, kStopped);
        sequence->AddFollowUp(
            &AskingDeleteWorker::SoleHolder, [](QObject* parent) { return new HolderDeleteWorker(parent); },
            &AskingDeleteWorker::Deleted, MakeDeleteBody(&NumberBody::SetRecordID), kFollowUpStopped);
    }

    // Adds a header row and then one row per ID, named "Name of <id>". That name is what the
    // skipped-rows message lists.
    void Show(const QStringList& ids)
    {
        // The header row comes first in the table.
        ResultTable table = MakeResultTable();
        table->append({QStringLiteral("RecordID"), QStringLiteral("Name")});
        for (const QString& id : ids)
            table->append({id, QStringLiteral("Name of ") + id});
        // Handing the table over as a successful load fills the list the tests select from.
        AllItemsReady(true, table);
    }

    bool parallel;
    DeleteBody body;
    // The parallel delete's worker; the sequence makes its own.
    RecordDeleteWorker* deleteWorker;
    DeleteSequence* sequence;

    // findChild searches children recursively and returns the first match, or null when the
    // sequence holds no such worker.
    RecordDeleteWorker* SequenceWorker() const { return sequence->findChild<RecordDeleteWorker*>(); }
    HolderDeleteWorker* HolderWorker() const { return sequence->findChild<HolderDeleteWorker*>(); }
    // Counts refreshes. The tests expect one after any successful delete and none when nothing was
    // deleted.
    int loads = 0;

protected:
    // Only counts calls, so a refresh sends no request and does not disturb the server's counts.
    void LoadAllItems() override { ++loads; }
    void LoadOrganisationFilter() override {}
    // This is where the delete button the tests press ends up.
    void DeleteItems() override
    {
        if (parallel)
            DeleteSelected(kQuestion, deleteWorker, body);
        else
            sequence->Run(kQuestion);
    }
};

// Builds a successful envelope whose Status is `code`. ItemID is added only when `id` is defined,
// so a reply without an ID can also be built.
FakeResponse SoleHolder(int code, const QJsonValue& id)
{
    QJsonObject info{{"Status", code}, {"ItemDescription", "Only holder of B."}};
    if (!id.isUndefined())
        info.insert("ItemID", id);
    return FakeResponse::envelope(true, QString(), info);
}

} // namespace

class TestDeleteSequence : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // A new screen is made per test, and it is reset in cleanup before gui.Finish().
    std::unique_ptr<SequenceScreen> screen;

    // Collects the RecordID of each request on `path` in order. Text IDs are kept as they are and
    // numbers are turned into text, so 7 becomes "7" and both body types compare with a
    // QStringList.
    QStringList Sent(const QString& path) const
    {
        QStringList ids;
        for (const RecordedRequest& request : gui.server.requests(path)) {
            const QJsonValue id = request.json().value("RecordID");
            ids << (id.isString() ? id.toString() : QString::number(id.toInt()));
        }
        return ids;
    }

    // Builds a new screen, fills it with `ids` and selects `selected`, in that order.
    void Open(const QStringList& ids, const QStringList& selected, bool textIds = false,
              bool parallel = false, bool adopt = false)
    {
        screen = std::make_unique<SequenceScreen>(textIds, parallel, adopt);
        screen->Show(ids);
        GuiFixture::SelectIds(screen.get(), selected);
    }

    // Confirms with `reason`; the next `boxes` message boxes are answered with OK.
    void Delete(const QString& reason = QStringLiteral("gone"), int boxes = 1)
    {
        // The reason answer is queued first because the reason prompt is the first dialog the
        // press opens.
        gui.answerer.enqueue(DialogAnswer::reason(reason));
        Ok(boxes);
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
    }

    void Ok(int boxes)
    {
        for (int i = 0; i < boxes; ++i)
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }
    void init() { gui.Reset(); }
    void cleanup()
    {
        // Checks the dialogs before the screen is destroyed.
        GUI_CHECK_DIALOGS(gui);
        screen.reset();
        gui.Finish();
    }

    // Replies, one per request in order (-500: an HTTP failure); the last line is what the user is told.
    // However it ends, the list is refreshed if any record was deleted.
    void answers_data()
    {
        // One list of reply codes per row. The index of a code is the index of the request it
        // answers.
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("loads");

        // Row {0,3}: record 1 is deleted and record 2 is refused with code 3, giving kStopped +
        // "No such record.". Record 3 is never sent, and one reload follows because record 1 was
        // deleted.
        QTest::newRow("all deleted, one box, one refresh")
            << QList<int>{0, 0, 0} << QStringList{"1", "2", "3"} << int(QMessageBox::Information)
            << "Deleted." << 1;
        QTest::newRow("second refused: third never sent, the first's delete shown")
            << QList<int>{0, 3} << QStringList{"1", "2"} << int(QMessageBox::Critical)
            << kStopped + "No such record." << 1;
        QTest::newRow("first refused: nothing deleted, no refresh")
            << QList<int>{3} << QStringList{"1"} << int(QMessageBox::Critical) << kStopped + "No such record."
            << 0;
        QTest::newRow("second fails in transport: the first's delete shown")
            << QList<int>{0, -500} << QStringList{"1", "2"} << int(QMessageBox::Critical)
            << "Status: Internal server error." << 1;
        QTest::newRow("unlisted code ends it as a failure")
            << QList<int>{9} << QStringList{"1"} << int(QMessageBox::Critical)
            << kStopped + "Unexpected result code 9." << 0;
    }
    void answers()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, sent);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(int, loads);

        // -500 becomes a raw HTTP 500 with an empty JSON body. The expected text then has no
        // kStopped prefix.
        for (int code : codes)
            gui.server.enqueueResponse("/DeleteUser", code == -500 ? FakeResponse::raw(500, "{}")
                                                                   : FakeResponse::resultCode(code));
        Open({"1", "2", "3"}, {"1", "2", "3"});
        Delete();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", text, icon);
        // The box can show before the sequence has finished, so this polls until it is no longer
        // running.
        QTRY_VERIFY(!screen->sequence->IsRunning());
        QCOMPARE(Sent("/DeleteUser"), sent);
        QCOMPARE(screen->loads, loads);
        // Only the first request's body is checked for the reason and the admin's e-mail.
        const QJsonObject body = gui.server.requests("/DeleteUser").first().json();
        QCOMPARE(body.value("Reason").toString(), QStringLiteral("gone"));
        QCOMPARE(body.value("UserEmail").toString(), GuiFixture::Admin());
    }

    void oneRequestAtATime()
    {
        // Held replies wait until releaseNext or releaseAll, which lets the test see how many
        // requests are in flight.
        gui.server.setResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        Open({"1", "2"}, {"2", "1"});
        Delete();
        QVERIFY(gui.server.waitForCount("/DeleteUser", 1));
        // The 50 ms give a second request time to show up if one were sent early.
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/DeleteUser"), 1);
        QVERIFY(gui.server.releaseNext());
        QVERIFY(gui.server.waitForCount("/DeleteUser", 2));
        // The expected order follows the order given to SelectIds, not the order of the table
        // rows.
        QCOMPARE(Sent("/DeleteUser"), (QStringList{"2", "1"}));
        QVERIFY(gui.server.releaseNext());
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Deleted.");
    }

    void followUp_data()
    {
        QTest::addColumn<bool>("earlierRow"); // a row deleted before the one whose holder is asked about
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("holderCode");
        QTest::addColumn<int>("resendCode");
        QTest::addColumn<QStringList>("deletes");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("loads");

        // Trace: 5 gets code 4 with ItemID 17, the user says Yes, 17 goes to the holder endpoint
        // and gets 0, 5 is sent again and gets 0. The user is told "Deleted." and the list reloads
        // once.
        QTest::newRow("yes: holder deleted, same record again")
            << false << true << 0 << 0 << QStringList{"5", "5"} << "Deleted." << 1;
        // The holder is gone although the record stays: the list is refreshed all the same.
        QTest::newRow("yes: holder deleted, record refused")
            << false << true << 0 << 3 << QStringList{"5", "5"} << kStopped + "No such record." << 1;
        QTest::newRow("yes: holder refused")
            << false << true << 3 << 0 << QStringList{"5"} << kFollowUpStopped + "No such record." << 0;
        QTest::newRow("no: stops silently")
            << false << false << -1 << 0 << QStringList{"5"} << QString() << 0;
        // The row deleted before the question must not stay on screen.
        QTest::newRow("no after an earlier row was deleted: refreshed")
            << true << false << -1 << 0 << QStringList{"4", "5"} << QString() << 1;
    }
    void followUp()
    {
        QFETCH(bool, earlierRow);
        QFETCH(bool, yes);
        QFETCH(int, holderCode);
        QFETCH(int, resendCode);
        QFETCH(QStringList, deletes);
        QFETCH(QString, last);
        QFETCH(int, loads);

        // Queued replies are used in order: the earlier row's 0, then the sole-holder reply, then
        // the reply to the resend.
        const QStringList rows = earlierRow ? QStringList{"4", "5"} : QStringList{"5"};
        if (earlierRow)
            gui.server.enqueueResponse("/DeleteUser", FakeResponse::resultCode(0));
        gui.server.enqueueResponse("/DeleteUser", SoleHolder(4, 17));
        gui.server.enqueueResponse("/DeleteUser", FakeResponse::resultCode(resendCode));
        // A holderCode of -1 leaves the holder endpoint without a reply, because "No" never
        // reaches it.
        if (holderCode >= 0)
            gui.server.setResponse("/DeleteNotification", FakeResponse::resultCode(holderCode));
        Open(rows, rows);
        gui.answerer.enqueue(DialogAnswer::reason("why"));
        gui.answerer.enqueue(DialogAnswer::press(yes ? QMessageBox::Yes : QMessageBox::No));
        // An OK answer is queued only when a final box is expected; answering No ends the run with
        // no box.
        Ok(last.isEmpty() ? 0 : 1);
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Only holder of B. Delete it?", int(QMessageBox::Question));
        if (!last.isEmpty())
            GUI_EXPECT_DIALOG(gui, 2, "QMessageBox", last);
        QTRY_VERIFY(!screen->sequence->IsRunning());
        QTest::qWait(50);
        QCOMPARE(Sent("/DeleteUser"), deletes);
        QCOMPARE(Sent("/DeleteNotification"), yes ? QStringList{"17"} : QStringList{});
        if (yes) {
            const QJsonObject body = gui.server.requests("/DeleteNotification").first().json();
            QCOMPARE(body.value("Reason").toString(), QStringLiteral("why"));
            QCOMPARE(body.value("UserEmail").toString(), GuiFixture::Admin());
        }
        // Counts the reason prompt and the question, plus the final box when there is one.
        QCOMPARE(gui.answerer.seen().size(), last.isEmpty() ? 2 : 3);
        QCOMPARE(screen->loads, loads);
    }

    void holderWithoutIdIsNotSent()
    {
        // Every delete reply is code 4 without ItemID.
        gui.server.setResponse("/DeleteUser", SoleHolder(4, QJsonValue::Undefined));
        Open({"5"}, {"5"});
        gui.answerer.enqueue(DialogAnswer::reason("why"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Yes));
        Ok(1);
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 2, "QMessageBox",
                          kFollowUpStopped + "The ID of that record could not be read.",
                          int(QMessageBox::Critical));
        QCOMPARE(gui.server.count("/DeleteNotification"), 0);
        QVERIFY(!screen->sequence->IsRunning());
    }

    // A request that timed out ends the sequence; its reply, if it still comes, starts nothing.
    void lateReplyAfterTimeOutStartsNothing()
    {
        gui.server.setResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        Open({"1", "2"}, {"1", "2"});
        Delete();
        QVERIFY(gui.server.waitForCount("/DeleteUser", 1));
        // The timeout is simulated by emitting the worker's error signal directly while the reply
        // is still held.
        emit screen->SequenceWorker()->WorkerError(QStringLiteral("The request has timed out."));
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Status: The request has timed out.",
                          int(QMessageBox::Critical));
        QVERIFY(!screen->sequence->IsRunning());

        // Releasing the held reply must not send the second record, open any dialog or reload the
        // list.
        QVERIFY(gui.server.releaseNext());
        QTest::qWait(200);
        QCOMPARE(gui.server.count("/DeleteUser"), 1);
        // The two dialogs are the reason prompt and the timeout box.
        QCOMPARE(gui.answerer.seen().size(), 2);
        QCOMPARE(screen->loads, 0);
    }

    // A reply of one worker is never taken for the answer of another.
    // While the record is sent again after its follow-up, a second answer of the follow-up worker is not
    // taken for a reason to send it once more.
    void replyAppliesOnlyToItsRequest()
    {
        // The first reply names holder 17; the reply to the resend is held so it is still in
        // flight.
        gui.server.enqueueResponse("/DeleteUser", SoleHolder(4, 17));
        gui.server.enqueueResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        gui.server.setResponse("/DeleteNotification", FakeResponse::resultCode(0));
        Open({"5"}, {"5"});
        gui.answerer.enqueue(DialogAnswer::reason("why"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Yes));
        Ok(1);
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        QVERIFY(gui.server.waitForCount("/DeleteUser", 2));
        // A second result from the holder worker, arriving while the resend is in flight, must not
        // cause a third record request.
        emit screen->HolderWorker()->Deleted(true, QStringLiteral("Deleted."));
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/DeleteUser"), 2);
        gui.server.releaseAll();
        GUI_EXPECT_DIALOG(gui, 2, "QMessageBox", "Deleted.");
        QCOMPARE(gui.server.count("/DeleteUser"), 2);
    }

    // A request that timed out is dropped with its worker: its late reply is not the answer to the
    // request of the next delete.
    void lateReplyIsNotCreditedToTheNextRequest_data()
    {
        QTest::addColumn<bool>("adopt");
        QTest::newRow("workers the sequence makes") << false;
        QTest::newRow("workers the screen made") << true;
    }
    // Runs once with factory workers and once with adopted ones.
    void lateReplyIsNotCreditedToTheNextRequest()
    {
        QFETCH(bool, adopt);
        gui.server.setResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        Open({"1", "2"}, {"1"}, false, false, adopt);
        Delete();
        QVERIFY(gui.server.waitForCount("/DeleteUser", 1));
        emit screen->SequenceWorker()->WorkerError(QStringLiteral("The request has timed out."));
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Status: The request has timed out.");

        // Selects only record 2 for the second delete.
        GuiFixture::ListView(screen.get())->clearSelection();
        GuiFixture::SelectIds(screen.get(), {"2"});
        Delete();
        QVERIFY(gui.server.waitForCount("/DeleteUser", 2));
        QCOMPARE(Sent("/DeleteUser"), (QStringList{"1", "2"}));
        // The late reply to the first request.
        gui.server.releaseNext();
        QTest::qWait(100);
        // After the late reply to request 1 is released, the second run must still be waiting for
        // its own reply.
        QVERIFY(screen->sequence->IsRunning());
        // Three dialogs so far: the first reason prompt, the timeout box and the second reason
        // prompt.
        QCOMPARE(gui.answerer.seen().size(), 3);
        gui.server.releaseAll();
        GUI_EXPECT_DIALOG(gui, 3, "QMessageBox", "Deleted.");
        QVERIFY(!screen->sequence->IsRunning());
    }

    void guards()
    {
        gui.server.setResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        // Nothing is selected at first.
        Open({"1", "2"}, {});
        // Nothing selected: nothing sent.
        Delete(QStringLiteral("gone"), 0);
        QVERIFY(gui.answerer.waitForDialogs(1));
        QVERIFY(!screen->sequence->IsRunning());
        // Cancelled: nothing sent.
        GuiFixture::SelectIds(screen.get(), {"1"});
        gui.answerer.enqueue(DialogAnswer::cancel());
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        QVERIFY(gui.answerer.waitForDialogs(2));
        QVERIFY(!screen->sequence->IsRunning());
        QTest::qWait(50);
        // Neither the empty selection nor the cancel sent anything.
        QCOMPARE(gui.server.total(), 0);
        // While a sequence runs, Delete does not even ask.
        Delete();
        QVERIFY(gui.server.waitForCount("/DeleteUser", 1));
        // Pressed while the first run waits on its held reply, so no new prompt may open.
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        QTest::qWait(50);
        QCOMPARE(gui.answerer.seen().size(), 3);
        gui.server.releaseAll();
        GUI_EXPECT_DIALOG(gui, 3, "QMessageBox", "Deleted.");
    }

    void unreadableIdsAreSkipped_data()
    {
        QTest::addColumn<bool>("textIds");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("skipped");

        // Number rows: "abc" does not parse, "5000000000" is beyond int range and "0" is refused,
        // while "7" and "-2" are sent. The skipped names are joined with newlines in row order.
        QTest::newRow("numbers") << false << QStringList{"abc", "7", "5000000000", "0", "-2"}
                                 << QStringList{"7", "-2"} << "Name of abc\nName of 5000000000\nName of 0";
        QTest::newRow("texts") << true << QStringList{"", "u-1"} << QStringList{"u-1"} << "Name of ";
    }
    void unreadableIdsAreSkipped()
    {
        QFETCH(bool, textIds);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, sent);
        QFETCH(QString, skipped);

        gui.server.setResponse("/DeleteUser", FakeResponse::resultCode(0));
        Open(ids, ids, textIds);
        // Two boxes are answered: the skipped-rows notice and "Deleted.".
        Delete(QStringLiteral("gone"), 2);
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox",
                          "These rows were skipped, because their IDs could not be read:\n" + skipped);
        GUI_EXPECT_DIALOG(gui, 2, "QMessageBox", "Deleted.");
        QCOMPARE(Sent("/DeleteUser"), sent);
    }

    // All at once: the readable rows are sent together and counted; one box and one refresh at the end.
    void parallelDeleteSkipsUnreadableRows()
    {
        gui.server.setResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        // The final true selects parallel mode, so DeleteSelected sends the readable rows instead
        // of the sequence.
        Open({"1", "x", "3"}, {"1", "x", "3"}, false, true);
        Delete(QStringLiteral("gone"), 2);
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox",
                          "These rows were skipped, because their IDs could not be read:\nName of x");
        QVERIFY(gui.server.waitForCount("/DeleteUser", 2));
        // Sent together, so they may arrive in either order.
        QStringList sent = Sent("/DeleteUser");
        // The parallel requests may reach the server in either order, so they are sorted before
        // comparing.
        sent.sort();
        QCOMPARE(sent, (QStringList{"1", "3"}));
        gui.server.releaseAll();
        GUI_EXPECT_DIALOG(gui, 2, "QMessageBox", "Deleted.");
        QTest::qWait(50);
        QCOMPARE(gui.answerer.seen().size(), 3);
        // One reload for the whole batch rather than one per record.
        QCOMPARE(screen->loads, 1);
    }

    // A batch whose request failed in transport is never answered; the next batch still ends in its box.
    void parallelBatchLevelsTheCounts()
    {
        // The queued 500 answers the first request; the default reply set after it answers every
        // later one.
        gui.server.enqueueResponse("/DeleteUser", FakeResponse::raw(500, "boom"));
        gui.server.setResponse("/DeleteUser", FakeResponse::resultCode(0));
        Open({"1", "2"}, {"1"}, false, true);
        Delete();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Status: Internal server error.");
        Delete();
        GUI_EXPECT_DIALOG(gui, 3, "QMessageBox", "Deleted.");
        // Only the second, successful batch reloads the list.
        QCOMPARE(screen->loads, 1);
    }

    void nothingReadableSendsNothing()
    {
        // Neither ID is a number, so every row is skipped.
        Open({"x", "y"}, {"x", "y"});
        Delete();
        GUI_EXPECT_DIALOG(
            gui, 1, "QMessageBox",
            "These rows were skipped, because their IDs could not be read:\nName of x\nName of y");
        QTest::qWait(50);
        QCOMPARE(gui.server.total(), 0);
        QVERIFY(!screen->sequence->IsRunning());
    }
};

// Creates the application object and runs the private slots of TestDeleteSequence.
QTEST_MAIN(TestDeleteSequence)
#include "tst_deletesequence.moc"
