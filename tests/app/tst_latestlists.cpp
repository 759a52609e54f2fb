// Every list screen of the main window against a server that answers out of order: only the answer to
// the latest request for the list, and for the site filter, reaches the screen.

#include "GuiFixture.h"
#include "api/HttpWorker.h"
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
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using MakeScreen = std::function<DisplayForm*()>;
// Registers the factory type with the meta-type system so that QTest::addColumn and QFETCH can
// carry the screen-building lambda as a data column.
Q_DECLARE_METATYPE(MakeScreen)

namespace {

// The path the site filter is loaded from, for every row except "sites". That row loads its list
// from this same path and its filter from "/GetParents".
const QString kSites = QStringLiteral("/GetOrganisations");

// A list reply with one record per ID; `textIds` for lists whose IDs the server sends as texts.
FakeResponse List(const QString& idKey, bool textIds, const QList<int>& ids)
{
    // Each ID becomes one object holding only the ID key, wrapped in a successful envelope with an
    // empty message. Example: List("UserID", true, {11, 12}) gives
    // [{"UserID":"11"},{"UserID":"12"}], while textIds false keeps 11 and 12 as numbers.
    QJsonArray records;
    for (int id : ids)
        records.append(QJsonObject{{idKey, textIds ? QJsonValue(QString::number(id)) : QJsonValue(id)}});
    return FakeResponse::envelope(true, QString(), records);
}

FakeResponse Sites(const QList<int>& ids)
{
    // Each site also carries the name "Site N", so Sites({12, 13}) is expected to show "Site 12"
    // and "Site 13" in the filter combo.
    QJsonArray records;
    for (int id : ids)
        records.append(QJsonObject{{"OrganisationID", id}, {"Name", QStringLiteral("Site %1").arg(id)}});
    return FakeResponse::envelope(true, QString(), records);
}

QStringList Names(const QString& prefix, const QList<int>& ids)
{
    // Builds the expected texts in ID order. With an empty prefix, {12, 13, 14} gives "12", "13",
    // "14", which is what ShownIds is compared against.
    QStringList names;
    for (int id : ids)
        names << prefix + QString::number(id);
    return names;
}

QStringList FilterNames(QWidget* screen)
{
    // Relies on the screen having a combo with this object name. Every entry is read, so an extra
    // or stale site shows up in the comparison.
    const auto* combo = screen->findChild<QComboBox*>(QStringLiteral("cbDisplayFormFilterOrg"));
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

// Requests of the screen still waiting for an answer: with none, no answer can reach it any more.
int Outstanding(QWidget* screen)
{
    int pending = 0;
    // findChildren searches recursively, so workers held by nested child objects are counted too,
    // not just direct children.
    for (const HttpWorker* http : screen->findChildren<HttpWorker*>())
        pending += http->PendingRequests();
    return pending;
}

} // namespace

// Each test runs once per screen row from AddScreens. It holds each list answer at the fake server
// and then checks that late answers leave the list and the filter unchanged.
class TestLatestLists : public QObject
{
    Q_OBJECT

    GuiFixture gui;

    static void AddScreens()
    {
        // Both tests share these columns: a factory for the screen, its list path, the key its
        // records carry their ID under, whether those IDs are sent as texts, and the path its
        // filter is loaded from.
        QTest::addColumn<MakeScreen>("make");
        QTest::addColumn<QString>("listPath");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<bool>("textIds");
        QTest::addColumn<QString>("filterPath");

        // Captured by value into each lambda. The screen is therefore built inside the test body,
        // after init() has reset the fixture for that row.
        const QString email = GuiFixture::Admin();
        const QString jwt = GuiFixture::Token();
        QTest::newRow("sites") << MakeScreen([=] { return new OrganisationsWindow(nullptr, email, jwt); })
                               << "/GetOrganisations"
                               << "OrganisationID" << false << "/GetParents";
        QTest::newRow("users") << MakeScreen([=] { return new UsersWindow(nullptr, email, jwt); })
                               << "/GetUsers"
                               << "UserID" << true << kSites;
        // DevicesWindow is the only screen here whose constructor takes an extra bool, passed as
        // true.
        QTest::newRow("devices") << MakeScreen([=] { return new DevicesWindow(nullptr, email, true, jwt); })
                                 << "/GetDevices"
                                 << "UID" << true << kSites;
        QTest::newRow("dashboard groups")
            << MakeScreen([=] { return new DashboardGroupsWindow(nullptr, email, jwt); })
            << "/GetDashboardGroups"
            << "DashboardGroupID" << false << kSites;
        QTest::newRow("notifications")
            << MakeScreen([=] { return new NotificationsWindow(nullptr, email, jwt); }) << "/GetNotifications"
            << "NotificationBandID" << false << kSites;
        QTest::newRow("control bands")
            << MakeScreen([=] { return new ControlWindow(nullptr, email, jwt); }) << "/GetControlBands"
            << "ControlBandID" << false << kSites;
        QTest::newRow("reports") << MakeScreen([=] { return new ServicesWindow(nullptr, email, jwt); })
                                 << "/GetReports"
                                 << "ServiceGroupID" << false << kSites;
        QTest::newRow("solar") << MakeScreen([=] { return new OstraneWindow(nullptr, email, jwt); })
                               << "/OstraneController/GetOstraneDevices"
                               << "DeviceUID" << true << kSites;
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }

