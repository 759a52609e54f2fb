// The rules every list screen shares, tried on each screen that offers the action, and on every list
// screen against a server that answers out of order: only the answer to the latest request for the list,
// and for the site filter, reaches the screen.
#include "GuiFixture.h"
#include "control/ControlWindow.h"
#include "dashboards/DashboardGroupsWindow.h"
#include "devices/DevicesWindow.h"
#include "notifications/NotificationsWindow.h"
#include "reports/ServicesWindow.h"
#include "sites/OrganisationsWindow.h"
#include "solar/OstraneWindow.h"
#include "users/UsersWindow.h"

#include <QComboBox>
#include <QJsonArray>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(FakeResponse)

namespace {

// What a test needs to know of a list screen: where its list comes from and how its records read.
struct ListScreen
{
    QString list;    // the list's path
    QString idKey;   // the record's ID, column 0
    bool textIds;    // IDs are texts, not numbers
    QString nameKey; // the first column the user sees besides the ID
    QJsonObject extra;
    std::function<DisplayForm*()> make;
    QString filter = QStringLiteral("/GetOrganisations"); // the site filter's path
};

template <class Screen> std::function<DisplayForm*()> Maker()
{
    return [] { return new Screen(nullptr, GuiFixture::Admin(), GuiFixture::Token()); };
}

ListScreen ScreenNamed(const QString& name)
{
    if (name == QLatin1String("sites"))
        return {"/GetOrganisations",          "OrganisationID", false, "Name", {},
                Maker<OrganisationsWindow>(), "/GetParents"};
    if (name == QLatin1String("notifications"))
        return {"/GetNotifications",         "NotificationBandID", false, "Notification", {},
                Maker<NotificationsWindow>()};
    if (name == QLatin1String("control"))
        // The type sits in a hidden column; it must never name a row.
        return {"/GetControlBands", "ControlBandID",        false,
                "ControlBand",      {{"ControlTypeID", 2}}, Maker<ControlWindow>()};
    if (name == QLatin1String("dashboards"))
        return {"/GetDashboardGroups", "DashboardGroupID", false, "Name", {}, Maker<DashboardGroupsWindow>()};
    if (name == QLatin1String("reports"))
        return {"/GetReports", "ServiceGroupID", false, "GroupName", {}, Maker<ServicesWindow>()};
    if (name == QLatin1String("solar"))
        return {"/OstraneController/GetOstraneDevices",
                "DeviceUID",
                true,
                "SerialNumber",
                {},
                Maker<OstraneWindow>()};
    if (name == QLatin1String("users"))
        return {"/GetUsers", "UserID", true, "Email", {}, Maker<UsersWindow>()};
    if (name == QLatin1String("devices"))
        return {"/GetDevices", "UID", true, "SerialNumber", {}, [] {
                    return new DevicesWindow(nullptr, GuiFixture::Admin(), true, GuiFixture::Token());
                }};
    qFatal("no list screen %s", qPrintable(name));
    return {};
}

// How a list screen deletes, and what the user is told when the server refuses a delete.
struct DeleteAction
{
    QString path;
    QString key;
    FakeResponse refusal;
    QString told;
    bool oneAtATime = false;
};

DeleteAction DeleteOf(const QString& name)
{
    const FakeResponse unlisted = FakeResponse::resultCode(99);
    const QString unlistedText = QStringLiteral("Unexpected result code 99.");
    const FakeResponse envelope = FakeResponse::envelope(false, "Band in use.", QJsonValue());
    if (name == QLatin1String("sites"))
        return {"/DeleteOrganisation", "OrganisationID", unlisted, unlistedText};
    if (name == QLatin1String("notifications"))
        return {"/DeleteNotification", "NotificationBandID", unlisted, unlistedText};
    if (name == QLatin1String("control"))
        return {"/DeleteControlBand", "ControlBandID", envelope, "Band in use."};
    if (name == QLatin1String("dashboards"))
        return {"/DeleteDashboardGroup", "DashboardGroupID", unlisted, unlistedText};
    if (name == QLatin1String("reports"))
        return {"/DeleteReport", "ServiceGroupID", unlisted, unlistedText};
    if (name == QLatin1String("solar"))
        return {"/OstraneController/DeleteOstrane", "DeviceID", envelope, "Band in use."};
    if (name == QLatin1String("users"))
        return {"/DeleteUser", "UserID", unlisted,
                "Delete stopped. Message while deleting user:\n\r" + unlistedText, true};
    if (name == QLatin1String("devices"))
        return {"/DeleteDevice", "DeviceID", unlisted,
                "Delete stopped. Message while deleting device:\n\r" + unlistedText, true};
    qFatal("no delete on %s", qPrintable(name));
    return {};
}

// A list reply with one record per ID, as `kind` reads it.
FakeResponse List(const ListScreen& kind, const QList<int>& ids)
{
    QJsonArray records;
    for (int id : ids)
        records.append(
            QJsonObject{{kind.idKey, kind.textIds ? QJsonValue(QString::number(id)) : QJsonValue(id)}});
    return FakeResponse::envelope(true, QString(), records);
}

FakeResponse Sites(const QList<int>& ids)
{
    QJsonArray records;
    for (int id : ids)
        records.append(QJsonObject{{"OrganisationID", id}, {"Name", QStringLiteral("Site %1").arg(id)}});
    return FakeResponse::envelope(true, QString(), records);
}

QStringList Names(const QString& prefix, const QList<int>& ids)
{
    QStringList names;
    for (int id : ids)
        names << prefix + QString::number(id);
    return names;
}

QStringList FilterNames(QWidget* screen)
{
    const auto* combo = screen->findChild<QComboBox*>(QStringLiteral("cbDisplayFormFilterOrg"));
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

} // namespace

class TestListScreens : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    ListScreen kind;
    std::unique_ptr<DisplayForm> screen;

