#include "DialogAnswerer.h"
#include "TestSupport.h"
#include "app/OptionsWindow.h"
#include "app/ThemeManager.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A literal with its zero bytes.
template <size_t N> QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, int(N - 1));
}

void WriteFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kDarkSheet = "QWidget { background-color: #1e2126; }\n";
const QByteArray kLightSheet = "QWidget { background-color: #f5f6f8; }\n";

// Two themes on the list, the first one chosen.
void WriteTwoThemes()
{
    WriteFile(QStringLiteral("Themes.txt"), "DefaultTheme.qss\nDarkTheme.qss\n");
    WriteFile(QStringLiteral("DefaultTheme.qss"), kLightSheet);
    WriteFile(QStringLiteral("DarkTheme.qss"), kDarkSheet);
    WriteFile(QStringLiteral("CurrentTheme.txt"), "DefaultTheme.qss");
}

// Messages of Qt while a style sheet is parsed.
QStringList gMessages;
void Collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    gMessages << message;
}

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EnterTemporaryWorkDir();
        qApp->setStyleSheet(QString());
    }

    void cleanup() { qApp->setStyleSheet(QString()); }

    void firstStartCreatesEmptyChoice()
    {
        WriteFile(QStringLiteral("Themes.txt"), "DefaultTheme.qss\nDarkTheme.qss\n");
        WriteFile(QStringLiteral("DefaultTheme.qss"), kLightSheet);

        ThemeManager(nullptr).ApplyTheme();
        QVERIFY(QFile::exists(QStringLiteral("CurrentTheme.txt")));
        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), QByteArray());
        // The default theme stands in only where no choice can be stored.
        QCOMPARE(qApp->styleSheet(), QString());

        OptionsWindow options(nullptr);
        auto* combo = options.findChild<QComboBox*>(QStringLiteral("cbOptionsThemes"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->currentText(), QStringLiteral("DefaultTheme.qss"));
    }

    void themeList_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("themes");

        QTest::newRow("final line break adds nothing")
            << QByteArray("A.qss\nB.qss\n") << QStringList{"A.qss", "B.qss"};
        QTest::newRow("no final line break") << QByteArray("A.qss\nB.qss") << QStringList{"A.qss", "B.qss"};
        QTest::newRow("empty line is an entry")
            << QByteArray("A.qss\n\nB.qss\n") << QStringList{"A.qss", "", "B.qss"};
        QTest::newRow("CR LF line ends") << QByteArray("A.qss\r\nB.qss\r\n") << QStringList{"A.qss", "B.qss"};
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xef\xbb\xbfT\xc3\xa9ma.qss\n")
                                               << QStringList{QString::fromUtf8("T\xc3\xa9ma.qss")};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }

    void themeList()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, themes);
        WriteFile(QStringLiteral("Themes.txt"), content);
        QCOMPARE(ThemeManager(nullptr).GetThemes(), themes);
    }

    void currentThemeIndex_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<int>("index");

        QTest::newRow("second entry") << QByteArray("DarkTheme.qss") << 1;
        QTest::newRow("first entry") << QByteArray("DefaultTheme.qss") << 0;
        QTest::newRow("trailing line break matches nothing") << QByteArray("DarkTheme.qss\n") << 0;
        QTest::newRow("comparison is case-sensitive") << QByteArray("darktheme.qss") << 0;
        QTest::newRow("read up to a zero byte") << Bytes("DarkTheme.qss\0junk") << 1;
        QTest::newRow("empty choice") << QByteArray() << 0;
    }

    void currentThemeIndex()
    {
        QFETCH(QByteArray, current);
        QFETCH(int, index);
        WriteTwoThemes();
        WriteFile(QStringLiteral("CurrentTheme.txt"), current);
        QCOMPARE(ThemeManager(nullptr).GetCurrentThemeIndex(), index);
    }

    void noThemeListGivesIndexZero()
    {
        ThemeManager manager(nullptr);
        QVERIFY(manager.GetThemes().isEmpty());
        QCOMPARE(manager.GetCurrentThemeIndex(), 0);
    }

    void applyTheme_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<QString>("styleSheet");

        QTest::newRow("chosen sheet") << QByteArray("DarkTheme.qss") << QString::fromLatin1(kDarkSheet);
        // Names no readable file: the empty sheet returns every window to the default look.
        QTest::newRow("name with line break") << QByteArray("DarkTheme.qss\n") << QString();
        QTest::newRow("missing sheet") << QByteArray("Missing.qss") << QString();
    }

    void applyTheme()
    {
        QFETCH(QByteArray, current);
        QFETCH(QString, styleSheet);
        WriteTwoThemes();
        WriteFile(QStringLiteral("CurrentTheme.txt"), current);
        qApp->setStyleSheet(QStringLiteral("QWidget { color: red; }"));

        ThemeManager(nullptr).ApplyTheme();
        QCOMPARE(qApp->styleSheet(), styleSheet);
    }

    void emptyChoiceLeavesStyleSheet()
    {
        WriteTwoThemes();
        WriteFile(QStringLiteral("CurrentTheme.txt"), QByteArray());
        qApp->setStyleSheet(QStringLiteral("QWidget { color: red; }"));
        ThemeManager(nullptr).ApplyTheme();
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget { color: red; }"));
    }

    void styleSheetIsLatin1UpToZero()
    {
        WriteFile(QStringLiteral("Latin.qss"), Bytes("/* caf\xe9 */ QLabel { color: #123456; }\0junk"));
        WriteFile(QStringLiteral("CurrentTheme.txt"), "Latin.qss");
        ThemeManager(nullptr).ApplyTheme();
        QCOMPARE(qApp->styleSheet(), QString::fromUtf8("/* caf\xc3\xa9 */ QLabel { color: #123456; }"));
    }

    void defaultThemeWhenChoiceCannotBeOpened()
    {
        // A folder of that name cannot be opened as a file, whoever runs the test.
        QVERIFY(QDir().mkdir(QStringLiteral("CurrentTheme.txt")));
        WriteFile(QStringLiteral("DefaultTheme.qss"), kLightSheet);
        ThemeManager(nullptr).ApplyTheme();
        QCOMPARE(qApp->styleSheet(), QString::fromLatin1(kLightSheet));
    }

    void setThemeStoresName()
    {
        WriteTwoThemes();
        ThemeManager manager(nullptr);
        manager.SetTheme(1);
        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), QByteArray("DarkTheme.qss"));
        QCOMPARE(manager.GetCurrentThemeIndex(), 1);

        // Outside the list: nothing is stored.
        manager.SetTheme(-1);
        manager.SetTheme(2);
        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), QByteArray("DarkTheme.qss"));
        QCOMPARE(manager.GetCurrentThemeIndex(), 1);
    }

    // The program never writes, or creates, where a link named "CurrentTheme.txt" points; a choice that
    // cannot be stored leaves the one before in place, on disk and in memory.
    void currentThemeAsSymbolicLink_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("dangling link") << false;
    }

    void currentThemeAsSymbolicLink()
    {
        QFETCH(bool, targetExists);
        WriteTwoThemes();
        QVERIFY(QFile::remove(QStringLiteral("CurrentTheme.txt")));
        if (targetExists)
            WriteFile(QStringLiteral("precious.txt"), "DefaultTheme.qss");
        QVERIFY(QFile::link(QStringLiteral("precious.txt"), QStringLiteral("CurrentTheme.txt")));

        ThemeManager manager(nullptr);
        manager.ApplyTheme();
        QCOMPARE(QFile::exists(QStringLiteral("precious.txt")), targetExists);
        // Read through the link, or, where the link leads nowhere, the default theme stands in.
        QCOMPARE(qApp->styleSheet(), QString::fromLatin1(kLightSheet));

        manager.SetTheme(1);
        QVERIFY(QFileInfo(QStringLiteral("CurrentTheme.txt")).isSymLink());
        QCOMPARE(QFile::exists(QStringLiteral("precious.txt")), targetExists);
        if (targetExists)
            QCOMPARE(ReadFile(QStringLiteral("precious.txt")), QByteArray("DefaultTheme.qss"));
        QCOMPARE(manager.GetCurrentThemeIndex(), 0);
    }

    void optionsSave_data()
    {
        QTest::addColumn<QByteArray>("themeList");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("applyNow");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("styleSheet");

        const QString before = QStringLiteral("QWidget { color: red; }");
        QTest::newRow("No stores for the next start") << QByteArray("DefaultTheme.qss\nDarkTheme.qss\n") << 1
                                                      << false << QByteArray("DarkTheme.qss") << before;
        QTest::newRow("Yes applies at once")
            << QByteArray("DefaultTheme.qss\nDarkTheme.qss\n") << 1 << true << QByteArray("DarkTheme.qss")
            << QString::fromLatin1(kDarkSheet);
        QTest::newRow("Yes with a missing sheet clears the look")
            << QByteArray("DefaultTheme.qss\nMissing.qss\n") << 1 << true << QByteArray("Missing.qss")
            << QString();
    }

    void optionsSave()
    {
        QFETCH(QByteArray, themeList);
        QFETCH(int, choice);
        QFETCH(bool, applyNow);
        QFETCH(QByteArray, stored);
        QFETCH(QString, styleSheet);

        WriteTwoThemes();
        WriteFile(QStringLiteral("Themes.txt"), themeList);
        qApp->setStyleSheet(QStringLiteral("QWidget { color: red; }"));

        OptionsWindow options(nullptr);
        auto* combo = options.findChild<QComboBox*>(QStringLiteral("cbOptionsThemes"));
        auto* save = options.findChild<QPushButton*>(QStringLiteral("btnOptionsSave"));
        QVERIFY(combo && save);
        combo->setCurrentIndex(choice);

        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(applyNow ? QMessageBox::Yes : QMessageBox::No));
        save->click();
        QVERIFY(answerer.waitForDialogs(1));
        const SeenDialog question = answerer.seen().first();
        QCOMPARE(question.title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(question.text, QStringLiteral("Do you want to apply the changes now?"));
        QCOMPARE(question.buttons.size(), 2);
        QVERIFY(question.buttons.contains(QStringLiteral("Yes")) &&
                question.buttons.contains(QStringLiteral("No")));
        QCOMPARE(answerer.unexpectedCount(), 0);

        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), stored);
        QCOMPARE(qApp->styleSheet(), styleSheet);
    }

    void optionsSaveWithoutThemesDoesNothing()
    {
        // No "Themes.txt": the combo box has no current item.
        WriteFile(QStringLiteral("CurrentTheme.txt"), "DarkTheme.qss");
        OptionsWindow options(nullptr);
        auto* combo = options.findChild<QComboBox*>(QStringLiteral("cbOptionsThemes"));
        auto* save = options.findChild<QPushButton*>(QStringLiteral("btnOptionsSave"));
        QVERIFY(combo && save);
        QCOMPARE(combo->count(), 0);
        QCOMPARE(combo->currentIndex(), -1);

        DialogAnswerer answerer;
        save->click();
        QTest::qWait(200);
        QCOMPARE(answerer.seen().size(), 0);
        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), QByteArray("DarkTheme.qss"));
    }

    void optionsForm()
    {
        WriteTwoThemes();
        OptionsWindow options(nullptr);
        QCOMPARE(options.objectName(), QStringLiteral("OptionsWindow"));
        QCOMPARE(options.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(options.findChild<QPushButton*>(QStringLiteral("btnOptionsSave"))->text(),
                 QStringLiteral("Save"));
        QVERIFY(options.findChild<QLabel*>(QStringLiteral("label")));
        QCOMPARE(options.findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("Choose Theme:"));
    }

    // The theme files that ship with the program: both listed sheets exist and parse.
    void shippedThemes()
    {
        const QString listPath = QFINDTESTDATA("../../resources/themes/Themes.txt");
        QVERIFY(!listPath.isEmpty());
        const QString folder = QFileInfo(listPath).absolutePath();
        for (const QString& name : QStringList{"Themes.txt", "DefaultTheme.qss", "DarkTheme.qss"})
            QVERIFY(QFile::copy(folder + QLatin1Char('/') + name, name));

        const QStringList themes = ThemeManager(nullptr).GetThemes();
        QCOMPARE(themes, (QStringList{"DefaultTheme.qss", "DarkTheme.qss"}));
        for (int index = 0; index < themes.size(); ++index) {
            ThemeManager manager(nullptr);
            manager.SetTheme(index);
            gMessages.clear();
            const QtMessageHandler previous = qInstallMessageHandler(Collect);
            manager.ApplyTheme();
            QWidget window;
            QComboBox combo(&window);
            QPushButton button(&window);
            window.ensurePolished();
            combo.ensurePolished();
            button.ensurePolished();
            qInstallMessageHandler(previous);
            QVERIFY(!qApp->styleSheet().isEmpty());
            QVERIFY2(gMessages.filter(QStringLiteral("parse")).isEmpty(), qPrintable(gMessages.join('\n')));
        }
    }
};

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
