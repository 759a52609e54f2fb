// The update check's ways out of the program, tested on a program of their own: quitting ends only the
// event loop that runs, so they are watched from outside. This test runs its own executable a second
// time as that program: with KELVRA_EXIT_CHILD_ANSWER set it starts as the client does (theme, login
// window, event loop) and answers the update question with the given answer.
#include "DialogAnswerer.h"
#include "TestSupport.h"
#include "app/Resources.h"
#include "app/ThemeManager.h"
#include "app/UserLogin.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

namespace {

const char* const kAnswerVariable = "KELVRA_EXIT_CHILD_ANSWER";
const QString kUpdateOutput =
    QStringLiteral("<updates><update name=\"Kelvra Qarn\" version=\"4.01\"/></updates>");

QString Escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// The program under test. It prints each dialog it saw as "title<TAB>text<TAB>icon", texts escaped.
int RunChild(int argc, char* argv[])
{
    QApplication application(argc, argv);
    InitKelvraResources();
    {
        ThemeManager themeManager(nullptr);
        themeManager.ApplyTheme();
    }
    UserLogin login(nullptr);
    login.show();

    const bool install = qgetenv(kAnswerVariable) == "yes";
    DialogAnswerer answerer;
    answerer.enqueue(DialogAnswer::press(install ? QMessageBox::Yes : QMessageBox::No));
    answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
    // A program that does not end by itself fails the test quickly.
    QTimer::singleShot(20000, &application, [] { QCoreApplication::exit(3); });

    const int code = application.exec();
    QTextStream out(stdout);
    for (const SeenDialog& dialog : answerer.seen())
        out << Escaped(dialog.title) << '\t' << Escaped(dialog.text) << '\t' << dialog.icon << '\n';
    return code;
}

QStringList LogLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestUpdateExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PutFakeToolOnPath(); }

    void init() { EnterTemporaryWorkDir(); }

    void exitPath_data()
    {
        QTest::addColumn<int>("toolExit");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("toolRuns");

        const QStringList refused{
            QStringLiteral("Kelvra Qarn\tA new version is available.\\n\\nWould you like to install "
                           "the new version?\t%1")
                .arg(int(QMessageBox::Question)),
            QStringLiteral("Kelvra Qarn\tPlease install the latest update.\\n\\nThe program will now be "
                           "stopped.\t%1")
                .arg(int(QMessageBox::Critical))};
        QTest::newRow("No: told to update, then the program stops")
            << 0 << "no" << refused << QStringList{"check-updates"};
        // The markers count whatever the exit code.
        QTest::newRow("markers and a non-zero exit: asked all the same")
            << 1 << "no" << refused << QStringList{"check-updates"};
        QTest::newRow("Yes: the updater starts, then the program stops")
            << 0 << "yes"
            << QStringList{QStringLiteral(
                               "Kelvra Qarn\tA new version is available.\\n\\nWould you like to install "
                               "the new version?\t%1")
                               .arg(int(QMessageBox::Question)),
                           QStringLiteral(
                               "Kelvra Qarn\tThe update will start soon.\\n\\nPlease follow the steps "
                               "displayed on screen and re-launch the application once all the updates "
                               "are complete.\t%1")
                               .arg(int(QMessageBox::Information))}
            << QStringList{"check-updates", "--start-updater"};
    }

    void exitPath()
    {
        QFETCH(int, toolExit);
        QFETCH(QString, answer);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, toolRuns);

        const QString log = TemporaryWorkDir() + QStringLiteral("/tool.log");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kAnswerVariable), answer);
        environment.insert(QStringLiteral("FAKE_TOOL_OUTPUT"), kUpdateOutput);
        environment.insert(QStringLiteral("FAKE_TOOL_LOG"), log);
        environment.insert(QStringLiteral("FAKE_TOOL_EXIT"), QString::number(toolExit));
        environment.remove(QStringLiteral("FAKE_TOOL_SLEEP"));
        environment.remove(QStringLiteral("FAKE_TOOL_FAIL_UPDATER"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(TemporaryWorkDir());
        program.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(program.waitForStarted());
        QVERIFY(program.waitForFinished(60000));
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, errors.constData());
        // 0: the event loop was ended by the update check (3 would be the test's own deadline).
        QVERIFY2(program.exitCode() == 0, errors.constData());

        const QStringList seen =
            QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(seen, dialogs);
        // The updater is detached, so its start may be logged a moment after the program ended.
        QTRY_COMPARE(LogLines(log), toolRuns);
        QTest::qWait(200);
        QCOMPARE(LogLines(log), toolRuns);
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(kAnswerVariable))
        return RunChild(argc, argv);
    QApplication application(argc, argv);
    TestUpdateExit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updateexit.moc"
