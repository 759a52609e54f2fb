/*
 * Tests the main window against a fake API server that answers any path without a queued response
 * with an empty successful list. The cases cover the window's fixed widgets and menus, and the
 * home page buttons that switch a stacked widget to each of the eight list screens, with Back and
 * GoToHomeScreen returning to page 0. They also cover the administrator-only Control button, the
 * dialogs opened from the menus, the signals sent on for updates and logout, and the bundled
 * images. DialogAnswerer answers modal dialogs in the order they were queued and counts any it was
 * not told to expect. cleanup waits for the busy cursor to clear, so one case's requests cannot
 * reach the next.
 */
#include "DialogAnswerer.h"
#include "FakeApiServer.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/Resources.h"
#include "kit/DisplayForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

// Opening any list screen asks this path for sites. pageButtons counts these requests to see that
// each opening loads the screen again.
const QString kOrganisations = QStringLiteral("/GetOrganisations");

// The action of a menu of the menu bar, by their texts.
QAction* MenuAction(QMainWindow& window, const QString& menuText, const QString& actionText)
{
    for (QAction* menuAction : window.menuBar()->actions()) {
        // Skips top-level entries whose text differs or that have no submenu. Returns null when
        // nothing matches, and callers that chain ->trigger() depend on the action existing.
        if (menuAction->text() != menuText || !menuAction->menu())
            continue;
        for (QAction* action : menuAction->menu()->actions()) {
            if (action->text() == actionText)
                return action;
        }
    }
    return nullptr;
}

