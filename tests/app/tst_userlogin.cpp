/*
 * Tests the login window against a fake API server, with one temporary working folder per test so
 * that "user.txt" starts out absent each time. The server is started once for the whole case,
 * while init clears it, points the program at it and answers unplanned list requests with an empty
 * list. Tests fill the fields through TypeAndLogin, close message boxes with a DialogAnswerer and
 * then check the boxes seen, the requests the server recorded, "user.txt" and the main windows
 * found among the top-level widgets. cleanup releases held replies and waits until no main window
 * is left, so each test that opens a session must log out or leave it to be deleted.
 */
#include "DialogAnswerer.h"
#include "FakeApiServer.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/UserLogin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Paths used both as server keys for replies and counts and for comparing with a recorded
// request's apiPath().
const QString kAuthenticate = QStringLiteral("/UserAuthenticate");
const QString kOrganisations = QStringLiteral("/GetOrganisations");

// A missing file and an empty one both give an empty array, so where existence matters it is
// checked separately with QFile::exists.
QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A successful authenticate body; the admin flag is what the tests later see in btnMainControl,
// hidden for a user sent with false.
FakeResponse LoginReply(const QString& name, const QString& token, bool admin)
{
    return FakeResponse::json(QJsonObject{{"FullName", name}, {"JWT", token}, {"IsKelvraAdmin", admin}});
}

// The main windows that exist, those waiting for deferred deletion included.
QList<MainWindow*> MainWindows()
{
    QList<MainWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Other top-level widgets, such as the login window itself or message boxes, fail the cast
        // and are left out.
        if (auto* window = qobject_cast<MainWindow*>(widget))
            windows << window;
    }
    return windows;
}

} // namespace

// Holds one fake server for all test functions; its replies and recorded requests are reset in
// init, its held replies released in cleanup.
class TestUserLogin : public QObject
{
    Q_OBJECT

    FakeApiServer server;

    // Fills the fields and presses the Login button.
    static void TypeAndLogin(UserLogin& login, const QString& email, const QString& password)
    {
        Child<QLineEdit>(&login, "edtLoginUserEmail")->setText(email);
        Child<QLineEdit>(&login, "edtLoginUserPass")->setText(password);
        // setText emits no returnPressed, so only this click starts the login attempt.
        Child<QPushButton>(&login, "btnLoginUserLogin")->click();
    }

    // A login window as the program shows it, without timed update checks.
    static std::unique_ptr<UserLogin> ShownLogin()
    {
        auto login = std::make_unique<UserLogin>(nullptr);
        // Stopped before showing so that timed update checks add neither dialogs nor requests to
        // what a test counts.
        login->UpdateTimer()->stop();
        login->show();
        return login;
    }

private slots:
    // A server that does not start makes every test of the case pointless, so the case stops here.
    void initTestCase() { QVERIFY(server.start()); }

    void init()
    {
        // Entered first so that "user.txt" read and written by the window lives in this test's own
        // folder.
        EnterTemporaryWorkDir();
        // Drops replies and recorded requests left by the previous test, which keeps counts such
        // as server.total() starting at zero.
        server.clear();
        server.useForEndpoints();
        // Every list request of a page gets an empty list.
        server.setFallback(FakeResponse::envelope(true, QString(), QJsonArray()));
    }

    void cleanup()
    {
        // Held replies are let go so that no answer waits across into the next test.
        server.releaseAll();
        // MainWindows() also counts windows waiting for deferred deletion, so this waits until the
        // event loop has really destroyed them.
        QTRY_VERIFY(MainWindows().isEmpty());
    }

    void startUp_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("field");

