// Every page of the main window, filled from the stand-in's sample data: it fits a 1366 x 768 screen less
// the title bar and a task bar (a taller form scrolls inside its page instead of growing the window, and
// the window's minimum size comes back down when a page closes), and no table claims a sort order
// before the user sorts it.
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "kit/DisplayForm.h"
#include "kit/EditorPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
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

// The sortable tables of `root` and whether each claims an order before the user sorts it.
QStringList SortableTables(QWidget* root, QStringList* claimingOrder)
{
    QStringList names;
    for (QTableView* table : root->findChildren<QTableView*>()) {
        if (!table->isSortingEnabled())
            continue;
        names << table->objectName();
        const QHeaderView* header = table->horizontalHeader();
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() >= 0)
            *claimingOrder << table->objectName();
    }
    return names;
}

// Clicks the header of the first shown column, as a user sorting the table does; false when it has none.
bool SortByFirstShownColumn(QTableView* table)
{
    QHeaderView* header = table->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QPoint middle(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
        return header->sortIndicatorSection() == section;
    }
    return false;
}

// The width a combo box leaves for its text.
int EditFieldWidth(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    return box->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
        .width();
}

} // namespace

class TestMainWindowPages : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    QJsonObject data;
    std::unique_ptr<MainWindow> window;
    DisplayForm* screen = nullptr;
    QWidget* page = nullptr; // the editor or detail page, else null
    QSize listMinimum;

    // Shows the home page, or a list screen loaded, or an editor or detail page of it filled as far as the
    // sample data goes; checks on the way that each step fits the screen.
    void Open(const QString& pageButton, const QString& action, bool onFirstRow)
    {
        window = std::make_unique<MainWindow>(nullptr, GuiFixture::Admin(), QStringLiteral("Ann"), true,
                                              GuiFixture::Token());
        window->resize(kScreen);
        window->show();
        QVERIFY2(Misfit(*window).isEmpty(), qPrintable(Misfit(*window)));
        QVERIFY2(OutOfReach(*window, window.get()).isEmpty(),
                 qPrintable(OutOfReach(*window, window.get()).join(' ')));
        if (pageButton.isEmpty())
            return;

        Child<QAbstractButton>(window.get(), pageButton)->click();
        screen = qobject_cast<DisplayForm*>(Child<QStackedWidget>(window.get(), "swMain")->currentWidget());
        QVERIFY(screen);
        QTRY_VERIFY(screen->ListModel()->rowCount() > 0);
        QTRY_VERIFY(!QApplication::overrideCursor());
        QVERIFY2(Misfit(*window).isEmpty(), qPrintable(Misfit(*window)));
        listMinimum = Minimum(*window);
        if (action.isEmpty())
            return;

        if (onFirstRow)
            GuiFixture::ListView(screen)->selectRow(0);
        GuiFixture::Press(screen, action);
        page = screen->findChild<EditorPage*>();
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QTRY_VERIFY(!QApplication::overrideCursor());
    }

