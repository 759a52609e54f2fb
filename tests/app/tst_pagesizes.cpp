// Every page of the main window, filled from the stand-in's sample data, fits a 1366 x 768 screen less
// the title bar and a task bar: a taller form scrolls inside its page instead of growing the window, and
// the window's minimum size comes back down when a page closes.
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "kit/DisplayForm.h"
#include "kit/EditorPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QSize kScreen(1366, 700);

// The least the window can be made, with every pending layout applied.
QSize Minimum(QMainWindow& window)
{
    window.layout()->activate();
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

// Empty when the window's minimum and its size fit the screen; else what does not.
QString Misfit(QMainWindow& window)
{
    const QSize minimum = Minimum(window);
    QStringList problems;
    if (minimum.width() > kScreen.width() || minimum.height() > kScreen.height())
        problems << QStringLiteral("minimum size %1 x %2").arg(minimum.width()).arg(minimum.height());
    if (window.width() > kScreen.width() || window.height() > kScreen.height())
        problems << QStringLiteral("window grew to %1 x %2").arg(window.width()).arg(window.height());
    return problems.join(QStringLiteral(", "));
}

// The buttons of the form that can be neither seen in the window nor scrolled to. Unnamed buttons belong
// to other widgets (a table's corner button).
QStringList OutOfReach(QMainWindow& window, QWidget* page)
{
    QStringList names;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->objectName().isEmpty() || !button->isVisibleTo(page))
            continue;
        bool scrolled = false;
        for (QWidget* up = button->parentWidget(); up && up != page; up = up->parentWidget())
            scrolled = scrolled || qobject_cast<QScrollArea*>(up);
        const QRect shown(button->mapTo(&window, QPoint(0, 0)), button->size());
        if (!scrolled && !window.rect().contains(shown))
            names << button->objectName();
    }
    return names;
}

} // namespace

class TestPageSizes : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    QJsonObject data;

private slots:
    void initTestCase()
    {
        QVERIFY(gui.Start());
        QString error;
        data = StandinResponder::LoadData(QStringLiteral(KELVRA_STANDIN_SOURCE_DATA), &error);
        QVERIFY2(!data.isEmpty(), qPrintable(error));
    }

    void init()
    {
        EnterTemporaryWorkDir();
        gui.Reset();
        StandinResponder(QStringLiteral("test-api-key"), data).InstallOn(gui.server);
    }

    void cleanup()
    {
        QTRY_VERIFY(!QApplication::overrideCursor());
        GUI_CHECK_DIALOGS(gui);
        gui.Finish();
    }

    void everyPageFitsTheScreen_data()
    {
        QTest::addColumn<QString>("pageButton"); // of the home page; empty: the home page itself
        QTest::addColumn<QString>("action");     // of the list screen; empty: the list itself
        QTest::addColumn<bool>("onFirstRow");    // the action needs a selected row

        QTest::newRow("home") << QString() << QString() << false;
        const QList<QPair<QString, QString>> screens{{"notifications", "btnMainNotifications"},
                                                     {"control", "btnMainControl"},
                                                     {"users", "btnMainUsers"},
                                                     {"sites", "btnMainOrganisations"},
                                                     {"devices", "btnMainDevices"},
                                                     {"reports", "btnMainServices"},
                                                     {"dashboards", "btnMainDashboard"},
                                                     {"solar", "btnMainOstrane"}};
        for (const auto& screen : screens) {
            const QByteArray name = screen.first.toLatin1();
            QTest::addRow("%s list", name.constData()) << screen.second << QString() << false;
            QTest::addRow("%s create", name.constData()) << screen.second << "btnDisplayFormAdd" << false;
            QTest::addRow("%s edit", name.constData()) << screen.second << "btnDisplayFormEdit" << true;
            if (name == "devices" || name == "solar")
                QTest::addRow("%s details", name.constData())
                    << screen.second << "btnDisplayFormViewDetails" << true;
        }
    }

    void everyPageFitsTheScreen()
    {
        QFETCH(QString, pageButton);
        QFETCH(QString, action);
        QFETCH(bool, onFirstRow);

        auto window = std::make_unique<MainWindow>(nullptr, GuiFixture::Admin(), QStringLiteral("Ann"), true,
                                                   GuiFixture::Token());
        window->resize(kScreen);
        window->show();
        QVERIFY2(Misfit(*window).isEmpty(), qPrintable(Misfit(*window)));
        QVERIFY2(OutOfReach(*window, window.get()).isEmpty(),
                 qPrintable(OutOfReach(*window, window.get()).join(' ')));
        if (pageButton.isEmpty())
            return;

        Child<QAbstractButton>(window.get(), pageButton)->click();
        auto* screen =
            qobject_cast<DisplayForm*>(Child<QStackedWidget>(window.get(), "swMain")->currentWidget());
        QVERIFY(screen);
        QTRY_VERIFY(screen->ListModel()->rowCount() > 0);
        QTRY_VERIFY(!QApplication::overrideCursor());
        QVERIFY2(Misfit(*window).isEmpty(), qPrintable(Misfit(*window)));
        if (action.isEmpty())
            return;

        const QSize listMinimum = Minimum(*window);
        if (onFirstRow)
            GuiFixture::ListView(screen)->selectRow(0);
        GuiFixture::Press(screen, action);
        auto* page = screen->findChild<EditorPage*>();
        QVERIFY(page);
        QVERIFY(page->isVisible());
        // Filled as far as the sample data goes.
        QTRY_VERIFY(!QApplication::overrideCursor());
        QVERIFY2(Misfit(*window).isEmpty(), qPrintable(Misfit(*window)));
        QVERIFY2(OutOfReach(*window, page).isEmpty(), qPrintable(OutOfReach(*window, page).join(' ')));

        emit page->GoToMainScreen();
        QTRY_VERIFY(!screen->findChild<EditorPage*>());
        QTRY_VERIFY(!QApplication::overrideCursor());
        QCOMPARE(Minimum(*window), listMinimum);
    }
};

QTEST_MAIN(TestPageSizes)
#include "tst_pagesizes.moc"
