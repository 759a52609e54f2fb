#include "DialogAnswerer.h"
#include "FakeApiServer.h"
#include "TestSupport.h"
#include "app/AutoUpdater.h"
#include "app/MainWindow.h"
#include "app/UserLogin.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/types.h>

namespace {

const QString kUpdateOutput =
    QStringLiteral("<updates><update name=\"Kelvra Qarn\" version=\"4.01\"/></updates>");

QStringList LogLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A tool of this test's own, in a folder put first on PATH.
QString WriteTool(const QString& folder, const QByteArray& script)
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/maintenancetool.exe");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write("#!/bin/sh\n" + script);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                        QFileDevice::ExeOther);
    return path;
}

// Sets PATH for one test case and puts the old one back.
class PathGuard
{
public:
    explicit PathGuard(const QString& path) : saved(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(path));
    }
    ~PathGuard() { qputenv("PATH", saved); }

private:
    QByteArray saved;
};

// The folder alone holds a maintenance tool; the shell's own commands are still found.
QString OnlyToolIn(const QString& folder)
{
    return folder + QStringLiteral(":/usr/bin:/bin");
}

} // namespace

class TestAutoUpdater : public QObject
{
    Q_OBJECT

    FakeApiServer server;
    QString log;

    // Logs in through the fake server and returns the main window that opened.
    MainWindow* LogIn(UserLogin& login)
    {
        server.setResponse(QStringLiteral("/UserAuthenticate"),
                           FakeResponse::json(QJsonObject{
                               {"FullName", "Ann Example"}, {"JWT", "token-1"}, {"IsKelvraAdmin", true}}));
        login.findChild<QLineEdit*>(QStringLiteral("edtLoginUserEmail"))
            ->setText(QStringLiteral("ann@kelvra.test"));
        login.findChild<QLineEdit*>(QStringLiteral("edtLoginUserPass"))->setText(QStringLiteral("secret"));
        login.findChild<QPushButton*>(QStringLiteral("btnLoginUserLogin"))->click();
        MainWindow* window = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if ((window = qobject_cast<MainWindow*>(widget)))
                        return true;
                }
                return false;
            },
            5000);
        return opened ? window : nullptr;
    }

