/*
 * Drives the user editor window, AlterUsersWindow, through its widgets against the fake API server
 * from GuiFixture, and checks both what the window shows and the JSON it sends. Each test opens a
 * fresh editor with Open, which by default waits until the organisation and role look-ups have
 * filled the site combo box and the role table. init installs successful replies for every
 * endpoint beforehand, and a test overrides only the replies it probes. Dialogs are answered from
 * a queue in gui.answerer that must be filled before the click that raises them, and ExpectDialog
 * then checks each one by its position in the order seen.
 */
#include "GuiFixture.h"
#include "users/AlterUsersWindow.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

const QString kAdmin = QStringLiteral("admin@example.com");
const QString kInputTitle = QStringLiteral("Kelvra User");
const QString kSelectSiteAndRoles =
    QStringLiteral("Please select an Organisation and User Roles for that Organisation.");

// Wraps info in a success envelope with an empty message, the shape used here for the look-up
// replies and the detail reply.
FakeResponse Ok(const QJsonValue& info)
{
    return FakeResponse::envelope(true, QString(), info);
}

// A detail reply for edit mode. The mixed-case email checks that saving lowercases it, "Prof" is a
// title outside the combo box items, and the second site has no roles, so an empty Roles array
// must survive a save.
QJsonObject Detail()
{
    return {{"UserDetails",
             QJsonObject{{"UserID", "u-42"},
                         {"FirstName", "Ann"},
                         {"Lastname", "Lee"},
                         {"Email", "Ann.Lee@Example.COM"},
                         {"Title", "Prof"},
                         {"ContactNumber", "0215550101"},
                         {"Organisations",
                          QJsonArray{QJsonObject{{"OrganisationID", 7},
                                                 {"Organisation", "North Yard"},
                                                 {"Roles",
                                                  QJsonArray{QJsonObject{{"RoleID", 2}, {"Name", "Viewer"}},
                                                             QJsonObject{{"RoleID", 5}, {"Name", "Admin"}}}}},
                                     QJsonObject{{"OrganisationID", 9},
                                                 {"Organisation", "South Yard"},
                                                 {"Roles", QJsonArray()}}}}}}};
}

// The "Organisations" member of a save body.
QJsonArray SiteBodies(std::initializer_list<std::pair<int, QList<int>>> sites)
{
    // Each pair is a site ID and its role IDs, with no names, since the save body carries only
    // IDs; for example {{7, {2, 5}}, {9, {}}} gives two entries, the second with an empty Roles
    // array.
    QJsonArray array;
    for (const auto& site : sites) {
        QJsonArray roles;
        for (int role : site.second)
            roles.append(QJsonObject{{"RoleID", role}});
        array.append(QJsonObject{{"OrganisationID", site.first}, {"Roles", roles}});
    }
    return array;
}

} // namespace

class TestAlterUsersWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Replaced by each call to Open and destroyed in cleanup, so every test starts from a window
    // with no state left over.
    std::unique_ptr<AlterUsersWindow> editor;

    // Widgets are found by objectName, so these strings must match the names in the window's form;
    // a renamed widget yields a null pointer, and the test crashes instead of failing.
    template <typename T> T* Child(const char* name) const { return editor->findChild<T*>(name); }
    QTreeWidget* Tree() const { return Child<QTreeWidget>("twUsersUserRolesPerOrg"); }
    QComboBox* Sites() const { return Child<QComboBox>("cbUsersUserOrganisation"); }
    QTableView* Roles() const { return Child<QTableView>("tbUsersUserRoles"); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(name); }

    // Passing false for waitForLookups lets a test hold or fail a look-up and watch the window
    // before both have answered. With true, the counts of 2 sites and 3 roles are those installed
    // by init.
    void Open(bool isUpdate, bool waitForLookups = true)
    {
        // The user ID is passed only in edit mode, and "jwt-1" is the token later checked in the
        // JWT header of the look-up request.
        editor = std::make_unique<AlterUsersWindow>(nullptr, kAdmin, isUpdate,
                                                    isUpdate ? QStringLiteral("u-42") : QString(),
                                                    QStringLiteral("jwt-1"));
        if (waitForLookups) {
            QTRY_COMPARE(Sites()->count(), 2);
            QTRY_VERIFY(Roles()->model() && Roles()->model()->rowCount() == 3);
        }
    }

    // Roles by row of the role table (0 Viewer, 1 Admin, 2 Operator), selected in this order.
    void SelectRoles(std::initializer_list<int> rows)
    {
        // The selection is cleared first so earlier rows do not carry over, and Select|Rows then
        // adds whole rows one at a time, which is how the order of selection reaches the window.
        Roles()->clearSelection();
        for (int row : rows)
            Roles()->selectionModel()->select(Roles()->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void AddSite(int siteIndex, std::initializer_list<int> roleRows)
    {
        // The site index is the combo box row: 0 is North Yard (ID 7) and 1 is South Yard (ID 9),
        // as init installs them.
        Sites()->setCurrentIndex(siteIndex);
        SelectRoles(roleRows);
        Button("btnUsersAddRolesPerOrg")->click();
    }

    void Click(QTreeWidgetItem* item, int column) { emit Tree()->itemClicked(item, column); }

    // Each role row is rendered as "name/kind/ID" from columns 0, 1 and 3, for example
    // "Viewer/User Role/2", so one comparison checks the order, the labels and the hidden IDs
    // together.
    QStringList Children(const QTreeWidgetItem* site) const
    {
        QStringList names;
        for (int i = 0; i < site->childCount(); ++i)
            names.append(site->child(i)->text(0) + "/" + site->child(i)->text(1) + "/" +
                         site->child(i)->text(3));
        return names;
    }

    // Fills the required text fields and leaves the title as it is; contact is a parameter so
    // saveChecks can leave it empty or blank.
    void FillFields(const QString& contact = QStringLiteral("0215550101"))
    {
        Child<QLineEdit>("edtUsersUserFirstname")->setText(QStringLiteral("Bo"));
        Child<QLineEdit>("edtUsersUserLastname")->setText(QStringLiteral("Ng"));
        Child<QLineEdit>("edtUsersUserEmail")->setText(QStringLiteral("Bo.Ng@Example.com"));
        Child<QLineEdit>("edtUsersUserContactNum")->setText(contact);
    }

    void ExpectDialog(int index, const QString& title, const QString& text)
    {
        // Waiting for index + 1 dialogs makes a dialog that never came fail with its index,
        // instead of an out-of-range access on seen().
        QVERIFY2(gui.answerer.waitForDialogs(index + 1),
                 qPrintable(QString("dialog %1 never came").arg(index)));
        QCOMPARE(gui.answerer.seen().at(index).title, title);
        QCOMPARE(gui.answerer.seen().at(index).text, text);
    }

    QJsonObject SavedUser(const QString& path)
    {
        // On a timeout an empty object is returned, so the comparison that follows fails with a
        // diff instead of crashing on at(0).
        if (!gui.server.waitForCount(path, 1))
            return {};
        return gui.server.requests(path).at(0).json();
    }

private slots:
    void initTestCase()
    {
        // Set before any editor is built. detailsShownAndSaved expects this value as the password
        // placeholder and checks that it never appears in the save body.
        qputenv("KELVRA_USER_PLACEHOLDER_PASSWORD", "314159");
        QVERIFY(gui.Start());
    }

    void init()
    {
        gui.Reset();
        gui.server.setResponse("/GetOrganisations",
                               Ok(QJsonArray{QJsonObject{{"OrganisationID", 7}, {"Name", "North Yard"}},
                                             QJsonObject{{"OrganisationID", 9}, {"Name", "South Yard"}}}));
        gui.server.setResponse("/GetUserRoles",
                               Ok(QJsonArray{QJsonObject{{"UserRoleID", 2}, {"Role", "Viewer"}},
                                             QJsonObject{{"UserRoleID", 5}, {"Role", "Admin"}},
                                             QJsonObject{{"UserRoleID", 6}, {"Role", "Operator"}}}));
        gui.server.setResponse("/GetUserDetail", Ok(Detail()));
        // Result code 0 is the success case, as results_data shows by pairing it with the success
        // messages.
        gui.server.setResponse("/CreateUser", FakeResponse::resultCode(0));
        gui.server.setResponse("/EditUser", FakeResponse::resultCode(0));
    }

    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        editor.reset();
        gui.server.releaseAll();
    }

    // The details are asked for only in edit mode, and only once both look-ups answered with success.
    void lookupGating_data()
    {
        // In each row, failure is the text of the dialog expected, and an empty text means no
        // dialog. In "sites refused" the server's Message is followed by CR LF, and in "roles
        // fail" an HTTP 500 is shown as a status line.
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QByteArray>("sitesReply");
        QTest::addColumn<int>("rolesStatus");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("detailRequested");

        const QByteArray sites = R"({"Status":true,"Info":[{"OrganisationID":7,"Name":"North Yard"}]})";
        QTest::newRow("create") << false << sites << 200 << "" << false;
        QTest::newRow("edit") << true << sites << 200 << "" << true;
        QTest::newRow("edit, sites refused")
            << true << QByteArray(R"({"Status":false,"Message":"No sites."})") << 200 << "No sites.\r\n"
            << false;
        QTest::newRow("edit, roles fail")
            << true << sites << 500 << "Status: Internal server error." << false;
    }

    void lookupGating()
    {
        QFETCH(bool, isUpdate);
        QFETCH(QByteArray, sitesReply);
        QFETCH(int, rolesStatus);
        QFETCH(QString, failure);
        QFETCH(bool, detailRequested);

        gui.server.setResponse("/GetOrganisations", FakeResponse::raw(200, sitesReply));
        FakeResponse roles = rolesStatus == 200
                                 ? Ok(QJsonArray{QJsonObject{{"UserRoleID", 2}, {"Role", "Viewer"}}})
                                 : FakeResponse::raw(rolesStatus, "boom");
        // Holding the roles reply keeps the window between the two look-ups, with sites answered
        // and roles not, so the detail request must not go out yet.
        roles.hold = true;
        gui.server.setResponse("/GetUserRoles", roles);
        if (!failure.isEmpty())
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));

        Open(isUpdate, false);
        QCOMPARE(Button("btnUsersCreateUser")->text(),
                 isUpdate ? QStringLiteral("Update") : QStringLiteral("Create"));
        QVERIFY(gui.server.waitForCount("/GetOrganisations", 1));
        QVERIFY(gui.server.waitForCount("/GetUserRoles", 1));
        QCOMPARE(gui.server.requests("/GetOrganisations").at(0).header("JWT"), QByteArray("jwt-1"));
        // The 100 ms pause gives a detail request sent too early the time to arrive and be
        // counted.
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/GetUserDetail"), 0);

        // Releasing the roles reply completes the second look-up, and only then may the detail
        // request follow, in edit mode with both replies successful.
        gui.server.releaseNext("/GetUserRoles");
        if (!failure.isEmpty())
            ExpectDialog(0, "Kelvra Qarn", failure);
        if (detailRequested) {
            QVERIFY(gui.server.waitForCount("/GetUserDetail", 1));
            // The detail request carries only the user ID that was given to the constructor.
            QCOMPARE(gui.server.requests("/GetUserDetail").at(0).json(), (QJsonObject{{"UserID", "u-42"}}));
        } else {
            // There is nothing to wait for here; the pause gives a wrongly sent request time to
            // show up in the count below.
            QTest::qWait(100);
        }
        QCOMPARE(gui.server.count("/GetUserDetail"), detailRequested ? 1 : 0);
    }

    void detailsShownAndSaved()
    {
        Open(true);
        // There is one top-level item per organisation in Detail(). The tree is filled only after
        // the detail reply arrives, hence the retrying compare.
        QTRY_COMPARE(Tree()->topLevelItemCount(), 2);
        QCOMPARE(Child<QLineEdit>("edtUsersUserFirstname")->text(), QStringLiteral("Ann"));
        QCOMPARE(Child<QLineEdit>("edtUsersUserEmail")->text(), QStringLiteral("Ann.Lee@Example.COM"));
        // A title that is not one of the items is shown and kept.
        QCOMPARE(Child<QComboBox>("cbUsersUserTitle")->currentText(), QStringLiteral("Prof"));
        // Column 2 holds the organisation ID and column 3 the role ID. Both columns are hidden, as
        // checked below, and both feed the IDs of the save body.
        QCOMPARE(Tree()->topLevelItem(0)->text(0), QStringLiteral("North Yard"));
        QCOMPARE(Tree()->topLevelItem(0)->text(1), QStringLiteral("Organisation"));
        QCOMPARE(Tree()->topLevelItem(0)->text(2), QStringLiteral("7"));
        QCOMPARE(Children(Tree()->topLevelItem(0)), QStringList({"Viewer/User Role/2", "Admin/User Role/5"}));
        QCOMPARE(Tree()->topLevelItem(1)->childCount(), 0);
        QVERIFY(Tree()->isColumnHidden(2) && Tree()->isColumnHidden(3));

        // In edit mode the password field is read-only and shows the placeholder taken from the
        // environment.
        auto* password = Child<QLineEdit>("edtUsersUserPassword");
        QVERIFY(password->isReadOnly());
        QCOMPARE(password->placeholderText(), QStringLiteral("314159"));

        // The answers are used in order: the reason prompt first, then OK on the result box.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("Promoted")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnUsersCreateUser")->click();
        ExpectDialog(0, "Kelvra Qarn", "Are you sure you want to update the user Ann?\r\nReason:");

        // The saved body keeps both sites, including the one with no roles, lowercases the email
        // and keeps the unlisted title "Prof".
        const QJsonObject body = SavedUser("/EditUser");
        const QJsonObject expected{
            {"UserEmail", kAdmin},
            {"Reason", "Promoted"},
            {"UserObject", QJsonObject{{"UserID", "u-42"},
                                       {"FirstName", "Ann"},
                                       {"Lastname", "Lee"},
                                       {"Email", "ann.lee@example.com"},
                                       {"Title", "Prof"},
                                       {"ContactNumber", "0215550101"},
                                       {"Organisations", SiteBodies({{7, {2, 5}}, {9, {}}})}}}};
        QCOMPARE(body, expected);
        // The raw body is searched as well, so the placeholder cannot be sent under any key.
        QVERIFY(!gui.server.requests("/EditUser").at(0).body.contains("314159"));
        ExpectDialog(1, "Kelvra Qarn", "User updated successfully.");
    }

    void createBody()
    {
        Open(false);
        FillFields();
        // setEditText enters a title that is not in the list, and the body below shows it is sent
        // as typed.
        Child<QComboBox>("cbUsersUserTitle")->setEditText(QStringLiteral("Rev"));
        // Site index 1 with role row 2 gives site 9 with role 6 in the body below.
        AddSite(1, {2});
        // An empty reason is accepted and sent as an empty string.
        gui.answerer.enqueue(DialogAnswer::reason(QString()));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnUsersCreateUser")->click();
        ExpectDialog(0, "Kelvra Qarn", "Are you sure you want to create the user Bo?\r\nReason:");

        const QJsonObject expected{{"UserEmail", kAdmin},
                                   {"Reason", ""},
                                   {"UserObject", QJsonObject{{"FirstName", "Bo"},
                                                              {"Lastname", "Ng"},
                                                              {"Email", "bo.ng@example.com"},
                                                              {"Title", "Rev"},
                                                              {"ContactNumber", "0215550101"},
                                                              {"Organisations", SiteBodies({{9, {6}}})}}}};
        QCOMPARE(SavedUser("/CreateUser"), expected);
        ExpectDialog(1, "Kelvra Qarn", "User created successfully.");
        // A create never asks for user details.
        QCOMPARE(gui.server.count("/GetUserDetail"), 0);
    }

    void saveChecks_data()
    {
        // Each row names the first dialog expected. An empty contact gives the fields message even
        // with no site, so fields are checked before sites. A single space passes the field check
        // and then stops at the site check. The last row passes both checks, and its reason prompt
        // is cancelled.
        QTest::addColumn<QString>("contact");
        QTest::addColumn<bool>("withSite");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        QTest::newRow("contact number missing") << "" << true << "Kelvra User"
                                                << "Please fill in all the required fields indicated with *";
        QTest::newRow("fields before sites") << "" << false << "Kelvra User"
                                             << "Please fill in all the required fields indicated with *";
        QTest::newRow("no site") << " " << false << "Kelvra User"
                                 << "Please select an organisation and user roles for that organisation.";
        QTest::newRow("reason cancelled") << "021" << true << "Kelvra Qarn"
                                          << "Are you sure you want to create the user Bo?\r\nReason:";
    }

    void saveChecks()
    {
        QFETCH(QString, contact);
        QFETCH(bool, withSite);
        QFETCH(QString, title);
        QFETCH(QString, text);

        Open(false);
        FillFields(contact);
        if (withSite)
            AddSite(0, {0});
        // Only the reason prompt is cancelled; in the other rows OK is pressed on the warning.
        gui.answerer.enqueue(title == "Kelvra Qarn" ? DialogAnswer::cancel()
                                                    : DialogAnswer::press(QMessageBox::Ok));
        Button("btnUsersCreateUser")->click();
        ExpectDialog(0, title, text);
        // Any save sent after the dialog would arrive within this wait and be counted.
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/CreateUser"), 0);
    }

    void addRules()
    {
        Open(false);
        // No site is preselected, so Add can be pressed without a site and must be refused.
        QCOMPARE(Sites()->currentIndex(), -1);
        // One OK is queued for each of the three warnings raised below.
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));

        // Roles without a site, and then a site without roles, both give the same warning and add
        // nothing.
        SelectRoles({0});
        Button("btnUsersAddRolesPerOrg")->click();
        ExpectDialog(0, kInputTitle, kSelectSiteAndRoles);
        AddSite(0, {});
        ExpectDialog(1, kInputTitle, kSelectSiteAndRoles);
        QCOMPARE(Tree()->topLevelItemCount(), 0);

        // Roles go under the site in the order in which they were selected.
        AddSite(0, {1, 0});
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QCOMPARE(Tree()->topLevelItem(0)->text(2), QStringLiteral("7"));
        QCOMPARE(Children(Tree()->topLevelItem(0)), QStringList({"Admin/User Role/5", "Viewer/User Role/2"}));
        // After a successful add, the site choice and the role selection are both cleared for the
        // next add.
        QCOMPARE(Sites()->currentIndex(), -1);
        QVERIFY(!Roles()->selectionModel()->hasSelection());

        // A second entry for a site already listed is refused as a whole, even with a new role, so
        // the site keeps its two roles.
        AddSite(0, {2});
        ExpectDialog(2, kInputTitle, "The user is allready assigned to North Yard");
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QCOMPARE(Tree()->topLevelItem(0)->childCount(), 2);
    }

    void clicksAndAddRoleMode()
    {
        Open(false);
        AddSite(0, {0});
        QTreeWidgetItem* north = Tree()->topLevelItem(0);
        QTreeWidgetItem* viewer = north->child(0);
        auto* remove = Button("btnUsersRemove");
        auto* addRole = Button("btnUsersAddRole");
        // Both buttons start disabled because nothing in the tree has been clicked yet.
        QVERIFY(!remove->isEnabled() && !addRole->isEnabled());

        // The column matters. A click in column 0 of a site enables Remove and Add Role, a click
        // in column 0 of a role enables only Remove, and a click in any other column disables
        // both.
        Click(north, 0);
        QVERIFY(remove->isEnabled() && addRole->isEnabled());
        Click(viewer, 0);
        QVERIFY(remove->isEnabled() && !addRole->isEnabled());
        Click(north, 1);
        QVERIFY(!remove->isEnabled() && !addRole->isEnabled());

        // A role already at the site stops the add at once; the mode stays on.
        Click(north, 0);
        // Add Role locks the site combo box, so the next Add goes to the site that was clicked.
        addRole->click();
        QVERIFY(!Sites()->isEnabled());
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // Rows 0 and 2 are Viewer and Operator. Viewer is already under North Yard, so neither
        // role is added, as the child count of 1 shows.
        SelectRoles({0, 2});
        Button("btnUsersAddRolesPerOrg")->click();
        ExpectDialog(0, kInputTitle,
                     "The user is allready assigned to the Viewer role in the North Yard organisation.");
        QCOMPARE(north->childCount(), 1);
        QVERIFY(!Sites()->isEnabled());

        // With a role row clicked last, new roles still go to its site, never under the role.
        Click(viewer, 0);
        // Rows 2 and then 1 are Operator and Admin, which are appended after Viewer in that order.
        // The mode then ends, unlocking the sites and disabling both buttons.
        SelectRoles({2, 1});
        Button("btnUsersAddRolesPerOrg")->click();
        QCOMPARE(Children(north),
                 QStringList({"Viewer/User Role/2", "Operator/User Role/6", "Admin/User Role/5"}));
        QCOMPARE(viewer->childCount(), 0);
        QVERIFY(Sites()->isEnabled());
        QVERIFY(!remove->isEnabled() && !addRole->isEnabled());

        // The mode is over: Add needs a site again.
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        SelectRoles({0});
        Button("btnUsersAddRolesPerOrg")->click();
        ExpectDialog(1, kInputTitle, kSelectSiteAndRoles);
    }

    void removeRules()
    {
        Open(false);
        FillFields();
        // North Yard gets Viewer and Admin, and South Yard gets Operator.
        AddSite(0, {0, 1});
        AddSite(1, {2});
        QTreeWidgetItem* north = Tree()->topLevelItem(0);
        QTreeWidgetItem* south = Tree()->topLevelItem(1);

        // The clicked row goes, whichever row is current.
        Click(north->child(1), 0);
        // The current item is moved to another row to show that Remove follows the last click and
        // not the current item.
        Tree()->setCurrentItem(north->child(0));
        Button("btnUsersRemove")->click();
        QCOMPARE(Children(north), QStringList{"Viewer/User Role/2"});
        // After each removal, Remove stays disabled until the next click.
        QVERIFY(!Button("btnUsersRemove")->isEnabled());

        // A site goes with its roles, and ends add-role mode.
        Click(south, 0);
        Button("btnUsersAddRole")->click();
        QVERIFY(!Sites()->isEnabled());
        Button("btnUsersRemove")->click();
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QVERIFY(Sites()->isEnabled());
        QVERIFY(!Button("btnUsersAddRole")->isEnabled());

        // A site whose roles were all removed is saved with none.
        Click(north->child(0), 0);
        Button("btnUsersRemove")->click();
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("r")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnUsersCreateUser")->click();
        // The emptied site stays in the tree and is sent with an empty Roles array.
        QCOMPARE(SavedUser("/CreateUser").value("UserObject").toObject().value("Organisations").toArray(),
                 SiteBodies({{7, {}}}));
        // Waits for the result box, so the queued OK is used before the test ends.
        QVERIFY(gui.answerer.waitForDialogs(2));
    }

    void results_data()
    {
        // closes tells whether GoToMainScreen must be emitted. Only result code 0 closes the
        // editor, code 8 has its own text, any other code is reported with its number, and a
        // refused envelope shows its Message unchanged.
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");

        QTest::newRow("created") << false << QByteArray(R"({"Status":true,"Info":{"Status":0}})")
                                 << int(QMessageBox::Information) << "User created successfully." << true;
        QTest::newRow("updated") << true << QByteArray(R"({"Status":true,"Info":{"Status":0}})")
                                 << int(QMessageBox::Information) << "User updated successfully." << true;
        QTest::newRow("already exists") << false << QByteArray(R"({"Status":true,"Info":{"Status":8}})")
                                        << int(QMessageBox::Critical) << "The user allready exist." << false;
        QTest::newRow("unlisted code") << true << QByteArray(R"({"Status":true,"Info":{"Status":12}})")
                                       << int(QMessageBox::Critical) << "Unexpected result code 12." << false;
        QTest::newRow("refused") << false << QByteArray(R"({"Status":false,"Message":"<b>No</b>"})")
                                 << int(QMessageBox::Critical) << "<b>No</b>" << false;
    }

    void results()
    {
        QFETCH(bool, isUpdate);
        QFETCH(QByteArray, reply);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(bool, closes);

        gui.server.setResponse(isUpdate ? "/EditUser" : "/CreateUser", FakeResponse::raw(200, reply));
        Open(isUpdate);
        // In edit mode the sites come from the detail reply, so no site is added by hand, and the
        // test waits for them before filling the fields.
        if (isUpdate)
            QTRY_COMPARE(Tree()->topLevelItemCount(), 2);
        FillFields();
        if (!isUpdate)
            AddSite(0, {0});
        QSignalSpy done(editor.get(), &AlterUsersWindow::GoToMainScreen);
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("r")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnUsersCreateUser")->click();
        // Dialog 0 is the reason prompt and dialog 1 is the result box.
        ExpectDialog(1, "Kelvra Qarn", text);
        QCOMPARE(gui.answerer.seen().at(1).icon, icon);
        // The text is shown as plain text, so markup in a server message, as in the "refused" row,
        // is displayed literally.
        QCOMPARE(gui.answerer.seen().at(1).textFormat, int(Qt::PlainText));
        if (closes)
            QTRY_COMPARE(done.count(), 1);
        // The wait leaves time for a close that should not happen, or for a second close, to be
        // counted.
        QTest::qWait(700);
        QCOMPARE(done.count(), closes ? 1 : 0);
    }

    // A success close and Back together close the page once.
    void closesOnce()
    {
        Open(false);
        FillFields();
        AddSite(0, {0});
        QSignalSpy done(editor.get(), &AlterUsersWindow::GoToMainScreen);
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("r")));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Button("btnUsersCreateUser")->click();
        // The test waits for the success box. The two Back clicks then race the close that follows
        // success, and the spy must still count a single GoToMainScreen.
        QVERIFY(gui.answerer.waitForDialogs(2));
        Button("btnUsersBack")->click();
        Button("btnUsersBack")->click();
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(700);
        QCOMPARE(done.count(), 1);
    }
};

QTEST_MAIN(TestAlterUsersWindow)
#include "tst_alteruserswindow.moc"
