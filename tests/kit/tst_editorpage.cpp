#include "GuiFixture.h"
#include "ProbeChangeWorker.h"
#include "kit/EditorPage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(FakeResponse)

namespace {

// An editor whose save sends `requests` bodies, each of its one field and the reason.
class TestPage : public EditorPage
{
    Q_OBJECT

public:
    explicit TestPage(int requests = 1)
        : EditorPage(nullptr, 500),
          worker(new ProbeChangeWorker(this, Endpoint::CREATE_USER, "Saved.", {{2, "Refused."}})),
          lookup(new ProbeChangeWorker(this, Endpoint::GET_USER_DETAIL, "Found.", {})),
          saveButton(new QPushButton(this)), requests(requests)
    {
        connect(worker, &ProbeChangeWorker::ChangeDone, this, &TestPage::SaveAnswered);
        connect(lookup, &ProbeChangeWorker::ChangeDone, this,
                [this](bool, const QString& message) { ShowInformation("Kelvra Qarn", message); });
        WatchWorkers({lookup});
        WatchSaveWorkers({worker});
        SetSaveButton(saveButton);
        connect(saveButton, &QPushButton::clicked, this, &TestPage::Save);
    }

    using EditorPage::AskReason;
    using EditorPage::CloseSoon;
    using EditorPage::Save;
    using EditorPage::ShowInformation;

    ProbeChangeWorker* worker;
    // A look-up whose answer fills the page (here: a box).
    ProbeChangeWorker* lookup;
    QPushButton* saveButton;
    int requests;
    bool inputOk = true;
    // A box shown by the save after its requests are out, before it says how many it sent.
    bool boxAfterSending = false;
    QStringList sentReasons;

protected:
    bool CheckInput() override { return inputOk; }
    QString SaveQuestion() const override { return QStringLiteral("Save it?\r\nReason:"); }
    int SendSave(const QString& reason) override
    {
        sentReasons << reason;
        for (int i = 0; i < requests; ++i) {
            worker->SetRequestData(QStringLiteral("{}"));
            worker->SendRequest();
        }
        if (boxAfterSending)
            ShowInformation("Kelvra Qarn", "Sent.");
        return requests;
    }
};

} // namespace

class TestEditorPage : public QObject
{
    Q_OBJECT