private slots:
    void initTestCase()
    {
        PutFakeToolOnPath();
        QVERIFY(server.start());
    }

    void init()
    {
        EnterTemporaryWorkDir();
        log = TemporaryWorkDir() + QStringLiteral("/tool.log");
        qputenv("FAKE_TOOL_LOG", QFile::encodeName(log));
        for (const char* name :
             {"FAKE_TOOL_OUTPUT", "FAKE_TOOL_EXIT", "FAKE_TOOL_SLEEP", "FAKE_TOOL_FAIL_UPDATER"})
            qunsetenv(name);
        server.clear();
        server.useForEndpoints();
    }

    void toolOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("update");

        QTest::newRow("both markers") << kUpdateOutput << 0 << true;
        QTest::newRow("markers in capitals") << "<UPDATES><UPDATE VERSION=\"4.01\"/></UPDATES>" << 0 << true;
        QTest::newRow("markers in mixed case") << "<Updates>\n</uPdAtEs>" << 0 << true;
        QTest::newRow("order does not matter") << "</updates> then <updates>" << 0 << true;
        QTest::newRow("opening marker alone") << "<updates>" << 0 << false;
        QTest::newRow("closing marker alone") << "</updates>" << 0 << false;
        QTest::newRow("no markers") << "There are currently no updates available." << 0 << false;
        QTest::newRow("no output") << "" << 0 << false;
        QTest::newRow("markers and a non-zero exit") << kUpdateOutput << 1 << true;
        QTest::newRow("no markers and a non-zero exit") << "Error: no network" << 2 << false;
    }

    void toolOutput()
    {
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(bool, update);
        if (!output.isEmpty())
            qputenv("FAKE_TOOL_OUTPUT", output.toUtf8());
        qputenv("FAKE_TOOL_EXIT", QByteArray::number(exitCode));

        QCOMPARE(AutoUpdater(nullptr).CheckForUpdates(), update);
        QCOMPARE(LogLines(log), QStringList{"check-updates"});
    }

    void toolOutlastingTheLimitIsKilled()
    {
        const QString folder = TemporaryWorkDir() + QStringLiteral("/slow");
        const QString pidFile = TemporaryWorkDir() + QStringLiteral("/tool.pid");
        QVERIFY(!WriteTool(folder, "echo $$ > '" + QFile::encodeName(pidFile) +
                                       "'\nsleep 3\necho '<updates></updates>'\n")
                     .isEmpty());
        PathGuard path(OnlyToolIn(folder));

        AutoUpdater updater(nullptr);
        updater.SetCheckTimeout(1000);
        QVERIFY(!updater.CheckForUpdates());

        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        const pid_t tool = pid_t(pid.readAll().trimmed().toLongLong());
        QVERIFY(tool > 0);
        // Gone, not left running behind the program.
        QCOMPARE(::kill(tool, 0), -1);
        QCOMPARE(errno, ESRCH);
    }

    void noTool()
    {
        const QString empty = TemporaryWorkDir() + QStringLiteral("/empty");
        QVERIFY(QDir().mkpath(empty));
        PathGuard path(empty);
        AutoUpdater updater(nullptr);
        QVERIFY(!updater.CheckForUpdates());
        QVERIFY(!updater.StartUpdater());
    }

    void startUpdater()
    {
        QVERIFY(AutoUpdater(nullptr).StartUpdater());
        QTRY_COMPARE(LogLines(log), QStringList{"--start-updater"});
    }

    // The timer's own checks: the first after a second, then hourly, and silent without an update.
    void timedCheckWithoutUpdateIsSilent_data()
    {
        QTest::addColumn<bool>("toolPresent");
        QTest::addColumn<QString>("output");
        QTest::newRow("no tool") << false << QString();
        QTest::newRow("no markers") << true << QStringLiteral("no updates");
        QTest::newRow("one marker") << true << QStringLiteral("<updates>");
    }

    void timedCheckWithoutUpdateIsSilent()
    {
        QFETCH(bool, toolPresent);
        QFETCH(QString, output);
        const QString empty = TemporaryWorkDir() + QStringLiteral("/empty");
        QVERIFY(QDir().mkpath(empty));
        PathGuard path(toolPresent ? QString::fromLocal8Bit(qgetenv("PATH")) : empty);
        if (!output.isEmpty())
            qputenv("FAKE_TOOL_OUTPUT", output.toUtf8());

        DialogAnswerer answerer;
        UserLogin login(nullptr);
        login.show();
        QCOMPARE(login.UpdateTimer()->interval(), 1000);
        QTRY_COMPARE(login.UpdateTimer()->interval(), 3600000);
        QVERIFY(login.UpdateTimer()->isActive());
        QCOMPARE(LogLines(log), toolPresent ? QStringList{"check-updates"} : QStringList());
        QTest::qWait(100);
        QCOMPARE(answerer.seen().size(), 0);
    }

    void menuCheckReportsTheLatestVersion_data() { timedCheckWithoutUpdateIsSilent_data(); }

    void menuCheckReportsTheLatestVersion()
    {
        QFETCH(bool, toolPresent);
        QFETCH(QString, output);
        const QString empty = TemporaryWorkDir() + QStringLiteral("/empty");
        QVERIFY(QDir().mkpath(empty));
        PathGuard path(toolPresent ? QString::fromLocal8Bit(qgetenv("PATH")) : empty);
        if (!output.isEmpty())
            qputenv("FAKE_TOOL_OUTPUT", output.toUtf8());

        UserLogin login(nullptr);
        login.UpdateTimer()->stop();
        login.show();
        MainWindow* window = LogIn(login);
        QVERIFY(window);

        QAction* check = nullptr;
        for (QAction* menu : window->menuBar()->actions()) {
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == QStringLiteral("Check For &Updates"))
                    check = action;
            }
        }
        QVERIFY(check);
        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        check->trigger();
        QVERIFY(answerer.waitForDialogs(1));
        const SeenDialog box = answerer.seen().first();
        QCOMPARE(box.title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(box.text, QStringLiteral("The latest version of the application is installed: V4.00"));
        QCOMPARE(box.icon, int(QMessageBox::Information));
        QCOMPARE(answerer.unexpectedCount(), 0);
        // The menu's check restarts the hourly interval too.
        QVERIFY(login.UpdateTimer()->isActive());
        QCOMPARE(login.UpdateTimer()->interval(), 3600000);
    }

    // The tool reports an update and is gone when the updater should start. A timer tick while the
    // question is open, with the tool back in place, starts no further check.
    void failedUpdaterStartIsReported()
    {
        const QString folder = TemporaryWorkDir() + QStringLiteral("/vanishing");
        const QByteArray script = "echo \"$*\" >> '" + QFile::encodeName(log) + "'\nrm -f -- \"$0\"\necho '" +
                                  kUpdateOutput.toUtf8() + "'\n";
        const QString tool = WriteTool(folder, script);
        QVERIFY(!tool.isEmpty());
        PathGuard path(OnlyToolIn(folder));

        UserLogin login(nullptr);
        login.UpdateTimer()->stop();
        login.show();

        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Yes));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        bool tickDuringCheck = false;
        QTimer::singleShot(0, &login, [&] {
            tickDuringCheck = QApplication::activeModalWidget() != nullptr;
            WriteTool(folder, script);
            login.CheckForUpdates();
            QFile::remove(tool);
        });
        login.CheckForUpdates(false);

        QVERIFY(tickDuringCheck);
        QCOMPARE(answerer.seen().size(), 3);
        QCOMPARE(answerer.unexpectedCount(), 0);
        const QList<SeenDialog> seen = answerer.seen();
        QCOMPARE(seen.at(0).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(seen.at(0).text,
                 QStringLiteral("A new version is available.\n\nWould you like to install the new version?"));
        QCOMPARE(seen.at(0).icon, int(QMessageBox::Question));
        QCOMPARE(seen.at(0).buttons.size(), 2);
        QCOMPARE(seen.at(1).text,
                 QStringLiteral("The update will start soon.\n\nPlease follow the steps displayed "
                                "on screen and re-launch the application once all the updates are "
                                "complete."));
        QCOMPARE(seen.at(1).icon, int(QMessageBox::Information));
        QCOMPARE(seen.at(2).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(seen.at(2).text, QStringLiteral("The updater could not be started."));
        QCOMPARE(seen.at(2).icon, int(QMessageBox::Critical));
        QCOMPARE(LogLines(log), QStringList{"check-updates"});

        // Asked again in an hour, not at the next second.
        QVERIFY(login.UpdateTimer()->isActive());
        QCOMPARE(login.UpdateTimer()->interval(), 3600000);
    }
};

QTEST_MAIN(TestAutoUpdater)
#include "tst_autoupdater.moc"