private slots:
    void initTestCase()
    {
        const QString problem = StandinResponder::StartWithSampleData(gui, &data);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        EnterTemporaryWorkDir();
        StandinResponder::ResetWith(gui, data);
        screen = nullptr;
        page = nullptr;
    }

    void cleanup()
    {
        QTRY_VERIFY(!QApplication::overrideCursor());
        window.reset();
        GUI_CHECK_DIALOGS(gui);
        gui.Finish();
    }

    void pages_data()
    {
        QTest::addColumn<QString>("pageButton");   // of the home page; empty: the home page itself
        QTest::addColumn<QString>("action");       // of the list screen; empty: the list itself
        QTest::addColumn<bool>("onFirstRow");      // the action needs a selected row
        QTest::addColumn<QStringList>("sortable"); // the page's sortable tables

        QTest::newRow("home") << QString() << QString() << false << QStringList();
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
            const QStringList editorTables = name == "notifications"
                                                 ? QStringList{"tbNotificationsUsersInNotif"}
                                             : name == "reports" ? QStringList{"tbServicesRecepients"}
                                                                 : QStringList();
            QTest::addRow("%s list", name.constData())
                << screen.second << QString() << false << QStringList{"tbDisplayFormAll"};
            QTest::addRow("%s create", name.constData())
                << screen.second << "btnDisplayFormAdd" << false << editorTables;
            QTest::addRow("%s edit", name.constData())
                << screen.second << "btnDisplayFormEdit" << true << editorTables;
            if (name == "devices" || name == "solar")
                QTest::addRow("%s details", name.constData())
                    << screen.second << "btnDisplayFormViewDetails" << true
                    << (name == "devices" ? QStringList{"tbDevicesLastDevicePost"} : QStringList());
        }
    }

    void everyPageFitsTheScreen_data() { pages_data(); }

    void everyPageFitsTheScreen()
    {
        QFETCH(QString, pageButton);
        QFETCH(QString, action);
        QFETCH(bool, onFirstRow);
        Open(pageButton, action, onFirstRow);
        if (QTest::currentTestFailed() || !page)
            return;

        QVERIFY2(Misfit(*window).isEmpty(), qPrintable(Misfit(*window)));
        QVERIFY2(OutOfReach(*window, page).isEmpty(), qPrintable(OutOfReach(*window, page).join(' ')));
        emit qobject_cast<EditorPage*>(page)->GoToMainScreen();
        QTRY_VERIFY(!screen->findChild<EditorPage*>());
        QTRY_VERIFY(!QApplication::overrideCursor());
        QCOMPARE(Minimum(*window), listMinimum);
    }

    void noSortArrowUntilTheUserSorts_data() { pages_data(); }

    // The rows of every table come in the server's order: no header shows a sort arrow until the user
    // clicks one, and then that one does.
    void noSortArrowUntilTheUserSorts()
    {
        QFETCH(QString, pageButton);
        QFETCH(QString, action);
        QFETCH(bool, onFirstRow);
        QFETCH(QStringList, sortable);
        Open(pageButton, action, onFirstRow);
        if (QTest::currentTestFailed())
            return;

        QWidget* shown = page     ? page
                         : screen ? static_cast<QWidget*>(screen)
                                  : Child<QWidget>(window.get(), QStringLiteral("pMainWindow"));
        QStringList claimingOrder;
        QCOMPARE(SortableTables(shown, &claimingOrder), sortable);
        QVERIFY2(claimingOrder.isEmpty(), qPrintable(claimingOrder.join(' ')));
        for (const QString& name : sortable) {
            auto* table = Child<QTableView>(shown, name);
            if (table->model() && table->model()->columnCount() > 0)
                QVERIFY2(SortByFirstShownColumn(table), qPrintable(name));
        }
    }

    // The site filter of the notification trigger sits beside a search field that takes any free width:
    // the filter keeps what its longest site name needs.
    void controlSiteFilterShowsWholeNames()
    {
        Open(QStringLiteral("btnMainControl"), QStringLiteral("btnDisplayFormAdd"), false);
        if (QTest::currentTestFailed())
            return;
        auto* filter = Child<QComboBox>(page, QStringLiteral("cbControlNotifOrganisationFilter"));
        QTRY_VERIFY(filter->count() > 1);
        QVERIFY(filter->isVisible());
        int longest = 0;
        for (int row = 0; row < filter->count(); ++row)
            longest = qMax(longest, filter->fontMetrics().horizontalAdvance(filter->itemText(row)));
        QTRY_VERIFY2(EditFieldWidth(filter) >= longest,
                     qPrintable(QStringLiteral("%1 < %2").arg(EditFieldWidth(filter)).arg(longest)));
    }
};

QTEST_MAIN(TestMainWindowPages)
#include "tst_mainwindowpages.moc"
