#include "GuiFixture.h"
#include "ProbeChangeWorker.h"
#include "kit/EditorPage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// An editor whose save sends `requests` bodies, each of its one field and the reason.
class TestPage : public EditorPage
{
    Q_OBJECT

public:
    explicit TestPage(int requests = 1)
        : EditorPage(nullptr, 500),
          worker(new ProbeChangeWorker(this, Endpoint::CREATE_USER, "Saved.", {{2, "Refused."}})),
          requests(requests)
    {
        connect(worker, &ProbeChangeWorker::ChangeDone, this, &TestPage::SaveAnswered);
        WatchWorkers({worker});
    }

    using EditorPage::AskReason;
    using EditorPage::CloseSoon;
    using EditorPage::Save;
    using EditorPage::ShowInformation;

    ProbeChangeWorker* worker;
    int requests;
    bool inputOk = true;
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

    void closesOnceAtTheSoonerTime()
    {
        TestPage page;
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        page.CloseSoon(500);
        page.CloseSoon(50);
        page.CloseSoon(300);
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
        // Due long before the answerer closes the box.
        page.CloseSoon(0);
        page.ShowInformation("Kelvra Qarn", "open");
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(!boxOpenAtDone);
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
        QTest::addColumn<int>("sent");

        QTest::newRow("checks fail: no question, nothing sent") << false << true << 0;
        QTest::newRow("reason cancelled: nothing sent") << true << false << 0;
        QTest::newRow("confirmed: sent once") << true << true << 1;
    }
    void saveSteps()
    {
        QFETCH(bool, inputOk);
        QFETCH(bool, confirm);
        QFETCH(int, sent);

        gui.server.setResponse("/CreateUser", FakeResponse::resultCode(2));
        TestPage page;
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
    }

    void saveOfSeveralRequests_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<bool>("closes");

        QTest::newRow("all succeed: one box, closes") << QList<int>{0, 0} << true;
        QTest::newRow("one refused: stays open") << QList<int>{2, 0} << false;
    }
    void saveOfSeveralRequests()
    {
        QFETCH(QList<int>, codes);
        QFETCH(bool, closes);

        for (int code : codes)
            gui.server.enqueueResponse("/CreateUser", FakeResponse::resultCode(code));
        TestPage page(2);
        QSignalSpy done(&page, &EditorPage::GoToMainScreen);
        gui.answerer.enqueue(DialogAnswer::reason("r"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        page.Save();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", closes ? "Saved." : "Refused.");
        QTest::qWait(700);
        QCOMPARE(gui.answerer.seen().size(), 2);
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