    // Opens the screen with records of these IDs and names; an empty ID is left out of the record, so
    // that the list cannot read it.
    void Open(const QString& name, const QList<QPair<QString, QString>>& records)
    {
        kind = ScreenNamed(name);
        // Every look-up the screen makes (the site filter, a site list) finds the same rows.
        gui.server.setFallback(FakeResponse::envelope(true, QString(), QJsonArray()));
        gui.server.setResponse(kind.list, Records(records));
        screen.reset(kind.make());
        screen->show();
        Reload();
    }

    // The list of these records as the screen's kind reads it.
    FakeResponse Records(const QList<QPair<QString, QString>>& records) const
    {
        QJsonArray rows;
        for (const auto& record : records) {
            QJsonObject row = kind.extra;
            row.insert(kind.nameKey, record.second);
            if (!record.first.isEmpty())
                row.insert(kind.idKey,
                           kind.textIds ? QJsonValue(record.first) : QJsonValue(record.first.toInt()));
            rows.append(row);
        }
        return FakeResponse::envelope(true, QString(), rows);
    }

    // Reloads the list and waits until every reply is in.
    void Reload()
    {
        const QStandardItemModel* shown = screen->ListModel();
        screen->Refresh();
        QTRY_VERIFY(screen->ListModel() != shown && !GuiFixture::RequestsOut(screen.get()));
    }

