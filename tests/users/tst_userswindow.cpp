/*
 * Tests the users list page, UsersWindow: its buttons, the delete sequence and the hand-over to
 * the editor page. Before each test, init loads three users through /GetUsers, so every test
 * starts with one list request already counted. Deleting asks for a reason and then sends one
 * /DeleteUser request per selected ID, waiting for each reply before sending the next. Result
 * codes 4 and 5 raise a Yes/No question about a record that has the user as its only recipient;
 * Yes deletes that record and then sends the same user again. Held replies let a test step through
 * the sequence and check IsDeleting and the request log between steps.
 */
#include "GuiFixture.h"
#include "users/AlterUsersWindow.h"
#include "users/UsersWindow.h"

#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString kAdmin = QStringLiteral("admin@example.com");
const QString kReasonLabel =
    QStringLiteral("Are you sure you want to delete the selected users(s)?\r\nReason:");

QJsonObject User(const QString& id, const QString& email, const QString& first)
{
    // The keys follow the list reply rather than the detail reply, for example Firstname and
    // Phone; the tests select and compare only by UserID.
    return {{"UserID", id},    {"Email", email}, {"Title", "Mr"},  {"Firstname", first},
            {"Lastname", "X"}, {"Ignore", "No"}, {"Phone", "021"}, {"Organisations", "North Yard"}};
}

QJsonArray ThreeUsers()
{
    return {User("u-1", "ann@example.com", "Ann"), User("u-2", "bo@example.com", "Bo"),
            User("u-3", "cy@example.com", "Cy")};
}

// "0".."5": that result code; "http500": an internal server error.
FakeResponse Reply(const QString& what)
{
    if (what == QLatin1String("http500"))
        return FakeResponse::raw(500, "boom");
    return FakeResponse::resultCode(what.toInt());
}

FakeResponse SoleRecipient(int code)
{
    // The reply names ItemID 17 as the record to delete next, and the follow-up request must carry
    // 17 under the key for its kind.
    return FakeResponse::envelope(
        true, QString(),
        QJsonObject{{"Status", code}, {"ItemID", 17}, {"ItemDescription", "Only recipient of A."}});
}

} // namespace

class TestUsersWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    std::unique_ptr<UsersWindow> window;

    QTableView* View() const { return GuiFixture::ListView(window.get()); }
    QPushButton* Button(const char* name) const { return window->findChild<QPushButton*>(name); }
    void Select(const QStringList& ids) { GuiFixture::SelectIds(window.get(), ids); }
    void PressDelete() { GuiFixture::Press(window.get(), "btnDisplayFormDelete"); }

    QStringList SentUserIds() const
    {
        // Reads UserID back from each recorded body in order of arrival, so the order of deletion
        // can be compared with the order of selection.
        QStringList ids;
        for (const RecordedRequest& request : gui.server.requests("/DeleteUser"))
            ids.append(request.json().value("UserID").toString());
        return ids;
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }

    void init()
    {
        gui.Reset();
        gui.server.setResponse("/GetUsers", FakeResponse::envelope(true, QString(), ThreeUsers()));
        gui.server.setResponse("/GetOrganisations", FakeResponse::envelope(true, QString(), QJsonArray()));
        gui.server.setResponse("/GetUserRoles", FakeResponse::envelope(true, QString(), QJsonArray()));
        window = std::make_unique<UsersWindow>(nullptr, kAdmin, QStringLiteral("jwt-1"));
        // The list is refreshed explicitly, and the 3 rows are awaited so that every test starts
        // with a filled list and one /GetUsers request.
        window->Refresh();
        QTRY_COMPARE(window->ListModel()->rowCount(), 3);
    }

    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        window.reset();
        gui.server.releaseAll();
    }

    void pageButtons()
    {
        // Cancel Selection, Edit and Delete are shown but start disabled, while the other page
        // buttons stay hidden on this page.
        for (const char* name :
             {"btnDisplayFormCancelSelection", "btnDisplayFormEdit", "btnDisplayFormDelete"}) {
            QVERIFY2(!Button(name)->isHidden(), name);
            QVERIFY2(!Button(name)->isEnabled(), name);
        }
        QVERIFY(!Button("btnDisplayFormAdd")->isHidden());
        for (const char* name : {"btnDisplayFormViewDetails", "btnDisplayFormEnableDisable",
                                 "btnDisplayFormDataExport", "btnDisplayFormNotificationReport"})
            QVERIFY2(Button(name)->isHidden(), name);
        QVERIFY(View()->isColumnHidden(0));
    }

    // Users go one at a time: the next request leaves only when the reply to the one before is in.
    void sequence_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refreshed");

        // Users are sent in the order selected, not in list order, so u-3 goes first.
        QTest::newRow("three deleted")
            << QStringList{"u-3", "u-1", "u-2"} << QStringList{"0", "0", "0"} << int(QMessageBox::Information)
            << "User(s) deleted successfully." << true;
        // Code 3 on the second user stops the run, so u-3 is never sent, and the list is still
        // reloaded afterwards.
        QTest::newRow("second fails")
            << QStringList{"u-1", "u-2", "u-3"} << QStringList{"0", "3"} << int(QMessageBox::Critical)
            << "Delete stopped. Message while deleting user:\n\rThe user does not exist." << true;
        // An HTTP 500 stops the run at the first user, and the list is not reloaded.
        QTest::newRow("server error stops")
            << QStringList{"u-2", "u-3"} << QStringList{"http500"} << int(QMessageBox::Critical)
            << "Status: Internal server error." << false;
    }

    void sequence()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, replies);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(bool, refreshed);

        // Each reply is held, so ReleaseOneAtATime can release them one by one and check through
        // the callback that the window is still deleting in between.
        for (const QString& reply : replies)
            gui.server.enqueueResponse("/DeleteUser", FakeResponse::held(Reply(reply)));
        Select(selected);
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("Left the company")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        PressDelete();
        // Dialog 0 is the reason prompt and dialog 1 is the result box.
        GUI_EXPECT_DIALOG(gui, 0, "QInputDialog", kReasonLabel);

        const QString walk =
            gui.ReleaseOneAtATime("/DeleteUser", replies.size(), [this] { return window->IsDeleting(); });
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", text, icon);
        // Only as many requests go out as there are replies, for example two of three in "second
        // fails".
        QCOMPARE(SentUserIds(), selected.mid(0, replies.size()));
        for (const RecordedRequest& request : gui.server.requests("/DeleteUser")) {
            QCOMPARE(request.json().value("Reason").toString(), QStringLiteral("Left the company"));
            QCOMPARE(request.json().value("UserEmail").toString(), kAdmin);
        }
        QVERIFY(!window->IsDeleting());
        if (refreshed)
            QVERIFY(gui.server.waitForCount("/GetUsers", 2));
        // A short wait so that a late or extra reload would be counted below.
        QTest::qWait(50);
        QCOMPARE(gui.server.count("/GetUsers"), refreshed ? 2 : 1);
        QCOMPARE(gui.server.count("/DeleteUser"), replies.size());
    }

    // Codes 4 and 5: the user is the only recipient of a notification band or a report.
    void followUp_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("followUpReply");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("failure");

        const QString aboutBand =
            "Only recipient of A.\n\rDo you want to also want to delete this notification?";
        const QString aboutReport = "Only recipient of A.\n\rDo you want to also want to delete this report?";
        // In rows with Yes, followUpReply answers the follow-up delete: "0" succeeds, and "3"
        // fails with the not-exist message. idKey is the key the ID 17 must be sent under.
        QTest::newRow("notification, yes") << 4 << true << "0"
                                           << "/DeleteNotification"
                                           << "NotificationBandID" << aboutBand << "";
        QTest::newRow("report, yes") << 5 << true << "0"
                                     << "/DeleteReport"
                                     << "ServiceGroupID" << aboutReport << "";
        QTest::newRow("notification, no") << 4 << false << ""
                                          << "/DeleteNotification"
                                          << "" << aboutBand << "";
        QTest::newRow("report, no") << 5 << false << ""
                                    << "/DeleteReport"
                                    << "" << aboutReport << "";
        QTest::newRow("notification delete fails")
            << 4 << true << "3"
            << "/DeleteNotification"
            << "NotificationBandID" << aboutBand
            << "Delete stopped. Message while deleting notification:\n\rThe notification does not exist.";
        QTest::newRow("report delete fails")
            << 5 << true << "3"
            << "/DeleteReport"
            << "ServiceGroupID" << aboutReport
            << "Delete stopped. Message while deleting report:\n\rThe report does "
               "not exist.";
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

        // The first reply raises the question, and the second answers the repeated request for the
        // same user after the record is deleted.
        gui.server.enqueueResponse("/DeleteUser", SoleRecipient(code));
        gui.server.enqueueResponse("/DeleteUser", FakeResponse::resultCode(0));
        if (yes)
            gui.server.setResponse(path, Reply(followUpReply));
        Select({"u-2"});
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("Gone")));
        // The answers are used in order: the reason, then Yes or No on the question, then OK on
        // the result.
        gui.answerer.enqueue(DialogAnswer::press(yes ? QMessageBox::Yes : QMessageBox::No));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        PressDelete();

        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", question, QMessageBox::Question);
        QCOMPARE(gui.answerer.seen().at(1).buttons, QStringList({"Yes", "No"}));
        // No ends the sequence quietly, with no further dialog, no follow-up request and no
        // reload.
        if (!yes) {
            QTRY_VERIFY(!window->IsDeleting());
            QTest::qWait(100);
            QCOMPARE(gui.answerer.seen().size(), 2);
            QCOMPARE(gui.server.count(path), 0);
            QCOMPARE(SentUserIds(), QStringList{"u-2"});
            QCOMPARE(gui.server.count("/GetUsers"), 1);
            return;
        }

        QVERIFY(gui.server.waitForCount(path, 1));
        // The follow-up body carries the record ID together with the same reason and admin email
        // as the user delete.
        QCOMPARE(gui.server.requests(path).at(0).json(),
                 (QJsonObject{{idKey, 17}, {"Reason", "Gone"}, {"UserEmail", kAdmin}}));
        // A failed follow-up stops everything, and the user is not sent again.
        if (!failure.isEmpty()) {
            GUI_EXPECT_DIALOG(gui, 2, "QMessageBox", failure, QMessageBox::Critical);
            QVERIFY(!window->IsDeleting());
            QTest::qWait(50);
            QCOMPARE(SentUserIds(), QStringList{"u-2"});
            return;
        }
        // After the record is gone, the same user is sent again, with the same reason.
        GUI_EXPECT_DIALOG(gui, 2, "QMessageBox", "User(s) deleted successfully.", QMessageBox::Information);
        QCOMPARE(SentUserIds(), QStringList({"u-2", "u-2"}));
        QCOMPARE(gui.server.requests("/DeleteUser").at(1).json().value("Reason").toString(),
                 QStringLiteral("Gone"));
        QVERIFY(gui.server.waitForCount("/GetUsers", 2));
    }

    // The IDs are read when the delete is confirmed: sorting and reloading the list while the sequence
    // runs does not change who is deleted.
    void resortedAndRefreshedMidSequence()
    {
        gui.server.enqueueResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        gui.server.enqueueResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        Select({"u-1", "u-3"});
        gui.answerer.enqueue(DialogAnswer::reason(QString()));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        PressDelete();
        QVERIFY(gui.server.waitForCount("/DeleteUser", 1));

        // Sorting the list and then loading one with a new first row moves every row, so IDs read
        // by row during the run would name other users.
        View()->sortByColumn(1, Qt::DescendingOrder);
        QJsonArray reloaded{User("u-9", "zed@example.com", "Zed")};
        for (const QJsonValue& user : ThreeUsers())
            reloaded.append(user);
        gui.server.setResponse("/GetUsers", FakeResponse::envelope(true, QString(), reloaded));
        window->Refresh();
        QTRY_COMPARE(window->ListModel()->rowCount(), 4);
        // Reloading the list does not end the running sequence.
        QVERIFY(window->IsDeleting());

        gui.server.releaseNext("/DeleteUser");
        QVERIFY(gui.server.waitForCount("/DeleteUser", 2));
        gui.server.releaseNext("/DeleteUser");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "User(s) deleted successfully.");
        QCOMPARE(SentUserIds(), QStringList({"u-1", "u-3"}));
        // An empty reason is sent as an empty string.
        QCOMPARE(gui.server.requests("/DeleteUser").at(0).json().value("Reason"), QJsonValue(QString()));
    }

    void deleteGuards()
    {
        // Nothing selected: the reason is asked, nothing is sent, nothing is left running.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("x")));
        PressDelete();
        GUI_EXPECT_DIALOG(gui, 0, "QInputDialog", kReasonLabel);
        QVERIFY(!window->IsDeleting());

        // Cancelled: nothing is sent.
        Select({"u-1"});
        gui.answerer.enqueue(DialogAnswer::cancel());
        PressDelete();
        // Two dialogs so far: the reason prompt with nothing selected, and the cancelled prompt.
        QVERIFY(gui.answerer.waitForDialogs(2));

        // While a sequence runs, Delete does nothing at all.
        gui.server.enqueueResponse("/DeleteUser", FakeResponse::held(FakeResponse::resultCode(0)));
        // u-1 is still selected from before, and this reason prompt is the third dialog.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("first")));
        PressDelete();
        QVERIFY(gui.server.waitForCount("/DeleteUser", 1));
        Select({"u-2"});
        // While the first request is held, Delete raises no dialog, so the count stays at three.
        PressDelete();
        QCOMPARE(gui.answerer.seen().size(), 3);

        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // A different model pointer after the delete shows that the list was reloaded.
        QStandardItemModel* listBefore = window->ListModel();
        gui.server.releaseNext("/DeleteUser");
        GUI_EXPECT_DIALOG(gui, 3, "QMessageBox", "User(s) deleted successfully.");
        QTRY_VERIFY(window->ListModel() != listBefore);

        // Once it has ended, Delete works again.
        gui.server.enqueueResponse("/DeleteUser", FakeResponse::resultCode(0));
        Select({"u-2"});
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("second")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        PressDelete();
        // Dialog 4 is the second reason prompt and dialog 5 is its result.
        GUI_EXPECT_DIALOG(gui, 5, "QMessageBox", "User(s) deleted successfully.");
        QCOMPARE(SentUserIds(), QStringList({"u-1", "u-2"}));
        // The reload after the delete must not reach the server during the next test, which counts the
        // reloads of the list.
        QTRY_VERIFY(!GuiFixture::RequestsOut(window.get()));
    }

    void editorPage()
    {
        auto* pages = window->findChild<QStackedWidget*>("swDisplayForm");

        Select({"u-1", "u-2"});
        // With two rows selected, Edit shows an information box and the page stays at index 0, the
        // list.
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        window->EnableButtons();
        Button("btnDisplayFormEdit")->click();
        GUI_EXPECT_DIALOG(gui, 0, "QMessageBox", "Select a single item to edit.", QMessageBox::Information);
        QCOMPARE(pages->currentIndex(), 0);

        View()->clearSelection();
        Select({"u-2"});
        // An empty UserDetails object is enough to open the editor; only the request is checked.
        gui.server.setResponse(
            "/GetUserDetail",
            FakeResponse::envelope(true, QString(), QJsonObject{{"UserDetails", QJsonObject()}}));
        Button("btnDisplayFormEdit")->click();
        // The editor is the current page of the stacked widget, and the QPointer becomes null once
        // the editor is deleted.
        QPointer<AlterUsersWindow> editor = qobject_cast<AlterUsersWindow*>(pages->currentWidget());
        QVERIFY(editor);
        QVERIFY(gui.server.waitForCount("/GetUserDetail", 1));
        QCOMPARE(gui.server.requests("/GetUserDetail").at(0).json(), (QJsonObject{{"UserID", "u-2"}}));

        // Back closes the page, deletes the editor and reloads the list.
        editor->findChild<QPushButton*>("btnUsersBack")->click();
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(gui.server.waitForCount("/GetUsers", 2));

        // Add opens the editor in create mode, which shows in the "Create" label of its save
        // button.
        Button("btnDisplayFormAdd")->click();
        editor = qobject_cast<AlterUsersWindow*>(pages->currentWidget());
        QVERIFY(editor);
        QCOMPARE(editor->findChild<QPushButton*>("btnUsersCreateUser")->text(), QStringLiteral("Create"));
    }
};

QTEST_MAIN(TestUsersWindow)
#include "tst_userswindow.moc"
