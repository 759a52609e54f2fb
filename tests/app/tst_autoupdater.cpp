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

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>
#include <sys/types.h>
#include <thread>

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

using CheckResult = AutoUpdater::CheckResult;

// The tool a check finds on PATH.
enum class Tool
{
    Fake,     // tests/support/fake-tool, answering as FAKE_TOOL_* say
    Absent,   // none at all
    Crashing, // killed by a signal before it answers
    Hanging,  // never answers
};

// Scripts of the tools that are not the fake one; each logs its call as the fake tool does.
QByteArray ToolScript(Tool tool)
{
    const QByteArray logCall = "printf '%s\\n' \"$*\" >> \"$FAKE_TOOL_LOG\"\n";
    switch (tool) {
    case Tool::Crashing:
        return logCall + "kill -KILL $$\n";
    case Tool::Hanging:
        return logCall + "exec sleep 60\n";
    case Tool::Fake:
    case Tool::Absent:
        break;
    }
    return QByteArray();
}

// The PATH under which a check finds `tool`.
QString PathWith(Tool tool)
{
    const QString folder = TemporaryWorkDir() + QStringLiteral("/tool");
    QDir().mkpath(folder);
    switch (tool) {
    case Tool::Fake:
        return QString::fromLocal8Bit(qgetenv("PATH"));
    case Tool::Absent:
        return folder;
    case Tool::Crashing:
    case Tool::Hanging:
        break;
    }
    WriteTool(folder, ToolScript(tool));
    return OnlyToolIn(folder);
}

// The wait a check gives a tool that never answers, in place of the real one: still long enough for the
// tool to start and log its call on a busy machine.
const int kShortCheckTimeoutMs = 2000;

} // namespace