    void Select(const QString& name)
    {
        QTableView* view = GuiFixture::ListView(screen.get());
        view->clearSelection();
        const int nameColumn = kind.list == QLatin1String("/GetControlBands") ? 2 : 1;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            if (view->model()->index(row, nameColumn).data().toString() == name)
                view->selectRow(row);
        }
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    }

    QStringList SentIds(const QString& path, const QString& key) const
    {
        QStringList ids;
        for (const RecordedRequest& request : gui.server.requests(path)) {
            const QJsonValue id = request.json().value(key);
            ids << (id.isString() ? id.toString() : QString::number(id.toInt()));
        }
        return ids;
    }

    bool PageOpen() const
    {
        return screen->findChild<QStackedWidget*>(QStringLiteral("swDisplayForm"))->count() > 1;
    }

    static void AddEveryScreen()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"sites", "users", "devices", "dashboards", "notifications", "control", "reports", "solar"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }
    void init() { gui.Reset(); }
    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gui.Finish();
    }

    // The first batch's reply is held while a second batch starts; when it comes it must not count for
    // the second, whose own reply (a refusal) is what the user is told.
    void lateReplyOfAnEarlierBatchCountsForNothing_data()
    {
        QTest::addColumn<QString>("screenName");
        for (const char* name : {"sites", "notifications", "control", "dashboards", "reports", "solar"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void lateReplyOfAnEarlierBatchCountsForNothing()
    {
        QFETCH(QString, screenName);
        const DeleteAction action = DeleteOf(screenName);
        const QString& path = action.path;

        Open(screenName, {{"7", "Seven"}, {"3", "Three"}});
        gui.server.enqueueResponse(path, FakeResponse::held(FakeResponse::resultCode(0)));
        gui.server.enqueueResponse(path, FakeResponse::held(action.refusal));
        const int lists = gui.server.count(kind.list);

        gui.answerer.enqueue(DialogAnswer::reason("first"));
        Select("Seven");
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        QVERIFY(gui.server.waitForCount(path, 1));
        gui.answerer.enqueue(DialogAnswer::reason("second"));
        Select("Three");
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        QVERIFY(gui.server.waitForCount(path, 2));
        QCOMPARE(SentIds(path, action.key), (QStringList{"7", "3"}));

        QVERIFY(gui.server.releaseNext(path));
        QTest::qWait(100);
        QCOMPARE(gui.answerer.seen().size(), 2);
        QCOMPARE(gui.server.count(kind.list), lists);

        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        QVERIFY(gui.server.releaseNext(path));
        GUI_EXPECT_DIALOG(gui, 2, "QMessageBox", action.told, int(QMessageBox::Critical));
        // The earlier batch was cut off while its request was out, and the server may have carried it out:
        // the list is reloaded once the refused batch has ended.
        QTRY_VERIFY(!GuiFixture::RequestsOut(screen.get()));
        QCOMPARE(gui.server.count(kind.list), lists + 1);
    }

    // Two rows deleted, the server doing one and refusing the other: the refusal is shown, no success
    // box comes, and once the last reply is in the list shows what the server now holds, whichever
    // reply came first. A one-at-a-time delete stops at its refusal: refused first, nothing was done.
    void aDeleteEndsTheSameInEitherOrder_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<bool>("refusedFirst");
        for (const char* name :
             {"sites", "users", "devices", "dashboards", "notifications", "control", "reports", "solar"}) {
            QTest::addRow("%s: done, then refused", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s: refused, then done", name) << QString::fromLatin1(name) << true;
        }
    }
    void aDeleteEndsTheSameInEitherOrder()
    {
        QFETCH(QString, screenName);
        QFETCH(bool, refusedFirst);
        const DeleteAction action = DeleteOf(screenName);

        Open(screenName, {{"7", "Seven"}, {"3", "Three"}});
        const int lists = gui.server.count(kind.list);
        const FakeResponse done = FakeResponse::resultCode(0);
        gui.server.enqueueResponse(action.path, FakeResponse::held(refusedFirst ? action.refusal : done));
        gui.server.enqueueResponse(action.path, FakeResponse::held(refusedFirst ? done : action.refusal));
        gui.server.setResponse(kind.list, Records({{"3", "Three"}}));
        GuiFixture::SelectIds(screen.get(), {"7", "3"});
        gui.answerer.enqueue(DialogAnswer::reason("why"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");

        const bool stopsAtOnce = action.oneAtATime && refusedFirst;
        if (action.oneAtATime) {
            QVERIFY(gui.server.waitForCount(action.path, 1));
            QVERIFY(gui.server.releaseNext(action.path));
            if (!stopsAtOnce) {
                QVERIFY(gui.server.waitForCount(action.path, 2));
                QVERIFY(gui.server.releaseNext(action.path));
            }
        } else {
            QVERIFY(gui.server.waitForCount(action.path, 2));
            QVERIFY(gui.server.releaseNext(action.path));
            QTRY_COMPARE(GuiFixture::RequestsOut(screen.get()), 1);
            QVERIFY(gui.server.releaseNext(action.path));
        }
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", action.told, int(QMessageBox::Critical));
        if (stopsAtOnce) {
            QTRY_VERIFY(!GuiFixture::RequestsOut(screen.get()));
            QCOMPARE(gui.server.count(kind.list), lists);
            QCOMPARE(GuiFixture::ShownIds(screen.get()).size(), 2);
        } else {
            QTRY_COMPARE(GuiFixture::ShownIds(screen.get()), QStringList{"3"});
            QTRY_VERIFY(!GuiFixture::RequestsOut(screen.get()));
            QCOMPARE(gui.server.count(kind.list), lists + 1);
        }
        QCOMPARE(gui.server.count(action.path), stopsAtOnce ? 1 : 2);
        QCOMPARE(gui.answerer.seen().size(), 2);
    }

    // A one-row action on a row whose ID could not be read names the row and opens and sends nothing.
    void singleRowActionOnAnUnreadableId_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("button");

        const QString details = QStringLiteral("btnDisplayFormViewDetails");
        const QString edit = QStringLiteral("btnDisplayFormEdit");
        QTest::newRow("devices: view details") << "devices" << details;
        QTest::newRow("devices: edit") << "devices" << edit;
        QTest::newRow("devices: data export") << "devices"
                                              << "btnDisplayFormDataExport";
        QTest::newRow("solar: view details") << "solar" << details;
        QTest::newRow("solar: edit") << "solar" << edit;
        QTest::newRow("control: edit") << "control" << edit;
        QTest::newRow("sites: edit") << "sites" << edit;
        QTest::newRow("sites: notification report") << "sites"
                                                    << "btnDisplayFormNotificationReport";
        QTest::newRow("notifications: edit") << "notifications" << edit;
        QTest::newRow("dashboards: edit") << "dashboards" << edit;
        QTest::newRow("reports: edit") << "reports" << edit;
        QTest::newRow("users: edit") << "users" << edit;
    }
    void singleRowActionOnAnUnreadableId()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, button);

        Open(screenName, {{"5", "Fine"}, {QString(), "Broken E"}});
        const int requests = gui.server.total();
        Select("Broken E");
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        GuiFixture::Press(screen.get(), button);
        GUI_EXPECT_DIALOG(gui, 0, "QMessageBox",
                          "These rows were skipped, because their IDs could not be read:\nBroken E");
        QVERIFY(!GuiFixture::RequestsOut(screen.get()));
        QVERIFY(!PageOpen());
        QTest::qWait(50);
        QCOMPARE(gui.server.total(), requests);
        QCOMPARE(gui.answerer.seen().size(), 1);
    }

    // A reload while the reason dialog is open takes the selection away: nothing is sent, and the user
    // is told so.
    void reloadDuringTheReasonDialog_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("told");

        const QString deleted =
            QStringLiteral("Nothing was deleted, because the list changed meanwhile. Select the rows again.");
        QTest::newRow("delete, all at once") << "reports"
                                             << "btnDisplayFormDelete"
                                             << "/DeleteReport" << deleted;
        QTest::newRow("delete, one at a time") << "users"
                                               << "btnDisplayFormDelete"
                                               << "/DeleteUser" << deleted;
        QTest::newRow("enable/disable")
            << "reports"
            << "btnDisplayFormEnableDisable"
            << "/EnableDisableReports"
            << "Nothing was changed, because the list changed meanwhile. Select the rows again.";
    }
    void reloadDuringTheReasonDialog()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(QString, told);

        Open(screenName, {{"5", "Fine"}, {"6", "Other"}});
        Select("Fine");
        gui.answerer.enqueue(DialogAnswer::after([this] { Reload(); }, DialogAnswer::reason("why")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        GuiFixture::Press(screen.get(), button);
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", told, int(QMessageBox::Information));
        QTest::qWait(50);
        QCOMPARE(gui.server.count(path), 0);
        QCOMPARE(gui.answerer.seen().size(), 2);
    }
    void olderAnswersComingLastAreDropped_data() { AddEveryScreen(); }

    // Refresh, then a second refresh (a delete's, say) that the server answers first: the answers to the
    // first, coming last, must not put site 11 back into the list or the filter.
    void olderAnswersComingLastAreDropped()
    {
        QFETCH(QString, name);
        kind = ScreenNamed(name);

        gui.server.enqueueResponse(kind.list, FakeResponse::held(List(kind, {11, 12, 13, 14})));
        gui.server.enqueueResponse(kind.filter, FakeResponse::held(Sites({11, 12, 13, 14})));
        screen.reset(kind.make());
        screen->Refresh();
        QVERIFY(gui.server.waitForCount(kind.list, 1));
        QVERIFY(gui.server.waitForCount(kind.filter, 1));

        gui.server.enqueueResponse(kind.list, List(kind, {12, 13, 14}));
        gui.server.enqueueResponse(kind.filter, Sites({12, 13, 14}));
        screen->Refresh();
        QTRY_COMPARE(GuiFixture::ShownIds(screen.get()), Names(QString(), {12, 13, 14}));
        QTRY_COMPARE(FilterNames(screen.get()), Names(QStringLiteral("Site "), {12, 13, 14}));

        gui.server.releaseAll();
        QTRY_VERIFY(!GuiFixture::RequestsOut(screen.get()));
        QCOMPARE(GuiFixture::ShownIds(screen.get()), Names(QString(), {12, 13, 14}));
        QCOMPARE(FilterNames(screen.get()), Names(QStringLiteral("Site "), {12, 13, 14}));
    }

    void backDropsWhatIsStillOnItsWay_data() { AddEveryScreen(); }

    // The user leaves the list before its answers come: they must not fill the screen left behind.
    void backDropsWhatIsStillOnItsWay()
    {
        QFETCH(QString, name);
        kind = ScreenNamed(name);

        gui.server.enqueueResponse(kind.list, FakeResponse::held(List(kind, {11, 12})));
        gui.server.enqueueResponse(kind.filter, FakeResponse::held(Sites({11, 12})));
        screen.reset(kind.make());
        QSignalSpy home(screen.get(), &DisplayForm::GoToHomeScreen);
        screen->Refresh();
        QVERIFY(gui.server.waitForCount(kind.list, 1));
        QVERIFY(gui.server.waitForCount(kind.filter, 1));

        GuiFixture::Press(screen.get(), QStringLiteral("btnDisplayFormBack"));
        QCOMPARE(home.count(), 1);
        gui.server.releaseAll();
        QTRY_VERIFY(!GuiFixture::RequestsOut(screen.get()));
        QCOMPARE(GuiFixture::ShownIds(screen.get()), QStringList());
        QCOMPARE(FilterNames(screen.get()), QStringList());
    }
};

QTEST_MAIN(TestListScreens)
#include "tst_listscreens.moc"