    // Runs before every data row, so responses queued or held for one screen never carry over to
    // the next.
    void init() { gui.Reset(); }

    void cleanup()
    {
        // Checks for dialogs before Finish, so a dialog raised by a late answer fails the row that
        // caused it.
        GUI_CHECK_DIALOGS(gui);
        gui.Finish();
    }

    void olderAnswersComingLastAreDropped_data() { AddScreens(); }

    // Refresh, then a second refresh (a delete's, say) that the server answers first: the answers to the
    // first, coming last, must not put site 11 back into the list or the filter.
    void olderAnswersComingLastAreDropped()
    {
        QFETCH(MakeScreen, make);
        QFETCH(QString, listPath);
        QFETCH(QString, idKey);
        QFETCH(bool, textIds);
        QFETCH(QString, filterPath);

        // Held answers reach the server but are not sent until releaseAll. Waiting for both
        // request counts ensures the first refresh is in flight before the second one starts, so
        // the two overlap.
        gui.server.enqueueResponse(listPath, FakeResponse::held(List(idKey, textIds, {11, 12, 13, 14})));
        gui.server.enqueueResponse(filterPath, FakeResponse::held(Sites({11, 12, 13, 14})));
        std::unique_ptr<DisplayForm> screen(make());
        screen->Refresh();
        QVERIFY(gui.server.waitForCount(listPath, 1));
        QVERIFY(gui.server.waitForCount(filterPath, 1));

        // These answers are not held, so the second refresh is answered while the first is still
        // pending.
        gui.server.enqueueResponse(listPath, List(idKey, textIds, {12, 13, 14}));
        gui.server.enqueueResponse(filterPath, Sites({12, 13, 14}));
        screen->Refresh();
        // QTRY_COMPARE polls the event loop, since answers arrive asynchronously. It passes once
        // the second answer has been shown.
        QTRY_COMPARE(GuiFixture::ShownIds(screen.get()), Names(QString(), {12, 13, 14}));
        QTRY_COMPARE(FilterNames(screen.get()), Names(QStringLiteral("Site "), {12, 13, 14}));

        // Lets the stale answers, which still contain site 11, arrive. The plain QCOMPARE calls
        // afterwards run only once nothing is pending, so a late overwrite cannot slip in after
        // them.
        gui.server.releaseAll();
        QTRY_COMPARE(Outstanding(screen.get()), 0);
        QCOMPARE(GuiFixture::ShownIds(screen.get()), Names(QString(), {12, 13, 14}));
        QCOMPARE(FilterNames(screen.get()), Names(QStringLiteral("Site "), {12, 13, 14}));
    }

    void backDropsWhatIsStillOnItsWay_data() { AddScreens(); }

    // The user leaves the list before its answers come: they must not fill the screen left behind.
    void backDropsWhatIsStillOnItsWay()
    {
        QFETCH(MakeScreen, make);
        QFETCH(QString, listPath);
        QFETCH(QString, idKey);
        QFETCH(bool, textIds);
        QFETCH(QString, filterPath);

        gui.server.enqueueResponse(listPath, FakeResponse::held(List(idKey, textIds, {11, 12})));
        gui.server.enqueueResponse(filterPath, FakeResponse::held(Sites({11, 12})));
        std::unique_ptr<DisplayForm> screen(make());
        // Records GoToHomeScreen so the test can check that Back emits it exactly once.
        QSignalSpy home(screen.get(), &DisplayForm::GoToHomeScreen);
        screen->Refresh();
        QVERIFY(gui.server.waitForCount(listPath, 1));
        QVERIFY(gui.server.waitForCount(filterPath, 1));

        // Back is pressed while both answers are still held at the server.
        GuiFixture::Press(screen.get(), QStringLiteral("btnDisplayFormBack"));
        QCOMPARE(home.count(), 1);
        gui.server.releaseAll();
        QTRY_COMPARE(Outstanding(screen.get()), 0);
        // Empty results mean neither held answer filled the list or the filter after the user had
        // left.
        QCOMPARE(GuiFixture::ShownIds(screen.get()), QStringList());
        QCOMPARE(FilterNames(screen.get()), QStringList());
    }
};

QTEST_MAIN(TestLatestLists)
#include "tst_latestlists.moc"