Q_DECLARE_METATYPE(Tool)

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

    // Every way a check ends without an update, and what the menu's check says of it.
    static void CheckWithoutUpdateRows()
    {
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");

        const QString latest = QStringLiteral("The latest version of the application is installed: V4.00");
        const int information = QMessageBox::Information;
        const int critical = QMessageBox::Critical;
        QTest::newRow("no tool") << Tool::Absent << QString() << 0
                                 << "Could not check for updates: the maintenance tool could not be started."
                                 << critical;
        QTest::newRow("no answer in time")
            << Tool::Hanging << QString() << 0
            << "Could not check for updates: the maintenance tool gave no answer in time." << critical;
        QTest::newRow("crash") << Tool::Crashing << QString() << 0
                               << "Could not check for updates: the maintenance tool failed." << critical;
        QTest::newRow("no markers and a non-zero exit")
            << Tool::Fake << QStringLiteral("Error: no network") << 2
            << "Could not check for updates: the maintenance tool failed." << critical;
        QTest::newRow("no markers") << Tool::Fake << QStringLiteral("no updates") << 0 << latest
                                    << information;
        QTest::newRow("one marker") << Tool::Fake << QStringLiteral("<updates>") << 0 << latest
                                    << information;
        QTest::newRow("no output") << Tool::Fake << QString() << 0 << latest << information;
    }

    // Sets the tool's answer for one row; a tool that never answers gets a short wait.
    static void UseToolOfRow(UserLogin& login, Tool tool, const QString& output, int exitCode)
    {
        if (!output.isEmpty())
            qputenv("FAKE_TOOL_OUTPUT", output.toUtf8());
        qputenv("FAKE_TOOL_EXIT", QByteArray::number(exitCode));
        if (tool == Tool::Hanging)
            login.SetUpdateCheckTimeout(kShortCheckTimeoutMs);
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
        QTest::addColumn<CheckResult>("result");

        QTest::newRow("both markers") << kUpdateOutput << 0 << CheckResult::UpdateAvailable;
        QTest::newRow("markers in capitals")
            << "<UPDATES><UPDATE VERSION=\"4.01\"/></UPDATES>" << 0 << CheckResult::UpdateAvailable;
        QTest::newRow("markers in mixed case")
            << "<Updates>\n</uPdAtEs>" << 0 << CheckResult::UpdateAvailable;
        QTest::newRow("order does not matter")
            << "</updates> then <updates>" << 0 << CheckResult::UpdateAvailable;
        QTest::newRow("opening marker alone") << "<updates>" << 0 << CheckResult::NoUpdate;
        QTest::newRow("closing marker alone") << "</updates>" << 0 << CheckResult::NoUpdate;
        QTest::newRow("no markers") << "There are currently no updates available." << 0
                                    << CheckResult::NoUpdate;
        QTest::newRow("no output") << "" << 0 << CheckResult::NoUpdate;
        QTest::newRow("markers and a non-zero exit") << kUpdateOutput << 1 << CheckResult::UpdateAvailable;
        QTest::newRow("no markers and a non-zero exit") << "Error: no network" << 2 << CheckResult::Failed;
        QTest::newRow("one marker and a non-zero exit") << "<updates>" << 1 << CheckResult::Failed;
        QTest::newRow("no output and a non-zero exit") << "" << 1 << CheckResult::Failed;
    }

    void toolOutput()
    {
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(CheckResult, result);
        if (!output.isEmpty())
            qputenv("FAKE_TOOL_OUTPUT", output.toUtf8());
        qputenv("FAKE_TOOL_EXIT", QByteArray::number(exitCode));

        AutoUpdater updater(nullptr);
        QCOMPARE(updater.Check(), result);
        QCOMPARE(updater.CheckForUpdates(), result == CheckResult::UpdateAvailable);
        QCOMPARE(LogLines(log), (QStringList{"check-updates", "check-updates"}));
    }

    // A crash counts as no answer, also after the tool named an update.
    void crashedTool_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("crash without output") << ToolScript(Tool::Crashing);
        QTest::newRow("crash after naming an update")
            << "echo '" + kUpdateOutput.toUtf8() + "'\n" + ToolScript(Tool::Crashing);
    }

    void crashedTool()
    {
        QFETCH(QByteArray, script);
        const QString folder = TemporaryWorkDir() + QStringLiteral("/crashing");
        QVERIFY(!WriteTool(folder, script).isEmpty());
        PathGuard path(OnlyToolIn(folder));

        AutoUpdater updater(nullptr);
        QCOMPARE(updater.Check(), CheckResult::Failed);
        QVERIFY(!updater.CheckForUpdates());
        QCOMPARE(LogLines(log), (QStringList{"check-updates", "check-updates"}));
    }

    // The tool would run for ten minutes: the check kills it at its limit instead of waiting for it.
    void toolOutlastingTheLimitIsKilled()
    {
        const QString folder = TemporaryWorkDir() + QStringLiteral("/slow");
        const QString pidFile = TemporaryWorkDir() + QStringLiteral("/tool.pid");
        QFile::remove(pidFile);
        QVERIFY(
            !WriteTool(folder, "echo $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 600\n").isEmpty());
        PathGuard path(OnlyToolIn(folder));
        const auto toolPid = [&pidFile] {
            QFile pid(pidFile);
            return pid.open(QIODevice::ReadOnly) ? pid_t(pid.readAll().trimmed().toLongLong()) : pid_t(0);
        };

        // A check that waited for the tool would block this test for the tool's whole life: far past
        // the check's limit the test ends the tool itself, and fails.
        std::atomic<bool> returned{false};
        std::atomic<bool> endedByTest{false};
        std::thread watchdog([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!returned && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (returned)
                return;
            endedByTest = true;
            if (const pid_t pid = toolPid(); pid > 0)
                ::kill(pid, SIGKILL);
        });
        AutoUpdater updater(nullptr);
        updater.SetCheckTimeout(kShortCheckTimeoutMs);
        const CheckResult result = updater.Check();
        returned = true;
        watchdog.join();
        QVERIFY2(!endedByTest, "the check waited for a tool that outlasted its limit");
        QCOMPARE(result, CheckResult::NoAnswerInTime);

        const pid_t tool = toolPid();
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
        QCOMPARE(updater.Check(), CheckResult::NotStarted);
        QVERIFY(!updater.CheckForUpdates());
        QVERIFY(!updater.StartUpdater());
    }

    void startUpdater()
    {
        QVERIFY(AutoUpdater(nullptr).StartUpdater());
        QTRY_COMPARE(LogLines(log), QStringList{"--start-updater"});
    }

    // The timer's own checks: the first after a second, then hourly, and silent without an update,
    // also when the check could not happen.
    void timedCheckWithoutUpdateIsSilent_data() { CheckWithoutUpdateRows(); }

    void timedCheckWithoutUpdateIsSilent()
    {
        QFETCH(Tool, tool);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        PathGuard path(PathWith(tool));

        DialogAnswerer answerer;
        UserLogin login(nullptr);
        UseToolOfRow(login, tool, output, exitCode);
        login.show();
        QCOMPARE(login.UpdateTimer()->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(login.UpdateTimer()->interval(), 3600000, 10000);
        QVERIFY(login.UpdateTimer()->isActive());
        QCOMPARE(LogLines(log), tool == Tool::Absent ? QStringList() : QStringList{"check-updates"});
        QTest::qWait(100);
        QCOMPARE(answerer.seen().size(), 0);
    }

    void menuCheckSaysWhatItLearnt_data() { CheckWithoutUpdateRows(); }

    void menuCheckSaysWhatItLearnt()
    {
        QFETCH(Tool, tool);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(QString, text);
        QFETCH(int, icon);
        PathGuard path(PathWith(tool));

        UserLogin login(nullptr);
        login.UpdateTimer()->stop();
        UseToolOfRow(login, tool, output, exitCode);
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
        QCOMPARE(answerer.seen().size(), 1);
        const SeenDialog box = answerer.seen().first();
        QCOMPARE(box.title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, icon);
        QCOMPARE(answerer.unexpectedCount(), 0);
        // The menu's check restarts the hourly interval too, whatever it learnt.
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