    GuiFixture gui;

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }
    void init() { gui.Reset(); }
    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        gui.Finish();
    }

    // A close far in the future would outlast the wait: the page closes only if the sooner time holds.
    void closesOnceAtTheSoonerTime_data()
    {
        QTest::addColumn<QList<int>>("delays");
        QTest::newRow("sooner call brings the close forward") << QList<int>{600000, 50, 300};
        QTest::newRow("later call keeps a close already due") << QList<int>{0, 600000};
        QTest::newRow("later call keeps a close due soon") << QList<int>{50, 600000};
    }
    void closesOnceAtTheSoonerTime()
    {
        QFETCH(QList<int>, delays);
        TestPage page;
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        for (int delay : delays)
            page.CloseSoon(delay);
        QVERIFY(page.IsClosing());
        QTRY_COMPARE(done.count(), 1);
        page.CloseSoon(0);
        QTest::qWait(600);
        QCOMPARE(done.count(), 1);
    }

    // The success box, then a Back before the close after it is due: the page is done once.
    void backDuringSuccessCloseClosesOnce()
    {
        gui.server.setResponse("/CreateUser", FakeResponse::resultCode(0));
        TestPage page;
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        gui.answerer.enqueue(DialogAnswer::reason("r"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        page.Save();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Saved.", int(QMessageBox::Information));
        QTRY_VERIFY(page.IsClosing());
        page.CloseSoon(100);
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(700);
        QCOMPARE(done.count(), 1);
    }

    // The list screen deletes the page when it is done: never while a box of the page is open.
    void closeWaitsForAnOpenBox()
    {
        TestPage page;
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        bool boxOpenAtDone = false;
        connect(&page, &EditorPage::GoToMainScreen, this,
                [&] { boxOpenAtDone = page.findChild<QMessageBox*>() != nullptr; });
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // Due while the box is open, long before the answerer closes it.
        QTimer::singleShot(0, &page, [&] { page.CloseSoon(0); });
        page.ShowInformation("Kelvra Qarn", "open");
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(!boxOpenAtDone);
    }

    // Once closing, a reply or a failure still due fills nothing and opens no box; nothing is asked.
    void closingPageTakesNoReply_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("reply");
        QTest::newRow("look-up answer") << "/GetUserDetail" << FakeResponse::resultCode(0);
        QTest::newRow("look-up failure") << "/GetUserDetail" << FakeResponse::raw(500, "{}");
        QTest::newRow("save failure") << "/CreateUser" << FakeResponse::raw(500, "{}");
        QTest::newRow("save refusal") << "/CreateUser" << FakeResponse::resultCode(2);
    }
    void closingPageTakesNoReply()
    {
        QFETCH(QString, path);
        QFETCH(FakeResponse, reply);
        gui.server.setResponse(path, FakeResponse::held(reply));
        TestPage page;
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        if (path == "/CreateUser") {
            gui.answerer.enqueue(DialogAnswer::reason("r"));
            page.saveButton->click();
        } else {
            page.lookup->SetRequestData("{}");
            page.lookup->SendRequest();
        }
        QVERIFY(gui.server.waitForCount(path, 1));
        page.CloseSoon(100);
        QVERIFY(!page.isEnabled());
        gui.server.releaseAll();
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(100);
        QCOMPARE(done.count(), 1);
        QCOMPARE(gui.answerer.seen().size(), path == "/CreateUser" ? 1 : 0);
        QCOMPARE(gui.server.total(), 1);
        // Asked directly, the page opens no box either.
        page.ShowInformation("Kelvra Qarn", "late");
        QVERIFY(!page.AskReason("Why?", nullptr));
        QCOMPARE(gui.answerer.seen().size(), path == "/CreateUser" ? 1 : 0);
    }

    // The save button is off from the confirmed save until its last reply; a save refused or failed
    // in whole brings it back; one done in whole or in part closes the page with the button still off.
    // A second save cannot start while one is out, so no reply is counted for a save that did not send
    // it. Each refusal is shown as it comes, whatever the order of the replies.
    void saveButtonWhileTheSaveIsOut_data()
    {
        QTest::addColumn<QList<FakeResponse>>("replies");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("closes");
        QTest::newRow("success") << QList<FakeResponse>{FakeResponse::resultCode(0)} << QStringList{"Saved."}
                                 << true;
        QTest::newRow("refusal") << QList<FakeResponse>{FakeResponse::resultCode(2)}
                                 << QStringList{"Refused."} << false;
        QTest::newRow("transport failure") << QList<FakeResponse>{FakeResponse::raw(500, "{}")}
                                           << QStringList{"Status: Internal server error."} << false;
        QTest::newRow("refused, then the last succeeds")
            << QList<FakeResponse>{FakeResponse::resultCode(2), FakeResponse::resultCode(0)}
            << QStringList{"Refused.", GuiFixture::PartlySaved()} << true;
        QTest::newRow("succeeds, then the last is refused")
            << QList<FakeResponse>{FakeResponse::resultCode(0), FakeResponse::resultCode(2)}
            << QStringList{"Refused.", GuiFixture::PartlySaved()} << true;
        QTest::newRow("succeeds, then the last fails")
            << QList<FakeResponse>{FakeResponse::resultCode(0), FakeResponse::raw(500, "{}")}
            << QStringList{"Status: Internal server error.", GuiFixture::PartlySaved()} << true;
        QTest::newRow("every part refused")
            << QList<FakeResponse>{FakeResponse::resultCode(2), FakeResponse::raw(500, "{}")}
            << QStringList{"Refused.", "Status: Internal server error."} << false;
    }
    void saveButtonWhileTheSaveIsOut()
    {
        QFETCH(QList<FakeResponse>, replies);
        QFETCH(QStringList, boxes);
        QFETCH(bool, closes);
        for (const FakeResponse& reply : replies)
            gui.server.enqueueResponse("/CreateUser", FakeResponse::held(reply));
        TestPage page(replies.size());
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        int answered = 0;
        connect(page.worker, &ProbeChangeWorker::ChangeDone, this, [&] { ++answered; });
        connect(page.worker, &ProbeChangeWorker::WorkerError, this, [&] { ++answered; });
        gui.answerer.enqueue(DialogAnswer::reason("r"));
        for (int i = 0; i < boxes.size(); ++i)
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        page.saveButton->click();
        QVERIFY(gui.server.waitForCount("/CreateUser", replies.size()));
        QVERIFY(!page.saveButton->isEnabled());
        QVERIFY(page.IsSaving());
        // Called past the button, too, a second save asks nothing and sends nothing.
        page.Save();
        for (int i = 0; i < replies.size(); ++i) {
            QVERIFY(gui.server.releaseNext("/CreateUser"));
            QTRY_COMPARE(answered, i + 1);
            if (i + 1 < replies.size())
                QVERIFY(!page.saveButton->isEnabled());
        }
        QVERIFY(gui.answerer.waitForDialogs(1 + boxes.size()));
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(gui.answerer.seen().at(1 + i).text, boxes.at(i));
        QTRY_VERIFY(!page.IsSaving() || page.IsClosing());
        if (closes) {
            QTRY_COMPARE(done.count(), 1);
            QVERIFY(!page.saveButton->isEnabled());
        } else {
            QTRY_VERIFY(page.saveButton->isEnabled());
            QTest::qWait(600);
            QCOMPARE(done.count(), 0);
        }
        QCOMPARE(gui.server.count("/CreateUser"), replies.size());
        QCOMPARE(gui.answerer.seen().size(), 1 + boxes.size());
    }

    // Replies that come while the save still shows a box after sending count for it, but the save ends
    // only once it knows how many requests it sent.
    void repliesWhileTheSaveShowsABox_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("both succeed") << QList<int>{0, 0} << QStringList{"Sent.", "Saved."};
        QTest::newRow("succeeds, then refused")
            << QList<int>{0, 2} << QStringList{"Sent.", "Refused.", GuiFixture::PartlySaved()};
        QTest::newRow("refused, then succeeds")
            << QList<int>{2, 0} << QStringList{"Sent.", "Refused.", GuiFixture::PartlySaved()};
    }
    void repliesWhileTheSaveShowsABox()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, boxes);
        for (int code : codes)
            gui.server.enqueueResponse("/CreateUser", FakeResponse::held(FakeResponse::resultCode(code)));
        TestPage page(codes.size());
        page.boxAfterSending = true;
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        int answered = 0;
        connect(page.worker, &ProbeChangeWorker::ChangeDone, this, [&] { ++answered; });
        const auto answerAll = [&] {
            QVERIFY(gui.server.waitForCount("/CreateUser", codes.size()));
            for (int i = 0; i < codes.size(); ++i) {
                QVERIFY(gui.server.releaseNext("/CreateUser"));
                QVERIFY(QTest::qWaitFor([&] { return answered == i + 1; }));
            }
        };
        gui.answerer.enqueue(DialogAnswer::reason("r"));
        gui.answerer.enqueue(DialogAnswer::after(answerAll, DialogAnswer::press(QMessageBox::Ok)));
        for (int i = 1; i < boxes.size(); ++i)
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        page.Save();
        QVERIFY(gui.answerer.waitForDialogs(1 + boxes.size()));
        QCOMPARE(gui.answerer.seenTexts(1), boxes);
        // Done in whole or in part, the save closes the page.
        QTRY_COMPARE(done.count(), 1);
    }

    void timerBelongsToThePage()
    {
        auto page = std::make_unique<TestPage>();
        QPointer<TestPage> watched = page.get();
        bool doneSeen = false;
        connect(page.get(), &EditorPage::GoToMainScreen, this, [&] { doneSeen = true; });
        page->CloseSoon(20);
        page.reset();
        QTest::qWait(60);
        QVERIFY(!doneSeen);
        QVERIFY(watched.isNull());
    }

    void saveSteps_data()
    {
        QTest::addColumn<bool>("inputOk");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("requests"); // how many the save sends once confirmed
        QTest::addColumn<int>("sent");

        QTest::newRow("checks fail: no question, nothing sent") << false << true << 1 << 0;
        QTest::newRow("reason cancelled: nothing sent") << true << false << 1 << 0;
        QTest::newRow("confirmed: sent once") << true << true << 1 << 1;
        // A save that sent nothing did nothing: no success box, the page stays open to try again.
        QTest::newRow("confirmed, nothing to send: no box, stays open") << true << true << 0 << 0;
    }
    void saveSteps()
    {
        QFETCH(bool, inputOk);
        QFETCH(bool, confirm);
        QFETCH(int, requests);
        QFETCH(int, sent);

        gui.server.setResponse("/CreateUser", FakeResponse::resultCode(2));
        TestPage page(requests);
        page.inputOk = inputOk;
        if (inputOk)
            gui.answerer.enqueue(confirm ? DialogAnswer::reason("") : DialogAnswer::cancel());
        if (sent)
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        page.Save();
        if (inputOk)
            GUI_EXPECT_DIALOG(gui, 0, "QInputDialog", "Save it?\r\nReason:");
        if (sent) {
            // A refusal keeps the page open.
            GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Refused.", int(QMessageBox::Critical));
            QCOMPARE(page.sentReasons, QStringList{QString()});
        }
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/CreateUser"), sent);
        QVERIFY(!page.IsClosing());
        QVERIFY(!page.IsSaving());
        QVERIFY(page.saveButton->isEnabled());
    }

    void saveOfSeveralRequests_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<bool>("closes");

        QTest::newRow("all succeed: one box, closes") << QList<int>{0, 0} << true;
        QTest::newRow("all refused: stays open") << QList<int>{2, 2} << false;
    }
    void saveOfSeveralRequests()
    {
        QFETCH(QList<int>, codes);
        QFETCH(bool, closes);

        for (int code : codes)
            gui.server.enqueueResponse("/CreateUser", FakeResponse::resultCode(code));
        TestPage page(2);
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        const int boxes = closes ? 1 : 2;
        gui.answerer.enqueue(DialogAnswer::reason("r"));
        for (int i = 0; i < boxes; ++i)
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        page.Save();
        GUI_EXPECT_DIALOG(gui, boxes, "QMessageBox", closes ? "Saved." : "Refused.");
        if (closes)
            QTRY_COMPARE(done.count(), 1);
        QTest::qWait(700);
        QCOMPARE(gui.answerer.seen().size(), 1 + boxes);
        QCOMPARE(done.count(), closes ? 1 : 0);
    }

    void nothingIsSentOnceClosing()
    {
        TestPage page;
        page.CloseSoon(5000);
        page.Save();
        QTest::qWait(50);
        QCOMPARE(gui.answerer.seen().size(), 0);
        QCOMPARE(page.sentReasons.size(), 0);
    }

    void workerErrorBox()
    {
        TestPage page;
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        emit page.worker->WorkerError("The request has timed out.");
        GUI_EXPECT_DIALOG(gui, 0, "QMessageBox", "Status: The request has timed out.",
                          int(QMessageBox::Critical));
    }
};

QTEST_MAIN(TestEditorPage)
#include "tst_editorpage.moc"
