/*
 * Qt Test cases that drive AlterNotificationsWindow through its named child widgets while
 * `gui.server` answers its requests from canned replies and `gui.answerer` answers the message and
 * input boxes it raises. `init` sets a successful reply for every endpoint the window calls. Each
 * test then builds a fresh editor through `Open`, which by default waits until the site, type and
 * (in edit mode) band lookups have filled the form. The helpers below stand in for a user picking
 * from combos, filling bounds, selecting user rows and clicking buttons. Tests then compare tree
 * texts, request bodies and the boxes seen. `cleanup` checks the dialogs, destroys the editor and
 * restores the default locale before the next case.
 */
#include "GuiFixture.h"
#include "TestSupport.h"
#include "notifications/AlterNotificationsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Title every input-problem box is expected to carry; `ExpectInputProblem` compares the last box's
// title against it.
const QString kTitle = QStringLiteral("Kelvra Qarn");

// Wraps a payload in a successful envelope with an empty message, the shape every lookup reply in
// `init` uses.
FakeResponse Ok(const QJsonValue& info)
{
    return FakeResponse::envelope(true, QString(), info);
}

// Reply for band 41: one zone on parameter 301 with bounds 0 to 12.5 and zone id 11, plus two
// severities (levels 1 and 2, ids 21 and 22) with one user each. The defaults 2 and 7 match the
// SMS row (row 1) of the types table and North Yard (index 0) of the site combo as set in `init`.
// Other values, such as 8 and 12, name a type and site absent from those lists.
QJsonObject Detail(int typeID = 2, int siteID = 7)
{
    return {
        {"NotificationDetails",
         QJsonObject{
             {"NotificationBandID", 41},
             {"Title", "Cold room"},
             {"Message", "Too warm"},
             {"Hysteresis", 5},
             {"Ignore", 10},
             {"MaxNotifications", 3},
             {"NotificationTypeID", typeID},
             {"OrganisationID", siteID},
             {"TriggerZones", QJsonArray{QJsonObject{{"TriggerZoneID", 11},
                                                     {"ParameterID", 301},
                                                     {"Parameter", "Temperature"},
                                                     {"DeviceName", "Logger 1"},
                                                     {"TriggerAbove", 0},
                                                     {"TriggerBelow", 12.5}}}},
             {"Severities",
              QJsonArray{QJsonObject{{"SeverityID", 21},
                                     {"Level", 1},
                                     {"Name", "Warning"},
                                     {"CountBeforeNextSeverity", 2},
                                     {"UsersInSeverity",
                                      QJsonArray{QJsonObject{
                                          {"UserID", "u-1"}, {"Firstname", "Ann"}, {"Lastname", "Lee"}}}}},
                         QJsonObject{{"SeverityID", 22},
                                     {"Level", 2},
                                     {"Name", "Critical"},
                                     {"CountBeforeNextSeverity", 0},
                                     {"UsersInSeverity",
                                      QJsonArray{QJsonObject{
                                          {"UserID", "u-2"}, {"Firstname", "Bo"}, {"Lastname", "Ng"}}}}}}}}}};
}

} // namespace