        // No file at start: the field is empty and, as startUp checks below, the file exists
        // afterwards with nothing in it.
        QTest::newRow("first start") << false << QByteArray() << QString();
        QTest::newRow("stored e-mail")
            << true << QByteArray("ann@kelvra.test") << QStringLiteral("ann@kelvra.test");
        // Neither the leading space nor the newline is trimmed from the field.
        QTest::newRow("kept as written")
            << true << QByteArray(" ann@kelvra.test\n") << QStringLiteral(" ann@kelvra.test\n");
        // The length 22 is given so the zero byte and "rest" are written too: 17 bytes of address,
        // one zero byte, four bytes of "rest"; only the 17 bytes before the zero reach the field,
        // decoded as UTF-8.
        QTest::newRow("UTF-8 up to a zero byte") << true << QByteArray("j\xc3\xb6rg@kelvra.test\0rest", 22)
                                                 << QString::fromUtf8("j\xc3\xb6rg@kelvra.test");
    }

    void startUp()
    {
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, content);
        QFETCH(QString, field);
        if (fileExists) {
            QFile file(QStringLiteral("user.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        // Not shown: only construction is under test here, and focusWidget still names the child
        // that was given focus.
        UserLogin login(nullptr);
        QCOMPARE(login.windowTitle(), QStringLiteral("Kelvra Qarn V4.00"));
        QCOMPARE(Child<QLabel>(&login, "label")->text(), QStringLiteral("Email:"));
        QCOMPARE(Child<QLabel>(&login, "label_2")->text(), QStringLiteral("Password:"));
        QCOMPARE(Child<QPushButton>(&login, "btnLoginUserLogin")->text(), QStringLiteral("Login"));
        QCOMPARE(Child<QLineEdit>(&login, "edtLoginUserPass")->echoMode(), QLineEdit::Password);
        QVERIFY(!login.windowIcon().isNull());
        QVERIFY(!Child<QLabel>(&login, "lblMainLogo")->pixmap(Qt::ReturnByValue).isNull());

        auto* email = Child<QLineEdit>(&login, "edtLoginUserEmail");
        QCOMPARE(email->text(), field);
        QCOMPARE(login.focusWidget(), email);
        // Opening the window leaves the file in place with its bytes untouched.
        QVERIFY(QFile::exists(QStringLiteral("user.txt")));
        QCOMPARE(ReadFile(QStringLiteral("user.txt")), content);

        // The first update check comes a second after start, then the checks repeat.
        QVERIFY(login.UpdateTimer()->isActive());
        QCOMPARE(login.UpdateTimer()->interval(), 1000);
        QVERIFY(!login.UpdateTimer()->isSingleShot());
    }

    void emptyFieldIsRefused_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("trigger");

        // Each row leaves at least one field empty and starts the attempt a different way: Return
        // in either field or the button.
        QTest::newRow("no e-mail, Return in password") << ""
                                                       << "secret"
                                                       << "edtLoginUserPass";
        QTest::newRow("no password, Return in e-mail") << "ann@kelvra.test"
                                                       << ""
                                                       << "edtLoginUserEmail";
        QTest::newRow("both empty, button") << ""
                                            << ""
                                            << "btnLoginUserLogin";
    }

    void emptyFieldIsRefused()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, trigger);
        auto login = ShownLogin();
        Child<QLineEdit>(login.get(), "edtLoginUserEmail")->setText(email);
        Child<QLineEdit>(login.get(), "edtLoginUserPass")->setText(password);

        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // The row's trigger name picks the widget; a push button gets a click, a line edit a
        // Return key press.
        QWidget* widget = login->findChild<QWidget*>(trigger);
        QVERIFY(widget);
        if (auto* button = qobject_cast<QPushButton*>(widget))
            button->click();
        else
            QTest::keyClick(widget, Qt::Key_Return);
        // The enqueued Ok answers this box; unexpectedCount below shows no other box came up.
        QVERIFY(answerer.waitForDialogs(1));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Please add username and password."));
        QCOMPARE(answerer.seen().first().icon, int(QMessageBox::Information));
        QCOMPARE(answerer.unexpectedCount(), 0);

        // The wait gives a late request time to arrive, so a total of zero means none was sent at
        // all.
        QTest::qWait(200);
        QCOMPARE(server.total(), 0);
    }

    void blanksCountAsFilled()
    {
        // A refusal is configured so the attempt ends in a box that the queued Ok closes.
        server.setResponse(kAuthenticate, FakeResponse::raw(401, "Wrong e-mail or password."));
        auto login = ShownLogin();
        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // A single space counts as filled: no empty-field box appears and the spaces are sent as
        // they are.
        TypeAndLogin(*login, QStringLiteral(" "), QStringLiteral(" "));
        QVERIFY(server.waitForCount(kAuthenticate, 1));
        QCOMPARE(server.requests(kAuthenticate).first().json(),
                 (QJsonObject{{"Email", " "}, {"Password", " "}}));
        QVERIFY(answerer.waitForDialogs(1));
    }

    void successUsesTheSentEmail()
    {
        FakeResponse reply = LoginReply(QStringLiteral("Ann Example"), QStringLiteral("token-1"), true);
        // A held reply is kept back until releaseNext, which leaves time to change the field while
        // the login is pending.
        reply.hold = true;
        server.setResponse(kAuthenticate, reply);
        auto login = ShownLogin();
        DialogAnswerer answerer;

        TypeAndLogin(*login, QStringLiteral("first@kelvra.test"), QStringLiteral("secret"));
        QVERIFY(server.waitForCount(kAuthenticate, 1));
        const RecordedRequest request = server.requests(kAuthenticate).first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.json(), (QJsonObject{{"Email", "first@kelvra.test"}, {"Password", "secret"}}));
        // The API key goes with the login request, but no JWT yet, since no session exists.
        QCOMPARE(request.header("ApiKey"), QByteArray("test-api-key"));
        QVERIFY(!request.hasHeader("JWT"));

        // The field changes while the reply is on its way: the session is the one that was sent.
        Child<QLineEdit>(login.get(), "edtLoginUserEmail")->setText(QStringLiteral("changed@kelvra.test"));
        QVERIFY(server.releaseNext(kAuthenticate));
        QTRY_COMPARE(MainWindows().size(), 1);
        // The stored e-mail is the one sent, not the one typed afterwards.
        QCOMPARE(ReadFile(QStringLiteral("user.txt")), QByteArray("first@kelvra.test"));

        MainWindow* window = MainWindows().first();
        QVERIFY(window->isVisible());
        // windowState is a set of flags, so maximized is tested as a bit.
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kelvra Qarn V4.00"));
        QVERIFY(!login->isVisible());
        // Nothing was enqueued, and none was needed: a successful login shows no box.
        QCOMPARE(answerer.seen().size(), 0);
    }

    void loginErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");

        // Each row maps a status and body to the box text: 401 shows the body, other failures show
        // fixed texts, and a 200 without "JWT" counts as Bad Request.
        QTest::newRow("401 shows the server's text")
            << 401 << QByteArray("Wrong e-mail or password.") << "Wrong e-mail or password.";
        QTest::newRow("401 with markup stays text")
            << 401 << QByteArray("<a href='x'>reset</a>") << "<a href='x'>reset</a>";
        QTest::newRow("404") << 404 << QByteArray() << "The request returned not found.";
        QTest::newRow("400 drops the body") << 400 << QByteArray("{\"detail\":\"x\"}") << "Bad Request.";
        QTest::newRow("500 with an empty body") << 500 << QByteArray() << "";
        QTest::newRow("503") << 503 << QByteArray() << "The service is not available.";
        QTest::newRow("200 that is not JSON")
            << 200 << QByteArray("<html>") << "Unexpected reply from the server.";
        QTest::newRow("200 without a token")
            << 200 << QByteArray("{\"FullName\":\"Ann\",\"IsKelvraAdmin\":true}") << "Bad Request.";
    }

    void loginErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        server.setResponse(kAuthenticate, FakeResponse::raw(status, body));
        auto login = ShownLogin();
        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));

        TypeAndLogin(*login, QStringLiteral("ann@kelvra.test"), QStringLiteral("secret"));
        QVERIFY(answerer.waitForDialogs(1));
        const SeenDialog box = answerer.seen().first();
        QCOMPARE(box.title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, int(QMessageBox::Critical));
        // Plain text keeps the markup row's link shown as written rather than rendered.
        QCOMPARE(box.textFormat, int(Qt::PlainText));
        QCOMPARE(answerer.unexpectedCount(), 0);

        // A failed attempt leaves both fields as typed so the user can retry.
        QCOMPARE(Child<QLineEdit>(login.get(), "edtLoginUserEmail")->text(),
                 QStringLiteral("ann@kelvra.test"));
        QCOMPARE(Child<QLineEdit>(login.get(), "edtLoginUserPass")->text(), QStringLiteral("secret"));
        QVERIFY(MainWindows().isEmpty());
        QVERIFY(login->isVisible());
        // The fresh folder's file was created empty at start, and a failure writes nothing to it.
        QCOMPARE(ReadFile(QStringLiteral("user.txt")), QByteArray());
    }

    // A login held, a second one sent and answered, then the first answer: the user has seen the
    // outcome of the latest attempt only, and a session always carries the e-mail it was opened with.
    void twoLoginRace_data()
    {
        QTest::addColumn<bool>("secondAccepted");
        QTest::newRow("second refused") << false;
        QTest::newRow("second accepted") << true;
    }

    void twoLoginRace()
    {
        QFETCH(bool, secondAccepted);
        FakeResponse first = LoginReply(QStringLiteral("Ann Example"), QStringLiteral("token-1"), true);
        first.hold = true;
        // Queued replies go out in order: the first attempt is held, the second answered at once.
        server.enqueueResponse(kAuthenticate, first);
        server.enqueueResponse(
            kAuthenticate, secondAccepted
                               ? LoginReply(QStringLiteral("Bob Example"), QStringLiteral("token-2"), false)
                               : FakeResponse::raw(401, "Invalid email or password."));
        auto login = ShownLogin();
        DialogAnswerer answerer;
        if (!secondAccepted)
            answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));

        TypeAndLogin(*login, QStringLiteral("ann@kelvra.test"), QStringLiteral("secret"));
        // Waiting for one held request ensures the first attempt reached the server before the
        // second is sent.
        QTRY_COMPARE(server.heldCount(), 1);
        TypeAndLogin(*login, QStringLiteral("bob@kelvra.test"), QStringLiteral("other"));
        QVERIFY(server.waitForCount(kAuthenticate, 2));
        if (secondAccepted) {
            QTRY_COMPARE(MainWindows().size(), 1);
        } else {
            QVERIFY(answerer.waitForDialogs(1));
            QCOMPARE(answerer.seen().first().text, QStringLiteral("Invalid email or password."));
        }

        // The first answer comes last and changes nothing.
        QVERIFY(server.releaseNext(kAuthenticate));
        QTest::qWait(200);
        // The late first reply must still clear the busy cursor, although it changes nothing else.
        QTRY_VERIFY(!QApplication::overrideCursor());
        if (secondAccepted) {
            QCOMPARE(MainWindows().size(), 1);
            MainWindow* window = MainWindows().first();
            QCOMPARE(ReadFile(QStringLiteral("user.txt")), QByteArray("bob@kelvra.test"));
            // Bob is no administrator: the window is his, not Ann's.
            QVERIFY(Child<QPushButton>(window, "btnMainControl")->isHidden());
            Child<QPushButton>(window, "btnMainOrganisations")->click();
            QVERIFY(server.waitForCount(kOrganisations, 1));
            // The session's requests carry Bob's token, "token-2", not Ann's.
            QCOMPARE(server.requests(kOrganisations).last().header("JWT"), QByteArray("token-2"));
            // Logging out lets cleanup find no main window.
            Child<QPushButton>(window, "btnMainLogout")->click();
        } else {
            QVERIFY(MainWindows().isEmpty());
            QVERIFY(login->isVisible());
            QCOMPARE(ReadFile(QStringLiteral("user.txt")), QByteArray());
            // Only the second attempt's refusal was shown; the first reply, a success, opened no
            // window and no box.
            QCOMPARE(answerer.seen().size(), 1);
        }
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // The program never writes, or creates, where a link named "user.txt" points.
    void userFileAsSymbolicLink_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("dangling link") << false;
    }

    void userFileAsSymbolicLink()
    {
        QFETCH(bool, targetExists);
        if (targetExists) {
            QFile target(QStringLiteral("precious.txt"));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write("keep me");
        }
        // QFile::link takes the target first and the link name second; with no target the link
        // dangles.
        QVERIFY(QFile::link(QStringLiteral("precious.txt"), QStringLiteral("user.txt")));
        server.setResponse(kAuthenticate, LoginReply(QStringLiteral("Ann"), QStringLiteral("token-1"), true));

        auto login = ShownLogin();
        // Reading follows the link, so the target's text appears in the field; a dangling link
        // gives an empty field and creates no target.
        QCOMPARE(Child<QLineEdit>(login.get(), "edtLoginUserEmail")->text(),
                 targetExists ? QStringLiteral("keep me") : QString());
        QCOMPARE(QFile::exists(QStringLiteral("precious.txt")), targetExists);

        TypeAndLogin(*login, QStringLiteral("ann@kelvra.test"), QStringLiteral("secret"));
        QTRY_COMPARE(MainWindows().size(), 1);
        // After a successful login "user.txt" is still the link and the target keeps its bytes, or
        // still does not exist.
        QVERIFY(QFileInfo(QStringLiteral("user.txt")).isSymLink());
        QCOMPARE(QFile::exists(QStringLiteral("precious.txt")), targetExists);
        if (targetExists)
            QCOMPARE(ReadFile(QStringLiteral("precious.txt")), QByteArray("keep me"));
        Child<QPushButton>(MainWindows().first(), "btnMainLogout")->click();
    }

    // A write that fails keeps the e-mail remembered before.
    void failedWriteKeepsTheStoredEmail()
    {
#ifdef Q_OS_UNIX
        // The superuser ignores folder permissions, so the write could not be made to fail.
        if (geteuid() == 0)
            QSKIP("A read-only folder does not stop the superuser");
#endif
        QFile file(QStringLiteral("user.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old@kelvra.test");
        file.close();
        const QString folder = QDir::currentPath();
        const QFile::Permissions before = QFile::permissions(folder);
        // Only owner read and execute remain on the folder: entries in it cannot be created,
        // renamed or removed, while the file itself stays writable.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        server.setResponse(kAuthenticate, LoginReply(QStringLiteral("Ann"), QStringLiteral("token-1"), true));

        auto login = ShownLogin();
        TypeAndLogin(*login, QStringLiteral("new@kelvra.test"), QStringLiteral("secret"));
        QTRY_COMPARE(MainWindows().size(), 1);
        // The old address survives the failed write and the login still succeeds.
        QCOMPARE(ReadFile(QStringLiteral("user.txt")), QByteArray("old@kelvra.test"));
        // Permissions come back before the window is closed, so later steps work in a writable
        // folder again.
        QVERIFY(QFile::setPermissions(folder, before));
        Child<QPushButton>(MainWindows().first(), "btnMainLogout")->click();
    }

    void logoutAndNewLoginCarryTheNewToken()
    {
        // Two logins, two queued replies: Ann as administrator with "token-1", then Bob without,
        // with "token-2".
        server.enqueueResponse(kAuthenticate,
                               LoginReply(QStringLiteral("Ann Example"), QStringLiteral("token-1"), true));
        server.enqueueResponse(kAuthenticate,
                               LoginReply(QStringLiteral("Bob Example"), QStringLiteral("token-2"), false));
        auto login = ShownLogin();
        DialogAnswerer answerer;

        TypeAndLogin(*login, QStringLiteral("ann@kelvra.test"), QStringLiteral("secret"));
        QTRY_COMPARE(MainWindows().size(), 1);
        QPointer<MainWindow> first = MainWindows().first();
        Child<QPushButton>(first, "btnMainOrganisations")->click();
        QVERIFY(server.waitForCount(kOrganisations, 1));
        QCOMPARE(server.requests(kOrganisations).last().header("JWT"), QByteArray("token-1"));
        // Every request of the first session has been answered before it ends.
        QTRY_VERIFY(!QApplication::overrideCursor());

        Child<QPushButton>(first, "btnMainLogout")->click();
        QVERIFY(login->isVisible());
        // Logging out clears the password but keeps the e-mail of the ended session.
        QCOMPARE(Child<QLineEdit>(login.get(), "edtLoginUserPass")->text(), QString());
        QCOMPARE(Child<QLineEdit>(login.get(), "edtLoginUserEmail")->text(),
                 QStringLiteral("ann@kelvra.test"));
        // Disposed of once the logout signal has returned, never inside it.
        QTRY_VERIFY(first.isNull());

        // Requests before this index belong to Ann's session; mid(before) keeps only those sent
        // from Bob's login on.
        const int before = server.total();
        TypeAndLogin(*login, QStringLiteral("bob@kelvra.test"), QStringLiteral("other"));
        QTRY_COMPARE(MainWindows().size(), 1);
        MainWindow* second = MainWindows().first();
        QVERIFY(second->isVisible());
        QVERIFY(!login->isVisible());
        QCOMPARE(ReadFile(QStringLiteral("user.txt")), QByteArray("bob@kelvra.test"));
        // The new user is no administrator.
        QVERIFY(Child<QPushButton>(second, "btnMainControl")->isHidden());

        Child<QPushButton>(second, "btnMainOrganisations")->click();
        QVERIFY(server.waitForCount(kOrganisations, 2));
        const QList<RecordedRequest> requests = server.requests().mid(before);
        QVERIFY(!requests.isEmpty());
        // Bob's authenticate request carries no JWT; every later one must carry "token-2", never
        // Ann's token.
        for (const RecordedRequest& request : requests) {
            if (request.apiPath() == kAuthenticate)
                QVERIFY(!request.hasHeader("JWT"));
            else
                QCOMPARE(request.header("JWT"), QByteArray("token-2"));
        }
        // No box was expected anywhere in the two sessions.
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot above in
// order.
QTEST_MAIN(TestUserLogin)
#include "tst_userlogin.moc"