std::unique_ptr<MainWindow> Window(bool isAdmin, const QString& userName = QStringLiteral("Ann Example"))
{
    // The window has no parent and is owned by the unique_ptr. pageButtons expects the token given
    // here in the JWT header of every request. The user name can be overridden, which aboutBox
    // uses to pass markup.
    return std::make_unique<MainWindow>(nullptr, QStringLiteral("ann@kelvra.test"), userName, isAdmin,
                                        QStringLiteral("jwt-main"));
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    void init()
    {
        // showOptions writes Themes.txt relative to the working directory entered here.
        EnterTemporaryWorkDir();
        server.clear();
        server.useForEndpoints();
        // With this fallback, screens opened by a case get a successful empty answer for any path
        // the case did not prepare.
        server.setFallback(FakeResponse::envelope(true, QString(), QJsonArray()));
    }

    void cleanup()
    {
        // Nothing of one case may still be on its way in the next.
        QTRY_VERIFY(!QApplication::overrideCursor());
    }

    void form()
    {
        auto window = Window(true);
        QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Kelvra Qarn V4.00"));
        QCOMPARE(window->menuBar()->objectName(), QStringLiteral("menubar"));
        QCOMPARE(window->statusBar()->objectName(), QStringLiteral("statusbar"));
        QVERIFY(!window->windowIcon().isNull());
        auto* logo = Child<QLabel>(window.get(), QStringLiteral("lblMainLogo"));
        QVERIFY(logo);
        QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
        // Same dimensions as the bundled logo read directly in images(), so the label shows that
        // image unscaled.
        QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(978, 282));

        auto* pages = Child<QStackedWidget>(window.get(), QStringLiteral("swMain"));
        QVERIFY(pages);
        // Nine pages: the home page at index 0 and the eight list screens listed in
        // pageButtons_data at 1 to 8.
        QCOMPARE(pages->count(), 9);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("pMainWindow"));
        // No list is loaded before a page is opened.
        QTest::qWait(100);
        QCOMPARE(server.total(), 0);
    }

    void menus()
    {
        auto window = Window(true);
        QStringList menus;
        for (QAction* action : window->menuBar()->actions())
            menus << action->text();
        QCOMPARE(menus, (QStringList{"&Help", "&Options"}));
        QVERIFY(MenuAction(*window, "&Help", "About &Qarn"));
        QVERIFY(MenuAction(*window, "&Help", "About &Qt"));
        QVERIFY(MenuAction(*window, "&Options", "Show &Options"));
        QVERIFY(MenuAction(*window, "&Options", "Check For &Updates"));
        // About is a plain action, not a nested menu. Together with the size checks below, each
        // menu holds exactly two entries in this order.
        QCOMPARE(MenuAction(*window, "&Help", "About &Qarn")->menu(), nullptr);
        const QList<QAction*> help = window->menuBar()->actions().first()->menu()->actions();
        QCOMPARE(help.size(), 2);
        QCOMPARE(help.at(0)->text(), QStringLiteral("About &Qarn"));
        const QList<QAction*> options = window->menuBar()->actions().last()->menu()->actions();
        QCOMPARE(options.size(), 2);
        QCOMPARE(options.at(0)->text(), QStringLiteral("Show &Options"));
    }

    void pageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("screen");

        // Page numbers are indexes into swMain. Each row pins which button, caption and screen
        // class belong to which index.
        QTest::newRow("notifications") << "btnMainNotifications"
                                       << "Notifications" << 1 << "NotificationsWindow";
        QTest::newRow("control") << "btnMainControl"
                                 << "Control" << 2 << "ControlWindow";
        QTest::newRow("users") << "btnMainUsers"
                               << "Users" << 3 << "UsersWindow";
        QTest::newRow("sites") << "btnMainOrganisations"
                               << "Sites" << 4 << "OrganisationsWindow";
        QTest::newRow("devices") << "btnMainDevices"
                                 << "Devices" << 5 << "DevicesWindow";
        QTest::newRow("reports") << "btnMainServices"
                                 << "Reports" << 6 << "ServicesWindow";
        QTest::newRow("dashboards") << "btnMainDashboard"
                                    << "Dashboard Grouping" << 7 << "DashboardGroupsWindow";
        QTest::newRow("solar") << "btnMainOstrane"
                               << "Ostrane" << 8 << "OstraneWindow";
    }

    // Each button loads its screen afresh (every time) and shows it; Back returns home.
    void pageButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, page);
        QFETCH(QString, screen);

        auto window = Window(true);
        window->show();
        auto* pages = Child<QStackedWidget>(window.get(), QStringLiteral("swMain"));
        auto* pushButton = Child<QPushButton>(window.get(), button);
        QVERIFY(pages && pushButton);
        QCOMPARE(pushButton->text(), caption);
        QCOMPARE(QString::fromLatin1(pages->widget(page)->metaObject()->className()), screen);
        // The screen is owned directly by the stacked widget, not by some intermediate container.
        QCOMPARE(pages->widget(page)->parent(), pages);

        DialogAnswerer answerer;
        // Two openings in a row. waitForCount expects one cumulative request to the sites path,
        // then two, so a screen that loads only on first show fails the second pass.
        for (int opening = 1; opening <= 2; ++opening) {
            pushButton->click();
            QCOMPARE(pages->currentIndex(), page);
            QVERIFY(server.waitForCount(kOrganisations, opening));
            QCOMPARE(server.requests(kOrganisations).last().header("JWT"), QByteArray("jwt-main"));
            // Waiting for the busy cursor to clear means the load has finished before Back is
            // pressed.
            QTRY_VERIFY(!QApplication::overrideCursor());

            auto* back = Child<QPushButton>(pages->widget(page), QStringLiteral("btnDisplayFormBack"));
            QVERIFY(back);
            back->click();
            QCOMPARE(pages->currentIndex(), 0);
        }
        // Nothing was queued on the answerer, so any dialog raised while loading counts as
        // unexpected.
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void goHomeFromEveryScreen()
    {
        auto window = Window(true);
        auto* pages = Child<QStackedWidget>(window.get(), QStringLiteral("swMain"));
        // The signal is emitted directly instead of clicking Back. This checks the window's own
        // connection for every page from 1 to count-1.
        for (int page = 1; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            auto* screen = qobject_cast<DisplayForm*>(pages->widget(page));
            QVERIFY(screen);
            emit screen->GoToHomeScreen();
            QCOMPARE(pages->currentIndex(), 0);
        }
    }

    void controlButtonOnlyForAdministrators_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::newRow("administrator") << true;
        QTest::newRow("other user") << false;
    }

    void controlButtonOnlyForAdministrators()
    {
        QFETCH(bool, isAdmin);
        auto window = Window(isAdmin);
        window->show();
        auto* control = Child<QPushButton>(window.get(), QStringLiteral("btnMainControl"));
        // isHidden reports an explicit hide, regardless of whether ancestors are visible, so it
        // shows whether the flag hid the button.
        QCOMPARE(control->isHidden(), !isAdmin);
        // The screen exists either way, as page 2.
        auto* pages = Child<QStackedWidget>(window.get(), QStringLiteral("swMain"));
        QCOMPARE(QString::fromLatin1(pages->widget(2)->metaObject()->className()),
                 QStringLiteral("ControlWindow"));
        // Nothing else of the home page depends on the flag.
        for (const char* name :
             {"btnMainNotifications", "btnMainUsers", "btnMainOrganisations", "btnMainDevices",
              "btnMainServices", "btnMainDashboard", "btnMainOstrane", "btnMainLogout"})
            QVERIFY(!Child<QPushButton>(window.get(), QLatin1String(name))->isHidden());
    }

    void aboutBox()
    {
        // A user name containing markup. The expected text shows it literally on the last line,
        // after the fixed lines separated by newlines.
        auto window = Window(true, QStringLiteral("Ann <b>Example</b>"));
        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        MenuAction(*window, "&Help", "About &Qarn")->trigger();
        QVERIFY(answerer.waitForDialogs(1));
        const SeenDialog box = answerer.seen().first();
        QCOMPARE(box.title, QStringLiteral("About Qarn"));
        QCOMPARE(box.text, QStringLiteral("Kelvra Qarn V4.00\nKQ-400\nKelvra\nAll rights reserved.\n"
                                          "Logged in user: Ann <b>Example</b>"));
        // The user name, not the e-mail, and its markup is not rendered.
        QVERIFY(!Qt::mightBeRichText(box.text));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void aboutQt()
    {
        auto window = Window(true);
        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        MenuAction(*window, "&Help", "About &Qt")->trigger();
        QVERIFY(answerer.waitForDialogs(1));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("About Qt"));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void showOptions()
    {
        QFile list(QStringLiteral("Themes.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // Two theme entries are written into the temporary working directory before the window and
        // its dialog are created.
        list.write("DefaultTheme.qss\nDarkTheme.qss\n");
        list.close();

        auto window = Window(true);
        DialogAnswerer answerer;
        // Cancelling closes the dialog. The checks below then require it to be destroyed, neither
        // kept as a child nor left as a top-level widget.
        answerer.enqueue(DialogAnswer::cancel());
        MenuAction(*window, "&Options", "Show &Options")->trigger();
        QVERIFY(answerer.waitForDialogs(1));
        QCOMPARE(answerer.seen().first().className, QStringLiteral("OptionsWindow"));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Dialog"));
        // Destroyed when it closes.
        QTRY_VERIFY(window->findChildren<QDialog*>().isEmpty());
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(QString::fromLatin1(widget->metaObject()->className()) !=
                    QStringLiteral("OptionsWindow"));
    }

    void signalsToTheLoginWindow()
    {
        auto window = Window(true);
        QSignalSpy updates(window.get(), &MainWindow::CheckUpdates);
        QSignalSpy logout(window.get(), &MainWindow::Logout);

        MenuAction(*window, "&Options", "Check For &Updates")->trigger();
        QCOMPARE(updates.count(), 1);
        // The first argument of the one CheckUpdates emission must be true.
        QCOMPARE(updates.first().first().toBool(), true);

        Child<QPushButton>(window.get(), QStringLiteral("btnMainLogout"))->click();
        QCOMPARE(logout.count(), 1);
        // Neither the update check nor logout sends a request; both only emit signals.
        QCOMPARE(server.total(), 0);
    }

    void images()
    {
        // Called first so the ":/img" resource paths can be read.
        InitKelvraResources();
        QImageReader logo(QStringLiteral(":/img/kelvra-black-logo.png"));
        QCOMPARE(logo.format(), QByteArray("png"));
        QCOMPARE(logo.size(), QSize(978, 282));
        QVERIFY(!logo.read().isNull());

        QImageReader icon(QStringLiteral(":/img/favicon.ico"));
        QVERIFY(icon.canRead());
        QList<int> sizes;
        // Every image stored in the icon must be square and readable. Their widths are collected
        // so the smallest and largest sizes can be checked.
        for (int index = 0; index < icon.imageCount(); ++index) {
            QVERIFY(icon.jumpToImage(index));
            const QImage image = icon.read();
            QVERIFY(!image.isNull());
            QCOMPARE(image.width(), image.height());
            sizes << image.width();
        }
        std::sort(sizes.begin(), sizes.end());
        // Guards first() and last(), which must not be called on an empty list.
        QVERIFY(!sizes.isEmpty());
        QCOMPARE(sizes.first(), 16);
        QCOMPARE(sizes.last(), 256);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