// Each private slot is one Qt Test case. The data slots feed rows to the case of the same name,
// and `init`/`cleanup` run around every case, so no editor or server reply leaks between them.
class TestAlterNotificationsWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Replaced by each `Open` and reset in `cleanup`. The accessors below dereference it, so they
    // are only usable after `Open`.
    std::unique_ptr<AlterNotificationsWindow> editor;

    // Looks up a widget under the current editor by object name through `Child`. The typed
    // accessors below just fix the type and name.
    template <typename T> T* Get(const char* name) const { return Child<T>(editor.get(), name); }
    QTreeWidget* Zones() const { return Get<QTreeWidget>("twNotificationsTriggerZones"); }
    QTreeWidget* Severities() const { return Get<QTreeWidget>("twNotificationsCurrentSeverities"); }
    QTableView* Types() const { return Get<QTableView>("tbNotificationsNotifTypes"); }
    QTableView* Users() const { return Get<QTableView>("tbNotificationsUsersInNotif"); }
    QComboBox* Combo(const char* name) const { return Get<QComboBox>(name); }
    QPushButton* Button(const char* name) const { return Get<QPushButton>(name); }
    QDoubleSpinBox* Bound(const char* name) const { return Get<QDoubleSpinBox>(name); }

    // Edit mode passes band id 41, which `Detail` serves; create mode passes 0. The waits expect
    // the 2 sites and 3 types from `init`, so a test that changes those replies passes
    // `waitForLookups` false and paces the replies itself. In edit mode the wait for 2 severities
    // shows the detail reply has been applied to the trees.
    void Open(bool editing, bool waitForLookups = true)
    {
        editor = std::make_unique<AlterNotificationsWindow>(nullptr, GuiFixture::Admin(), editing,
                                                            editing ? 41 : 0, QStringLiteral("jwt-1"));
        if (waitForLookups) {
            // QTRY_ macros keep spinning the event loop until the condition holds or they time
            // out, which is how the asynchronous replies get delivered.
            QTRY_COMPARE(Combo("cbNotificationsNotifOrg")->count(), 2);
            QTRY_VERIFY(Types()->model() && Types()->model()->rowCount() == 3);
        }
        if (editing && waitForLookups)
            QTRY_COMPARE(Severities()->topLevelItemCount(), 2);
    }

    // `setCurrentIndex` does not emit `activated`, which Qt emits only on user interaction. So the
    // signal is emitted by hand, letting the window's handlers run as they would for a real pick.
    void Activate(const char* name, int index)
    {
        QComboBox* combo = Combo(name);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Picking a site makes the window ask for that site's devices and users. The waits expect the
    // 2 devices and 3 users from `init`.
    void PickSite(int index)
    {
        Activate("cbNotificationsNotifOrg", index);
        QTRY_COMPARE(Combo("cbNotificationsNotifDevice")->count(), 2);
        QTRY_VERIFY(Users()->model() && Users()->model()->rowCount() == 3);
    }

    // The parameter combo only fills once a device is activated, so the wait for its 2 rows must
    // come before picking a parameter.
    void PickDeviceAndParameter(int device, int parameter)
    {
        Activate("cbNotificationsNotifDevice", device);
        QTRY_COMPARE(Combo("cbNotificationsNotifParam")->count(), 2);
        Activate("cbNotificationsNotifParam", parameter);
    }

    // The lower bound goes into the TriggerAbove box and the upper into TriggerBelow. `zoneBounds`
    // shows these become the "lower <= x <= upper" text. The same button reads "Update" while a
    // zone is being edited.
    void AddZone(double lower, double upper)
    {
        Bound("sbNotificationsTriggerAbove")->setValue(lower);
        Bound("sbNotificationsTriggerBelow")->setValue(upper);
        Button("btnNotificationsAddParameters")->click();
    }

    // Clears first, so an empty list leaves nothing selected. Column 1 is used because column 0 of
    // the types table is hidden; the Rows flag still selects the whole row. Rows are selected in
    // the order given, which `severityRules` relies on.
    static void SelectRows(QTableView* view, std::initializer_list<int> rows)
    {
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Users by row: 0 Ann Lee (u-1), 1 Bo Ng (u-2), 2 Cy Oh (u-3).
    void AddSeverity(const QString& name, std::initializer_list<int> users, int count, bool final = false)
    {
        // The final box is set before the count because a final severity leaves the count box
        // disabled, as `severityRules` checks. Final severities therefore keep whatever count the
        // box had; every caller passes 0 for them.
        Get<QCheckBox>("chbNotificationsFinalSeverity")->setChecked(final);
        if (!final)
            Get<QSpinBox>("sbNotificationsCountInSeverity")->setValue(count);
        Get<QLineEdit>("edtNotificationsSeverityName")->setText(name);
        SelectRows(Users(), users);
        Button("btnNotificationsAddSeverity")->click();
    }

    // `child` -1 clicks the severity row itself; any other value clicks that user row beneath it.
    // `itemClicked` is emitted by hand because `setCurrentItem` alone does not emit it, and the
    // window enables its edit, remove and insert buttons from the click.
    void ClickSeverity(int top, int child = -1)
    {
        QTreeWidgetItem* item = Severities()->topLevelItem(top);
        if (child >= 0)
            item = item->child(child);
        Severities()->setCurrentItem(item);
        emit Severities()->itemClicked(item, 0);
    }

    // Same as `ClickSeverity` for the zone tree, which has no child rows.
    void ClickZone(int row)
    {
        QTreeWidgetItem* item = Zones()->topLevelItem(row);
        Zones()->setCurrentItem(item);
        emit Zones()->itemClicked(item, 0);
    }

    // Flattens the severity tree to "name/count/user ids", taking each user's id from column 4 of
    // its child row. `Detail` yields "Warning/2/u-1". A severity whose users were all removed
    // yields a trailing slash, as in "Warning/2/".
    QStringList SeverityRows() const
    {
        QStringList rows;
        for (int i = 0; i < Severities()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* severity = Severities()->topLevelItem(i);
            QStringList users;
            for (int j = 0; j < severity->childCount(); ++j)
                users.append(severity->child(j)->text(4));
            rows.append(severity->text(0) + "/" + severity->text(1) + "/" + users.join(','));
        }
        return rows;
    }

    // The band of a create with title, message, a zone on site North Yard, and a final severity.
    void FillValidBand()
    {
        Get<QLineEdit>("edtNotificationsNotifTitle")->setText("Cold room");
        Get<QLineEdit>("edtNotificationsNotifMessage")->setText("Too warm");
        PickSite(0);
        PickDeviceAndParameter(0, 0);
        // North Yard, Logger 1 and Temperature (parameter 301) with bounds -1.5 and 20. This is
        // the zone `twoTypesGiveTwoCreates` expects on the wire.
        AddZone(-1.5, 20);
        AddSeverity("Warning", {0}, 2);
        // Warning holds Ann with count 2, and Critical is final with Bo and Cy. This becomes the
        // two severities at levels 1 and 2 in the create body.
        AddSeverity("Critical", {1, 2}, 0, true);
    }

    // The caller must enqueue an accept answer before the action that raises the box. After the
    // checks, the answerer's record is cleared so the next call again waits for exactly one box.
    void ExpectInputProblem(const QString& text)
    {
        QVERIFY2(gui.answerer.waitForDialogs(1), qPrintable("no box for: " + text));
        QCOMPARE(gui.answerer.seen().last().title, kTitle);
        QCOMPARE(gui.answerer.seen().last().icon, int(QMessageBox::Information));
        QCOMPARE(gui.answerer.seen().last().text, text);
        gui.answerer.clear();
    }

private slots:
    // Registering `stNOTIF_OBJECT` lets values of that type travel through queued connections and
    // be recorded by QSignalSpy.
    void initTestCase()
    {
        QVERIFY(gui.Start());
        qRegisterMetaType<stNOTIF_OBJECT>();
    }

    // Every case starts from these replies: 2 sites (ids 7 and 9), 3 types (ids 1, 2, 3), 2
    // devices, 2 parameters (ids 301, 302) and 3 users (u-1 to u-3). A test may override any of
    // them before `Open`.
    void init()
    {
        gui.Reset();
        gui.server.setResponse("/GetOrganisations",
                               Ok(QJsonArray{QJsonObject{{"OrganisationID", 7}, {"Name", "North Yard"}},
                                             QJsonObject{{"OrganisationID", 9}, {"Name", "South Yard"}}}));
        gui.server.setResponse("/GetNotificationTypes",
                               Ok(QJsonArray{QJsonObject{{"NotificationTypeID", 1}, {"Type", "E-mail"}},
                                             QJsonObject{{"NotificationTypeID", 2}, {"Type", "SMS"}},
                                             QJsonObject{{"NotificationTypeID", 3}, {"Type", "Push"}}}));
        gui.server.setResponse("/GetDevicesInOrganisation",
                               Ok(QJsonArray{QJsonObject{{"DeviceID", "D-1"}, {"Name", "Logger 1"}},
                                             QJsonObject{{"DeviceID", "D-2"}, {"Name", "Pump 2"}}}));
        gui.server.setResponse(
            "/GetDeviceParameters",
            Ok(QJsonObject{
                {"Parameters", QJsonArray{QJsonObject{{"ParameterID", 301}, {"Name", "Temperature"}},
                                          QJsonObject{{"ParameterID", 302}, {"Name", "Humidity"}}}}}));
        gui.server.setResponse(
            "/GetUsersInOrganisation",
            Ok(QJsonArray{QJsonObject{{"UserID", "u-1"}, {"FirstName", "Ann"}, {"LastName", "Lee"}},
                          QJsonObject{{"UserID", "u-2"}, {"FirstName", "Bo"}, {"LastName", "Ng"}},
                          QJsonObject{{"UserID", "u-3"}, {"FirstName", "Cy"}, {"LastName", "Oh"}}}));
        gui.server.setResponse("/GetNotificationDetail", Ok(Detail()));
        // Result code 0 is what these tests treat as success. The cases that expect a refusal set
        // code 7 instead.
        gui.server.setResponse("/CreateNotification", FakeResponse::resultCode(0));
        gui.server.setResponse("/EditNotification", FakeResponse::resultCode(0));
    }

    void cleanup()
    {
        // Dialogs are checked while the editor still exists. The editor is then destroyed, and
        // deferred deletes are flushed so objects queued with deleteLater are gone before
        // `gui.Finish`.
        GUI_CHECK_DIALOGS(gui);
        editor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gui.Finish();
        // `zoneBounds` switches the default locale to German, so the C locale is restored for
        // later cases.
        QLocale::setDefault(QLocale::c());
    }

    void formStartsPerMode_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("create") << false;
        QTest::newRow("edit") << true;
    }

    void formStartsPerMode()
    {
        QFETCH(bool, editing);
        Open(editing);
        QCOMPARE(Button("btnNotificationsCreateNotification")->text(), editing ? "Update" : "Create");
        // Edit mode allows one type because a loaded band has a single type. Create mode allows
        // several because each selected type yields its own create request, as
        // `twoTypesGiveTwoCreates` shows.
        QCOMPARE(Types()->selectionMode(),
                 editing ? QAbstractItemView::SingleSelection : QAbstractItemView::MultiSelection);
        QVERIFY(Types()->isColumnHidden(0));
        QCOMPARE(Button("btnNotificationsAddParameters")->text(), QStringLiteral("Add"));
        QCOMPARE(Button("btnNotificationsAddSeverity")->text(), QStringLiteral("Add"));
        // Remove, edit and insert act on a clicked row, so none of them is enabled until a zone or
        // severity is clicked.
        for (const char* disabled : {"btnNotificationsRemoveParameter", "btnNotificationsEditTriggerZone",
                                     "btnNotificationsRemoveSeverity", "btnNotificationsEditSeverity",
                                     "btnNotificationsInsertSeverity"})
            QVERIFY2(!Button(disabled)->isEnabled(), disabled);
        for (const char* name :
             {"cbNotificationsNotifOrg", "cbNotificationsNotifDevice", "cbNotificationsNotifParam"})
            QCOMPARE(Combo(name)->insertPolicy(), QComboBox::NoInsert);
        // In edit mode the band's site 7 is North Yard at index 0. Create mode starts with no site
        // chosen.
        QCOMPARE(Combo("cbNotificationsNotifOrg")->currentIndex(), editing ? 0 : -1);
        if (!editing) {
            QCOMPARE(Get<QSpinBox>("sbNotificationsHysteresis")->value(), 0);
            QCOMPARE(Get<QSpinBox>("sbNotificationsIgnore")->value(), 0);
            QCOMPARE(Get<QSpinBox>("sbNotificationsMaxNotif")->value(), 1);
            QCOMPARE(Bound("sbNotificationsTriggerAbove")->text(), QStringLiteral("0.00"));
            QCOMPARE(Bound("sbNotificationsTriggerBelow")->text(), QStringLiteral("0.00"));
        }
    }

    // The details are asked for once, only after both the sites and the types answered with success.
    void lookupGating_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("secondFails");
        QTest::addColumn<int>("details");

        QTest::newRow("sites, then types") << "/GetOrganisations" << false << 1;
        QTest::newRow("types, then sites") << "/GetNotificationTypes" << false << 1;
        QTest::newRow("types refused") << "/GetOrganisations" << true << 0;
        QTest::newRow("sites refused") << "/GetNotificationTypes" << true << 0;
    }

    // Both lookup replies are held so the test decides which lands first. The detail request must
    // not go out after the first reply alone. It must go out once both succeed, and not at all if
    // the second fails. The final wait checks that no late or duplicate detail request follows.
    void lookupGating()
    {
        QFETCH(QString, first);
        QFETCH(bool, secondFails);
        QFETCH(int, details);
        // For example, with first "/GetNotificationTypes" the second is "/GetOrganisations".
        const QString second = first == "/GetOrganisations" ? "/GetNotificationTypes" : "/GetOrganisations";
        FakeResponse firstAnswer =
            first == "/GetOrganisations"
                ? Ok(QJsonArray{QJsonObject{{"OrganisationID", 7}, {"Name", "North Yard"}}})
                : Ok(QJsonArray{QJsonObject{{"NotificationTypeID", 2}, {"Type", "SMS"}}});
        FakeResponse secondAnswer =
            secondFails ? FakeResponse::envelope(false, "Not now.", QJsonValue())
            : second == "/GetOrganisations"
                ? Ok(QJsonArray{QJsonObject{{"OrganisationID", 7}, {"Name", "North Yard"}}})
                : Ok(QJsonArray{QJsonObject{{"NotificationTypeID", 2}, {"Type", "SMS"}}});
        // A held reply is only sent when the test releases it, so both requests can be in flight
        // at once.
        firstAnswer.hold = true;
        secondAnswer.hold = true;
        gui.server.setResponse(first, firstAnswer);
        gui.server.setResponse(second, secondAnswer);
        // A refused lookup raises an error box, and the answerer needs an answer queued for it.
        if (secondFails)
            gui.answerer.enqueue(DialogAnswer::accept());

        // The default waits in `Open` expect 2 sites and 3 types, but these replies carry one of
        // each, so waiting is left to this test.
        Open(true, false);
        QVERIFY(gui.server.waitForCount(first, 1));
        QVERIFY(gui.server.waitForCount(second, 1));
        QVERIFY(gui.server.releaseNext(first));
        // Gives the event loop time to send a detail request too early, if the window were going
        // to.
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/GetNotificationDetail"), 0);
        QVERIFY(gui.server.releaseNext(second));
        if (secondFails) {
            QVERIFY(gui.answerer.waitForDialogs(1));
            QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Critical));
            // The box shows the envelope's message followed by a CR LF pair.
            QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("Not now.\r\n"));
        } else {
            QVERIFY(gui.server.waitForCount("/GetNotificationDetail", 1));
            // The detail request names band 41, the id `Open` passes in edit mode.
            QCOMPARE(gui.server.requests("/GetNotificationDetail").at(0).json(),
                     (QJsonObject{{"NotificationBandID", 41}}));
        }
        QTest::qWait(200);
        QCOMPARE(gui.server.count("/GetNotificationDetail"), details);
    }

    void loadsBand()
    {
        Open(true);
        QCOMPARE(Get<QLineEdit>("edtNotificationsNotifTitle")->text(), QStringLiteral("Cold room"));
        QCOMPARE(Get<QLineEdit>("edtNotificationsNotifMessage")->text(), QStringLiteral("Too warm"));
        QCOMPARE(Get<QSpinBox>("sbNotificationsHysteresis")->value(), 5);
        QCOMPARE(Get<QSpinBox>("sbNotificationsIgnore")->value(), 10);
        QCOMPARE(Get<QSpinBox>("sbNotificationsMaxNotif")->value(), 3);
        // Type id 2 in `Detail` is SMS, the second row of the types table.
        const QModelIndexList types = Types()->selectionModel()->selectedRows(0);
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.at(0).row(), 1);

        QCOMPARE(Zones()->topLevelItemCount(), 1);
        const QTreeWidgetItem* zone = Zones()->topLevelItem(0);
        // Zone columns: 0 is "device | parameter", 1 the range text, 2 the parameter id, 3 the
        // upper bound (TriggerBelow), 4 the lower (TriggerAbove) and 5 the zone id. Loaded bounds
        // appear as "0" and "12.5", not with two decimals.
        QCOMPARE(zone->text(0), QStringLiteral("Logger 1 | Temperature"));
        QCOMPARE(zone->text(1), QStringLiteral("0 <= x <= 12.5"));
        QCOMPARE(zone->text(2), QStringLiteral("301"));
        QCOMPARE(zone->text(3), QStringLiteral("12.5"));
        QCOMPARE(zone->text(4), QStringLiteral("0"));
        QCOMPARE(zone->text(5), QStringLiteral("11"));
        // Columns 2 to 5 hold ids and raw values, hidden in both trees.
        for (int column : {2, 3, 4, 5}) {
            QVERIFY(Zones()->isColumnHidden(column));
            QVERIFY(Severities()->isColumnHidden(column));
        }

        // Severity rows put the name in column 0, the count in column 1 and the kind in column 3.
        // User rows put the full name in column 0 and the user id in column 4.
        QCOMPARE(SeverityRows(), (QStringList{"Warning/2/u-1", "Critical/0/u-2"}));
        QCOMPARE(Severities()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Ann Lee"));
        QCOMPARE(Severities()->topLevelItem(0)->text(3), QStringLiteral("Severity"));
        QCOMPARE(Severities()->topLevelItem(0)->child(0)->text(3), QStringLiteral("User"));
        QCOMPARE(Combo("cbNotificationsNotifOrg")->currentIndex(), 0);
        // Loading a band asks for the users of its site 7 but not for its devices; devices are
        // only fetched on a site pick.
        QVERIFY(gui.server.waitForCount("/GetUsersInOrganisation", 1));
        QCOMPARE(gui.server.requests("/GetUsersInOrganisation").at(0).json(),
                 (QJsonObject{{"OrganisationID", 7}}));
        QCOMPARE(gui.server.count("/GetDevicesInOrganisation"), 0);
    }

    // Type 8 and site 12 are in neither lookup list, so no type row is selected and the site combo
    // stays empty. The users request still uses the band's own site id 12.
    void loadsBandOfUnknownTypeAndSite()
    {
        gui.server.setResponse("/GetNotificationDetail", Ok(Detail(8, 12)));
        Open(true);
        QVERIFY(Types()->selectionModel()->selectedRows(0).isEmpty());
        QCOMPARE(Combo("cbNotificationsNotifOrg")->currentIndex(), -1);
        QVERIFY(gui.server.waitForCount("/GetUsersInOrganisation", 1));
        QCOMPARE(gui.server.requests("/GetUsersInOrganisation").at(0).json(),
                 (QJsonObject{{"OrganisationID", 12}}));
    }

    // A late answer for a site the user has left must not replace the lists of the site now chosen.
    void lateLookUpAnswerIsDropped()
    {
        Open(false);
        // Queued for the first device request only. The second request, for North Yard, gets the
        // `init` reply, as `PickSite`'s wait for two devices shows.
        FakeResponse slow = Ok(QJsonArray{QJsonObject{{"DeviceID", "D-9"}, {"Name", "Old site device"}}});
        slow.hold = true;
        gui.server.enqueueResponse("/GetDevicesInOrganisation", slow);
        // Index 1 is South Yard (id 9). Its device reply stays held while the user moves on to
        // North Yard.
        Activate("cbNotificationsNotifOrg", 1);
        QVERIFY(gui.server.waitForCount("/GetDevicesInOrganisation", 1));
        PickSite(0);
        QCOMPARE(gui.server.requests("/GetDevicesInOrganisation").at(1).json(),
                 (QJsonObject{{"OrganisationID", 7}}));
        // Lets the stale South Yard reply arrive. After the wait, the device combo must still hold
        // North Yard's two devices, starting with Logger 1.
        gui.server.releaseAll();
        QTest::qWait(200);
        QCOMPARE(Combo("cbNotificationsNotifDevice")->count(), 2);
        QCOMPARE(Combo("cbNotificationsNotifDevice")->itemText(0), QStringLiteral("Logger 1"));
    }

    void zoneBounds_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("German") << "de_DE";
    }

    // The tree shows the bounds with a point in every locale, and the wire carries what the tree shows.
    void zoneBounds()
    {
        // The locale is set before `Open` so the window's spin boxes are built under it.
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        Open(false);
        Get<QLineEdit>("edtNotificationsNotifTitle")->setText("Cold room");
        Get<QLineEdit>("edtNotificationsNotifMessage")->setText("Too warm");
        PickSite(0);
        // Pump 2 and Humidity (parameter 302), so the zone text and id can be told apart from
        // `Detail`'s Logger 1 and Temperature.
        PickDeviceAndParameter(1, 1);
        // The spin box itself speaks the user's locale.
        Bound("sbNotificationsTriggerAbove")->setValue(-1.5);
        QCOMPARE(Bound("sbNotificationsTriggerAbove")->text(), locale == "C" ? "-1.50" : "-1,50");
        AddZone(-1.5, 20);
        QCOMPARE(Zones()->topLevelItemCount(), 1);
        const QTreeWidgetItem* zone = Zones()->topLevelItem(0);
        QCOMPARE(zone->text(0), QStringLiteral("Pump 2 | Humidity"));
        // With the German locale the spin box shows "-1,50", yet the tree shows "-1.50" and
        // "20.00" with a point and two decimals.
        QCOMPARE(zone->text(1), QStringLiteral("-1.50 <= x <= 20.00"));
        QCOMPARE(zone->text(2), QStringLiteral("302"));
        // A zone added in the form has no zone id yet, so column 5 is empty.
        QCOMPARE(zone->text(5), QString());
        // The combos and bounds are ready for the next zone; the site stays.
        QCOMPARE(Combo("cbNotificationsNotifOrg")->currentIndex(), 0);
        QCOMPARE(Combo("cbNotificationsNotifDevice")->currentIndex(), -1);
        QCOMPARE(Combo("cbNotificationsNotifParam")->currentIndex(), -1);
        QCOMPARE(Bound("sbNotificationsTriggerAbove")->value(), 0.0);

        AddSeverity("Critical", {0}, 0, true);
        // Row 0 is E-mail. At least one type must be chosen before a save is attempted.
        SelectRows(Types(), {0});
        // The first answer fills the reason input box; the second accepts the success box.
        gui.answerer.enqueue(DialogAnswer::reason("New"));
        gui.answerer.enqueue(DialogAnswer::accept());
        Button("btnNotificationsCreateNotification")->click();
        QVERIFY(gui.server.waitForCount("/CreateNotification", 1));
        const QByteArray body = gui.server.requests("/CreateNotification").at(0).body;
        // The raw body is searched so a comma decimal would show up. The bounds are sent as JSON
        // numbers, -1.5 and 20, with TriggerBelow as the last key of the zone.
        QVERIFY2(body.contains("\"TriggerAbove\": -1.5,"), body.constData());
        QVERIFY2(body.contains("\"TriggerBelow\": 20\n"), body.constData());
        QVERIFY(gui.answerer.waitForDialogs(2));
    }

    void zoneBoundsChecked_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << 5.0 << 5.0 << true;
        // Equal bounds form a valid zone. A lower bound even 0.01 above the upper one raises a box
        // and adds no row.
        QTest::newRow("lower above upper") << 5.01 << 5.0 << false;
    }

    void zoneBoundsChecked()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(bool, accepted);
        Open(false);
        PickSite(0);
        PickDeviceAndParameter(0, 0);
        if (!accepted)
            gui.answerer.enqueue(DialogAnswer::accept());
        AddZone(lower, upper);
        QCOMPARE(Zones()->topLevelItemCount(), accepted ? 1 : 0);
        if (!accepted)
            ExpectInputProblem("Please select valid trigger conditions");
        // Nothing chosen: a zone needs a site, a device and a parameter.
        Combo("cbNotificationsNotifParam")->setCurrentIndex(-1);
        gui.answerer.enqueue(DialogAnswer::accept());
        AddZone(1, 2);
        ExpectInputProblem("Please select an organisation, device and a parameter.");
        QCOMPARE(Zones()->topLevelItemCount(), accepted ? 1 : 0);
    }

    void zoneEditThenAddAppends()
    {
        Open(true);
        ClickZone(0);
        // Editing copies the zone's bounds back into the spin boxes, locks the site combo and
        // turns Add into Update.
        Button("btnNotificationsEditTriggerZone")->click();
        QVERIFY(!Combo("cbNotificationsNotifOrg")->isEnabled());
        QCOMPARE(Bound("sbNotificationsTriggerAbove")->value(), 0.0);
        QCOMPARE(Bound("sbNotificationsTriggerBelow")->value(), 12.5);
        QCOMPARE(Button("btnNotificationsAddParameters")->text(), QStringLiteral("Update"));
        // The update rewrites row 0 in place. It keeps the zone's name and id 11 and formats the
        // new bounds with two decimals, then restores Add and unlocks the site.
        AddZone(1.25, 30);
        const QTreeWidgetItem* zone = Zones()->topLevelItem(0);
        QCOMPARE(zone->text(1), QStringLiteral("1.25 <= x <= 30.00"));
        QCOMPARE(zone->text(0), QStringLiteral("Logger 1 | Temperature"));
        QCOMPARE(zone->text(5), QStringLiteral("11"));
        QCOMPARE(Button("btnNotificationsAddParameters")->text(), QStringLiteral("Add"));
        QVERIFY(Combo("cbNotificationsNotifOrg")->isEnabled());

        PickSite(0);
        PickDeviceAndParameter(0, 1);
        // After the update, a new zone is appended as row 1 instead of overwriting the edited row.
        AddZone(2, 3);
        QCOMPARE(Zones()->topLevelItemCount(), 2);
        QCOMPARE(Zones()->topLevelItem(1)->text(0), QStringLiteral("Logger 1 | Humidity"));
    }

    void severityRules()
    {
        Open(false);
        PickSite(0);
        AddSeverity("Warning", {0, 1}, 3);
        QCOMPARE(SeverityRows(), (QStringList{"Warning/3/u-1,u-2"}));
        // A newly added severity is expanded so its user rows show.
        QVERIFY(Severities()->topLevelItem(0)->isExpanded());

        gui.answerer.enqueue(DialogAnswer::accept());
        AddSeverity("", {0}, 1);
        ExpectInputProblem("Please provide a name for the severity.");
        gui.answerer.enqueue(DialogAnswer::accept());
        AddSeverity("Alarm", {}, 1);
        ExpectInputProblem("Please select users to be in the severity.");
        // A user row's name counts too.
        gui.answerer.enqueue(DialogAnswer::accept());
        AddSeverity("Bo Ng", {2}, 1);
        ExpectInputProblem("There is allready a severity named Bo Ng");

        // The first final severity is accepted; the second, Fatal, is refused with a box.
        AddSeverity("Critical", {2}, 0, true);
        gui.answerer.enqueue(DialogAnswer::accept());
        AddSeverity("Fatal", {2}, 0, true);
        ExpectInputProblem("There is allready a final severity.");

        // Adding users to an existing severity stops at the first one already there; earlier ones stay.
        ClickSeverity(1);
        // Editing loads the severity's name and final state into the form and disables the count
        // box because it is final.
        Button("btnNotificationsEditSeverity")->click();
        QCOMPARE(Get<QLineEdit>("edtNotificationsSeverityName")->text(), QStringLiteral("Critical"));
        QVERIFY(Get<QCheckBox>("chbNotificationsFinalSeverity")->isChecked());
        QVERIFY(!Get<QSpinBox>("sbNotificationsCountInSeverity")->isEnabled());
        gui.answerer.enqueue(DialogAnswer::accept());
        // Users are handled in selection order: Ann (u-1) is appended, then Cy (u-3) is already in
        // Critical, so the box appears and Bo is never reached.
        SelectRows(Users(), {0, 2, 1});
        Button("btnNotificationsAddSeverity")->click();
        ExpectInputProblem("The user is allready assigned to the Critical severity.");
        QCOMPARE(SeverityRows(), (QStringList{"Warning/3/u-1,u-2", "Critical/0/u-3,u-1"}));

        // Update checks neither the name nor the final severity.
        Get<QLineEdit>("edtNotificationsSeverityName")->setText("Warning");
        Users()->clearSelection();
        // With no users selected, the update only renames. The second severity becomes "Warning"
        // even though that name exists, and the form returns to Add with the final box cleared.
        Button("btnNotificationsAddSeverity")->click();
        QCOMPARE(SeverityRows(), (QStringList{"Warning/3/u-1,u-2", "Warning/0/u-3,u-1"}));
        QCOMPARE(Button("btnNotificationsAddSeverity")->text(), QStringLiteral("Add"));
        QVERIFY(!Get<QCheckBox>("chbNotificationsFinalSeverity")->isChecked());
    }

    void insertAboveLandsAboveAndIsNeverFinal()
    {
        // `Detail` loads Warning (level 1) and Critical (level 2).
        Open(true);
        PickSite(0);
        ClickSeverity(1);
        // Inserting above Critical turns Add into Insert and disables the final box, so an
        // inserted severity cannot be final.
        Button("btnNotificationsInsertSeverity")->click();
        QCOMPARE(Button("btnNotificationsAddSeverity")->text(), QStringLiteral("Insert"));
        QVERIFY(!Get<QCheckBox>("chbNotificationsFinalSeverity")->isEnabled());
        Get<QSpinBox>("sbNotificationsCountInSeverity")->setValue(4);
        Get<QLineEdit>("edtNotificationsSeverityName")->setText("Alarm");
        SelectRows(Users(), {2});
        Button("btnNotificationsAddSeverity")->click();
        // The new Alarm row lands directly above the clicked Critical row, with its count of 4 and
        // user u-3.
        QCOMPARE(SeverityRows(), (QStringList{"Warning/2/u-1", "Alarm/4/u-3", "Critical/0/u-2"}));
        QCOMPARE(Button("btnNotificationsAddSeverity")->text(), QStringLiteral("Add"));
        QVERIFY(Get<QCheckBox>("chbNotificationsFinalSeverity")->isEnabled());
        // After the insert the form returns to Add and the final box is enabled again. Insert
        // stays disabled until another severity is clicked.
        QVERIFY(!Button("btnNotificationsInsertSeverity")->isEnabled());
    }

    // Remove ends every mode: the next Add or Update never writes through a row that is gone.
    void removeInModeThenUpdate_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("severities");
        QTest::addColumn<int>("zones");

        // Zone mode removes the only zone being edited, so the next add is a new row. In the
        // severity modes, removing Warning leaves Late appended at the end, even for insert above,
        // because the insert mode ended with the removal.
        QTest::newRow("zone edit") << "zone" << QStringList{"Warning/2/u-1", "Critical/0/u-2"} << 1;
        QTest::newRow("severity edit") << "edit" << QStringList{"Critical/0/u-2", "Late/5/u-3"} << 1;
        QTest::newRow("insert above") << "insert" << QStringList{"Critical/0/u-2", "Late/5/u-3"} << 1;
        // Here the removal hits Warning's only user row, not Warning itself, so Warning stays with
        // no users.
        QTest::newRow("severity edit, user row removed")
            << "edit-user" << QStringList{"Warning/2/", "Critical/0/u-2", "Late/5/u-3"} << 1;
    }

    void removeInModeThenUpdate()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, severities);
        QFETCH(int, zones);
        Open(true);
        PickSite(0);
        if (mode == "zone") {
            ClickZone(0);
            Button("btnNotificationsEditTriggerZone")->click();
            // Removing the zone under edit empties the tree and turns Update back into Add.
            Button("btnNotificationsRemoveParameter")->click();
            QCOMPARE(Zones()->topLevelItemCount(), 0);
            QCOMPARE(Button("btnNotificationsAddParameters")->text(), QStringLiteral("Add"));
            PickDeviceAndParameter(1, 0);
            AddZone(1, 2);
            // The new pick becomes a fresh row reading "Pump 2 | Temperature", not an update of
            // the removed zone.
            QCOMPARE(Zones()->topLevelItem(0)->text(0), QStringLiteral("Pump 2 | Temperature"));
        } else {
            ClickSeverity(0);
            Button(mode == "insert" ? "btnNotificationsInsertSeverity" : "btnNotificationsEditSeverity")
                ->click();
            if (mode == "edit-user")
                ClickSeverity(0, 0);
            Button("btnNotificationsRemoveSeverity")->click();
            QCOMPARE(Button("btnNotificationsAddSeverity")->text(), QStringLiteral("Add"));
            AddSeverity("Late", {2}, 5);
        }
        QCOMPARE(SeverityRows(), severities);
        QCOMPARE(Zones()->topLevelItemCount(), zones);
    }

    // Each check in turn: the box of the first one that fails, and nothing sent.
    void saveChecksInOrder()
    {
        Open(false);
        // Each call queues an accept for the expected box, clicks save and checks that the box
        // matches `problem`.
        auto save = [this](const QString& problem) {
            gui.answerer.enqueue(DialogAnswer::accept());
            Button("btnNotificationsCreateNotification")->click();
            ExpectInputProblem(problem);
        };
        // With the form blank, the first check is on the starred required fields.
        save("Please fill in all the required fields indicated with *");
        Get<QLineEdit>("edtNotificationsNotifTitle")->setText("Cold room");
        // A title alone still fails the same check; the message is required too.
        save("Please fill in all the required fields indicated with *");
        Get<QLineEdit>("edtNotificationsNotifMessage")->setText("Too warm");
        save("Please select the notification type.");
        SelectRows(Types(), {0});
        save("Please add notification trigger zones.");
        PickSite(0);
        PickDeviceAndParameter(0, 0);
        AddZone(0, 1);
        save("Please add severities to the notification.");
        AddSeverity("Warning", {0}, 2);
        AddSeverity("Critical", {1}, 0, true);
        // Removing Bo, Critical's only user, leaves a severity with no users, which is the last
        // check before the reason is asked.
        ClickSeverity(1, 0);
        Button("btnNotificationsRemoveSeverity")->click();
        save("Please add users to all severities.");
        QCOMPARE(gui.server.count("/CreateNotification"), 0);

        // Cancelling the reason sends nothing, but the levels are written.
        ClickSeverity(1);
        // Edit mode with Bo selected re-adds him, so every check passes and the reason box is
        // reached.
        Button("btnNotificationsEditSeverity")->click();
        SelectRows(Users(), {1});
        Button("btnNotificationsAddSeverity")->click();
        gui.answerer.enqueue(DialogAnswer::cancel());
        Button("btnNotificationsCreateNotification")->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        // The reason is asked in a QInputDialog naming the band's title.
        QCOMPARE(gui.answerer.seen().at(0).className, QStringLiteral("QInputDialog"));
        QCOMPARE(gui.answerer.seen().at(0).text,
                 QStringLiteral("Are you sure you want to create Cold room notification?\r\nReason:"));
        // Levels are written into column 2 in tree order (1, then 2) before the reason box opens,
        // so they stay even though the save was cancelled.
        QCOMPARE(Severities()->topLevelItem(0)->text(2), QStringLiteral("1"));
        QCOMPARE(Severities()->topLevelItem(1)->text(2), QStringLiteral("2"));
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/CreateNotification"), 0);
    }

    void twoTypesGiveTwoCreates()
    {
        Open(false);
        FillValidBand();
        Get<QSpinBox>("sbNotificationsHysteresis")->setValue(5);
        // Rows 2 and 0 are Push (id 3) and E-mail (id 1).
        SelectRows(Types(), {2, 0});
        for (int i = 0; i < 2; ++i) {
            // Both creates are held so the test can check that no box appears until the last reply
            // arrives.
            FakeResponse held = FakeResponse::resultCode(0);
            held.hold = true;
            gui.server.enqueueResponse("/CreateNotification", held);
        }
        QSignalSpy done(editor.get(), &AlterNotificationsWindow::GoToMainScreen);
        gui.answerer.enqueue(DialogAnswer::reason("Two channels"));
        gui.answerer.enqueue(DialogAnswer::accept());
        // The click is queued so it runs from the event loop that `waitForCount` spins, not inside
        // this call, while the answerer handles the reason and success boxes.
        QMetaObject::invokeMethod(Button("btnNotificationsCreateNotification"), "click",
                                  Qt::QueuedConnection);
        QVERIFY(gui.server.waitForCount("/CreateNotification", 2));

        // The type id is taken out of each body before the bodies are compared. The two creates
        // must be identical apart from type, and together carry types 1 and 3 in either order.
        QJsonObject first = gui.server.requests("/CreateNotification").at(0).json();
        QJsonObject second = gui.server.requests("/CreateNotification").at(1).json();
        QSet<int> types;
        for (QJsonObject* body : {&first, &second}) {
            QJsonObject band = body->value("NotificationObject").toObject();
            types.insert(band.take("NotificationTypeID").toInt());
            body->insert("NotificationObject", band);
        }
        QCOMPARE(types, (QSet<int>{1, 3}));
        QCOMPARE(first, second);
        const QJsonObject band = first.value("NotificationObject").toObject();
        // The band is sent with the signed-in user's e-mail and the typed reason.
        QCOMPARE(first.value("UserEmail"), QJsonValue(GuiFixture::Admin()));
        QCOMPARE(first.value("Reason"), QJsonValue("Two channels"));
        QCOMPARE(band.value("Hysteresis"), QJsonValue(5));
        // MaxNotifications is 1, the form's create-mode default from `formStartsPerMode`;
        // Hysteresis carries the value set above.
        QCOMPARE(band.value("MaxNotifications"), QJsonValue(1));
        // A create sends no band id, no zone ids and no severity ids, and names users only by
        // UserID.
        QVERIFY(!band.contains("NotificationBandID"));
        QCOMPARE(
            band.value("TriggerZones").toArray(),
            (QJsonArray{QJsonObject{{"ParameterID", 301}, {"TriggerAbove", -1.5}, {"TriggerBelow", 20}}}));
        QCOMPARE(band.value("Severities").toArray(),
                 (QJsonArray{QJsonObject{{"Level", 1},
                                         {"Name", "Warning"},
                                         {"CountBeforeNextSeverity", 2},
                                         {"UsersInSeverity", QJsonArray{QJsonObject{{"UserID", "u-1"}}}}},
                             QJsonObject{{"Level", 2},
                                         {"Name", "Critical"},
                                         {"CountBeforeNextSeverity", 0},
                                         {"UsersInSeverity", QJsonArray{QJsonObject{{"UserID", "u-2"}},
                                                                        QJsonObject{{"UserID", "u-3"}}}}}}));

        QVERIFY(gui.server.releaseNext("/CreateNotification"));
        QTest::qWait(100);
        QCOMPARE(gui.answerer.seen().size(), 1); // no box before the last reply
        QVERIFY(gui.server.releaseNext("/CreateNotification"));
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(1).icon, int(QMessageBox::Information));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Notification(s) created successfully."));
        // GoToMainScreen fires once the last reply has been answered and the success box accepted.
        QTRY_COMPARE(done.count(), 1);
        // Back after the close started changes nothing: the page is done once.
        Button("btnNotificationsBack")->click();
        QTest::qWait(300);
        QCOMPARE(done.count(), 1);
    }

    // One create per type, and nothing in a reply tells which type it answers: a save done in part
    // closes, so that saving again cannot create a second copy of a band. Either order ends the same.
    void twoTypesEndTheSameInEitherOrder_data()
    {
        QTest::addColumn<int>("firstCode");
        QTest::addColumn<int>("secondCode");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("closes");
        // Code 7 is answered with this message. A mix of success and refusal shows the refusal
        // box, then the partly-saved box.
        const QString refused = QStringLiteral("Severity names must be unique.");
        QTest::newRow("refused, then created")
            << 7 << 0 << QStringList{refused, GuiFixture::PartlySaved()} << true;
        QTest::newRow("created, then refused")
            << 0 << 7 << QStringList{refused, GuiFixture::PartlySaved()} << true;
        QTest::newRow("both refused") << 7 << 7 << QStringList{refused, refused} << false;
    }
    void twoTypesEndTheSameInEitherOrder()
    {
        QFETCH(int, firstCode);
        QFETCH(int, secondCode);
        QFETCH(QStringList, boxes);
        QFETCH(bool, closes);
        Open(false);
        FillValidBand();
        SelectRows(Types(), {2, 0});
        // One held reply per type, consumed in request order: `firstCode` answers the first create
        // and `secondCode` the second.
        for (int code : {firstCode, secondCode})
            gui.server.enqueueResponse("/CreateNotification",
                                       FakeResponse::held(FakeResponse::resultCode(code)));
        QSignalSpy done(editor.get(), &AlterNotificationsWindow::GoToMainScreen);
        gui.answerer.enqueue(DialogAnswer::reason("Two channels"));
        // One accept for each expected box after the reason.
        for (int i = 0; i < boxes.size(); ++i)
            gui.answerer.enqueue(DialogAnswer::accept());
        QMetaObject::invokeMethod(Button("btnNotificationsCreateNotification"), "click",
                                  Qt::QueuedConnection);
        QVERIFY(gui.server.waitForCount("/CreateNotification", 2));
        QVERIFY(gui.server.releaseNext("/CreateNotification"));
        // The replies come back on two connections: the second goes out only once the first has been
        // told, so that each row meets the order it names.
        QTRY_COMPARE(GuiFixture::RequestsOut(editor.get()), 1);
        QVERIFY(gui.server.releaseNext("/CreateNotification"));
        QVERIFY(gui.answerer.waitForDialogs(1 + boxes.size()));
        // The boxes after the reason (index 0) come in the order given by the data row.
        QCOMPARE(gui.answerer.seenTexts(1), boxes);
        auto* create = Button("btnNotificationsCreateNotification");
        // A partly saved band closes and leaves Create disabled. When both creates are refused,
        // the window re-enables Create and stays open.
        if (closes) {
            QTRY_COMPARE(done.count(), 1);
            QVERIFY(!create->isEnabled());
        } else {
            QTRY_VERIFY(create->isEnabled());
            QTest::qWait(700);
            QCOMPARE(done.count(), 0);
        }
        // No further creates are sent in any row.
        QCOMPARE(gui.server.count("/CreateNotification"), 2);
    }

    void editKeepsLoadedIdsAndSendsZeroForNew()
    {
        Open(true);
        PickSite(0);
        PickDeviceAndParameter(1, 1);
        // Pump 2 and Humidity (302) with bounds 3 and 4, plus a new severity, Late, for Cy with
        // count 5.
        AddZone(3, 4);
        AddSeverity("Late", {2}, 5);
        QSignalSpy done(editor.get(), &AlterNotificationsWindow::GoToMainScreen);
        // An empty reason is accepted and sent as an empty string.
        gui.answerer.enqueue(DialogAnswer::reason(QString()));
        gui.answerer.enqueue(DialogAnswer::accept());
        QMetaObject::invokeMethod(Button("btnNotificationsCreateNotification"), "click",
                                  Qt::QueuedConnection);
        QVERIFY(gui.server.waitForCount("/EditNotification", 1));
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(0).text,
                 QStringLiteral("Are you sure you want to update Cold room notification?\r\nReason:"));
        // Edit mode uses "update" in both the reason prompt and the success box.
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Notification updated successfully."));
        QTRY_COMPARE(done.count(), 1);

        const QJsonObject body = gui.server.requests("/EditNotification").at(0).json();
        QCOMPARE(body.value("Reason"), QJsonValue(""));
        const QJsonObject band = body.value("NotificationObject").toObject();
        // The update carries the loaded band id 41 and type 2.
        QCOMPARE(band.value("NotificationBandID"), QJsonValue(41));
        QCOMPARE(band.value("NotificationTypeID"), QJsonValue(2));
        const QJsonArray zones = band.value("TriggerZones").toArray();
        QCOMPARE(zones.size(), 2);
        // The loaded zone keeps id 11 and the new one is sent with id 0. Bounds go as numbers: 0
        // and 12.5 loaded, 3 and 4 new.
        QCOMPARE(
            zones.at(0).toObject(),
            (QJsonObject{
                {"ParameterID", 301}, {"TriggerAbove", 0}, {"TriggerBelow", 12.5}, {"TriggerZoneID", 11}}));
        QCOMPARE(zones.at(1).toObject(),
                 (QJsonObject{
                     {"ParameterID", 302}, {"TriggerAbove", 3}, {"TriggerBelow", 4}, {"TriggerZoneID", 0}}));
        QStringList severities;
        for (const QJsonValue& value : band.value("Severities").toArray()) {
            const QJsonObject severity = value.toObject();
            severities.append(QString("%1:%2:%3")
                                  .arg(severity.value("SeverityID").toInt())
                                  .arg(severity.value("Level").toInt())
                                  .arg(severity.value("Name").toString()));
        }
        // Loaded severities keep ids 21 and 22, and Late is sent with id 0 at level 3, the next
        // level after the two loaded ones.
        QCOMPARE(severities, (QStringList{"21:1:Warning", "22:2:Critical", "0:3:Late"}));
    }

    void failedSaveStaysOpen()
    {
        // Every create is refused with code 7 until the reply is changed below.
        gui.server.setResponse("/CreateNotification", FakeResponse::resultCode(7));
        Open(false);
        FillValidBand();
        SelectRows(Types(), {0});
        QSignalSpy done(editor.get(), &AlterNotificationsWindow::GoToMainScreen);
        gui.answerer.enqueue(DialogAnswer::reason("x"));
        gui.answerer.enqueue(DialogAnswer::accept());
        QMetaObject::invokeMethod(Button("btnNotificationsCreateNotification"), "click",
                                  Qt::QueuedConnection);
        QVERIFY(gui.answerer.waitForDialogs(2));
        // The refusal shows a critical box with the server's message. The window stays open with
        // its severities intact.
        QCOMPARE(gui.answerer.seen().at(1).icon, int(QMessageBox::Critical));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Severity names must be unique."));
        QTest::qWait(700);
        QCOMPARE(done.count(), 0);
        QCOMPARE(Severities()->topLevelItemCount(), 2);

        // A retry that succeeds closes, although the earlier save's counts never met.
        gui.server.setResponse("/CreateNotification", FakeResponse::resultCode(0));
        gui.answerer.enqueue(DialogAnswer::reason("y"));
        gui.answerer.enqueue(DialogAnswer::accept());
        QMetaObject::invokeMethod(Button("btnNotificationsCreateNotification"), "click",
                                  Qt::QueuedConnection);
        // Four boxes by now: reason, refusal, second reason, success.
        QVERIFY(gui.answerer.waitForDialogs(4));
        QCOMPARE(gui.answerer.seen().at(3).text, QStringLiteral("Notification(s) created successfully."));
        QTRY_COMPARE(done.count(), 1);
    }

    void backClosesOnce()
    {
        Open(false);
        QSignalSpy done(editor.get(), &AlterNotificationsWindow::GoToMainScreen);
        // Two clicks in a row must still produce a single GoToMainScreen and send no create.
        Button("btnNotificationsBack")->click();
        Button("btnNotificationsBack")->click();
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(200);
        QCOMPARE(done.count(), 1);
        QCOMPARE(gui.server.count("/CreateNotification"), 0);
    }
};

// QTEST_MAIN supplies `main`. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestAlterNotificationsWindow)
#include "tst_alternotificationswindow.moc"
