// The report editor: look-ups and their gating, the configuration tree, the save checks and saving.
#include "GuiFixture.h"
#include "TestSupport.h"
#include "reports/AlterServiceWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Passed to the editor as the user's email, and expected back as "UserEmail" in every CreateReport
// body that twoRunSchedulesCreateTwoReports inspects.
const QString kEmail = QStringLiteral("admin@example.com");
// Passed to the editor as its token; the tests expect these exact bytes in the "JWT" header of the
// GetOrganisations and GetParents requests.
const QString kToken = QStringLiteral("jwt-1");

// Builds one parameter row in the shape the bot parameter look-ups answer with: "IsRequired" is
// always the string "True", and the default value and unit are given by the caller, e.g.
// Param("TAR", "Tariff", "2.45", 4).
QJsonObject Param(const QString& code, const QString& name, const QString& value, int unit)
{
    return {{"ParameterCode", code},
            {"Name", name},
            {"IsRequired", "True"},
            {"DefaultValue", value},
            {"UnitOfMeasurementID", unit}};
}

// Wraps rows in a successful envelope with an empty message, which is the shape every list look-up
// in init answers with.
FakeResponse List(const QJsonArray& rows)
{
    return FakeResponse::envelope(true, "", rows);
}

// The report that editing loads: an attachment with a bot of two parameters and one with a data plot.
QJsonObject LoadedReport()
{
    // The values are chosen to be traced by the edit tests: FrequencyTypeID 2 must select the
    // second schedule row, HourOfDayToRun 30 is shown as 24, OrganisationID 2 drives the user
    // look-up, user u-2 becomes the one selected recipient, and the IDs 21, 41, 22, 31 and 32 must
    // come back unchanged in EditReport.
    return QJsonObject{
        {"ReportDetails",
         QJsonObject{
             {"ServiceGroupID", 9},
             {"GroupName", "Weekly water"},
             {"FrequencyTypeID", 2},
             {"HourOfDayToRun", 30},
             {"OrganisationID", 2},
             {"Organisation", "North Yard"},
             {"UsersInServiceGroup", QJsonArray{QJsonObject{{"UserID", "u-2"}}}},
             {"Services",
              QJsonArray{
                  QJsonObject{{"ServiceID", 21},
                              {"ServiceName", "Usage"},
                              {"Bots", QJsonArray{QJsonObject{
                                           {"BotID", 11},
                                           {"BotName", "Daily energy"},
                                           {"BotsInServiceID", 41},
                                           {"BotInputParameters",
                                            QJsonArray{QJsonObject{{"ParameterCode", "ST"},
                                                                   {"Parameter", "Start time"},
                                                                   {"Value", "06:00"},
                                                                   {"UnitOfMeasurementID", 2}},
                                                       QJsonObject{{"ParameterCode", "TAR"},
                                                                   {"Parameter", "Tariff"},
                                                                   {"Value", "2.45"},
                                                                   {"UnitOfMeasurementID", 4}}}}}}}},
                  QJsonObject{{"ServiceID", 22},
                              {"ServiceName", "Plots"},
                              {"DataPlots", QJsonArray{QJsonObject{
                                                {"DataPlotID", 31},
                                                {"DataPlotName", "Tank"},
                                                {"DataPlotsInServiceID", 32},
                                                {"DataPlotParameters",
                                                 QJsonArray{QJsonObject{{"ParameterID", 77},
                                                                        {"Name", "Tank - Level"}}}}}}}}}}}}};
}

} // namespace

// Each slot builds a fresh editor with Open against the fake server's answers set in init. A test
// that needs other answers sets them before Open. The editor is destroyed in cleanup, so no window
// outlives its test.
class TestAlterServiceWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Owned by the test; cleanup resets it and then flushes deferred deletes, so Open in the next
    // test starts with no earlier window or pending request.
    std::unique_ptr<AlterServiceWindow> editor;

    // Finds a child of the current editor by its object name; every widget lookup below goes
    // through this, so the names must match the editor's object names exactly.
    template <class T> T* W(const char* name) { return Child<T>(editor.get(), name); }
    QTreeWidget* Tree() { return W<QTreeWidget>("tvServiceGroupConfig"); }
    // Rows of a table view; 0 before its first list came.
    int Rows(const char* name)
    {
        // A table view has no model until its first list has arrived, so a null model counts as 0
        // rows; this lets QTRY_COMPARE poll Rows before the answer lands.
        const QAbstractItemModel* model = W<QTableView>(name)->model();
        return model ? model->rowCount() : 0;
    }

    // Replaces any earlier editor; isUpdate and id select create mode or the edit of report id,
    // and both the email and the token are handed in here.
    void Open(bool isUpdate, int id = 0)
    {
        editor = std::make_unique<AlterServiceWindow>(nullptr, kEmail, isUpdate, id, kToken);
        editor->show();
    }

    // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction, so
    // the signal is emitted by hand to run whatever the editor connects to activated.
    static void Choose(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Emits itemClicked directly instead of simulating the mouse; column 0 is the default because
    // treeRules shows that a click in column 1 changes nothing.
    void Click(QTreeWidgetItem* item, int column = 0) { emit Tree()->itemClicked(item, column); }

    // Clears first so only the listed rows end up selected; each row is selected whole through its
    // column 1 index with the Rows flag, and an empty list leaves nothing selected.
    void SelectRows(QTableView* table, const QList<int>& rows)
    {
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // A new report at North Yard for both of its users, with one bot attachment and one data plot
    // attachment, ready to save.
    void FillNewReport()
    {
        // The site list must be in before a choice can be made; index 1 is the site with ID 2, and
        // choosing it starts the user and device look-ups that the next two waits cover.
        QTRY_COMPARE(W<QComboBox>("cbServicesOrganisation")->count(), 2);
        Choose(W<QComboBox>("cbServicesOrganisation"), 1);
        QTRY_COMPARE(Rows("tbServicesRecepients"), 2);
        // The device list must be loaded before AddPlotWithParameter chooses device 0 for the
        // plot's parameter.
        QTRY_COMPARE(W<QComboBox>("cbServicesDevice")->count(), 1);
        W<QLineEdit>("edtServicesServiceGroupName")->setText("Yard report");
        // Rows 0 and 1 select both users, so UsersInServiceGroup later carries u-1 and u-2.
        SelectRows(W<QTableView>("tbServicesRecepients"), {0, 1});
        AddAttachment("Energy");
        // Attachments are appended in the order they are added, so top-level item 0 is "Energy"
        // and item 1 is "Plots".
        AddDefaultBot(Tree()->topLevelItem(0));
        AddAttachment("Plots");
        AddPlotWithParameter(Tree()->topLevelItem(1), "Tank");
        // The run schedules to choose from come on a connection of their own.
        QTRY_COMPARE(Rows("tbServicesRunSchedules"), 3);
    }

    // The add button reads the name field; an empty name is refused with a box, as treeRules
    // shows, and a successful add leaves the field empty.
    void AddAttachment(const QString& name)
    {
        W<QLineEdit>("edtServicesServiceName")->setText(name);
        W<QPushButton>("btnServicesAddServiceToGroup")->click();
    }

    void AddDefaultBot(QTreeWidgetItem* attachment)
    {
        // Clicking the attachment enables the bot group. Category then type must be chosen in
        // order, since each list arrives only after the previous choice. The single default
        // parameter row (TZ) is awaited before adding, so the bot goes out with TZ set to UTC.
        Click(attachment);
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsCategory")->count(), 1);
        Choose(W<QComboBox>("cbServicesBotsCategory"), 0);
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsType")->count(), 1);
        Choose(W<QComboBox>("cbServicesBotsType"), 0);
        QTRY_COMPARE(Rows("tbServicesBotInputParameters"), 1);
        W<QPushButton>("btnServicesAddBotsToService")->click();
    }

    // The plot just added is the attachment's last child, so childCount() - 1 finds it even when
    // the attachment already has plots. Clicking it enables the device choice. Device 0 then
    // fetches two parameters, and index 1 is the one with ID 77, named with its device's name in
    // front.
    void AddPlotWithParameter(QTreeWidgetItem* attachment, const QString& name)
    {
        Click(attachment);
        W<QLineEdit>("edtServicesDataPlotName")->setText(name);
        W<QPushButton>("btnServicesAddDataPlotToService")->click();
        QTreeWidgetItem* plot = attachment->child(attachment->childCount() - 1);
        Click(plot);
        Choose(W<QComboBox>("cbServicesDevice"), 0);
        QTRY_COMPARE(W<QComboBox>("cbServicesDeviceParameters")->count(), 2);
        Choose(W<QComboBox>("cbServicesDeviceParameters"), 1);
        W<QPushButton>("btnServicesAddParameterToDataPlot")->click();
    }

    // Collects one column's text over the direct children only, in order; a parent with no
    // children gives an empty list.
    QStringList Column(QTreeWidgetItem* parent, int column)
    {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts.append(parent->child(i)->text(column));
        return texts;
    }

private slots:
    void initTestCase() { QVERIFY(gui.Start()); }

    // Every test starts from Reset plus these default answers; a test that needs something else
    // overrides them before calling Open.
    void init()
    {
        gui.Reset();
        // Three schedules with IDs 1 to 3; FillNewReport and saveChecksInOrder wait for all three
        // rows, and selecting rows 0 and 2 picks IDs 1 and 3.
        gui.server.setResponse("/GetFrequencyTypes",
                               List({QJsonObject{{"FrequencyTypeID", 1}, {"Type", "Daily"}},
                                     QJsonObject{{"FrequencyTypeID", 2}, {"Type", "Weekly"}},
                                     QJsonObject{{"FrequencyTypeID", 3}, {"Type", "Monthly"}}}));
        gui.server.setResponse("/GetBotCategories",
                               List({QJsonObject{{"CategoryID", 1}, {"Category", "Energy"}}}));
        gui.server.setResponse("/GetBotsInCategory",
                               List({QJsonObject{{"BotID", 11}, {"Bot", "Daily energy"}}}));
        // One default parameter, so ticking the default box shows one row; the three time and two
        // other parameters give the combo of 3 and the table of 2 seen when it is unticked.
        gui.server.setResponse("/GetBotDefaultParameters", List({Param("TZ", "Time zone", "UTC", 0)}));
        gui.server.setResponse("/GetBotTimeParameters", List({Param("ST", "Start time", "00:00", 2),
                                                              Param("ET", "End time", "23:59", 2),
                                                              Param("DAY", "Day of week", "Monday", 7)}));
        gui.server.setResponse("/GetBotOtherParameters",
                               List({Param("TAR", "Tariff", "2.45", 4), Param("LIM", "Limit", "150", 3)}));
        gui.server.setResponse("/GetOrganisations",
                               List({QJsonObject{{"OrganisationID", 1}, {"Name", "Harbour Works"}},
                                     QJsonObject{{"OrganisationID", 2}, {"Name", "North Yard"}}}));
        // A single parent, so ticking the parent-level box makes the site list shrink to one
        // entry.
        gui.server.setResponse("/GetParents",
                               List({QJsonObject{{"OrganisationID", 1}, {"Name", "Harbour Works"}}}));
        gui.server.setResponse(
            "/GetUsersInOrganisation",
            List({QJsonObject{{"UserID", "u-1"}, {"FirstName", "Ada"}, {"LastName", "Admin"}},
                  QJsonObject{{"UserID", "u-2"}, {"FirstName", "Piet"}, {"LastName", "Wyk"}}}));
        gui.server.setResponse("/GetDevicesInOrganisation",
                               List({QJsonObject{{"DeviceID", "dev-7"}, {"Name", "Tank"}}}));
        // Unlike the list look-ups, the device parameters come inside an object under
        // "Parameters"; the editor shows two entries, so index 1 is the one with ID 77.
        gui.server.setResponse(
            "/GetDeviceParameters",
            FakeResponse::envelope(
                true, "",
                QJsonObject{
                    {"Parameters", QJsonArray{QJsonObject{{"ParameterID", 76}, {"Name", "Flow"}},
                                              QJsonObject{{"ParameterID", 77}, {"Name", "Level"}}}}}));
        // Every edit test loads this report unless it replaces the answer before Open.
        gui.server.setResponse("/GetReportDetails", FakeResponse::envelope(true, "", LoadedReport()));
    }

    void cleanup()
    {
        // The fixture is finished before the editor is destroyed; the posted DeferredDelete events
        // are then sent, so objects given to deleteLater are really gone before the dialog checks
        // run.
        gui.Finish();
        editor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GUI_CHECK_DIALOGS(gui);
    }

    void createLooksUpSitesAndSiteLists()
    {
        // Create mode: the save button reads "Create", the site combo starts with no selection and
        // takes no typed-in entries, and the site request carries the token as its JWT header.
        Open(false);
        QCOMPARE(W<QPushButton>("btnServicesCreateServiceGroup")->text(), QStringLiteral("Create"));
        auto* sites = W<QComboBox>("cbServicesOrganisation");
        QTRY_COMPARE(sites->count(), 2);
        QCOMPARE(sites->currentIndex(), -1);
        QCOMPARE(sites->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(gui.server.requests("/GetOrganisations").first().header("JWT"), kToken.toUtf8());
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsCategory")->count(), 1);
        // The run schedules travel on a connection of their own: they may come after the others.
        QVERIFY(gui.server.waitForCount("/GetFrequencyTypes", 1));
        QCOMPARE(gui.server.count("/GetFrequencyTypes"), 1);
        QCOMPARE(gui.server.count("/GetUsersInOrganisation"), 0);
        // Both the bot group and the data plot group stay disabled until an attachment is clicked,
        // and the run hour starts at 8.
        QVERIFY(!W<QWidget>("gbServicesAddBots")->isEnabled());
        QVERIFY(!W<QWidget>("gbServicesAddDataPlots")->isEnabled());
        QCOMPARE(W<QSpinBox>("sbServicesRunTime")->value(), 8);

        // Choosing index 1 sends OrganisationID 2 to both the user look-up and the device look-up.
        Choose(sites, 1);
        QVERIFY(gui.server.waitForCount("/GetUsersInOrganisation", 1));
        QVERIFY(gui.server.waitForCount("/GetDevicesInOrganisation", 1));
        QCOMPARE(gui.server.requests("/GetUsersInOrganisation").first().json(),
                 (QJsonObject{{"OrganisationID", 2}}));
        QCOMPARE(gui.server.requests("/GetDevicesInOrganisation").first().json(),
                 (QJsonObject{{"OrganisationID", 2}}));
        QTRY_COMPARE(Rows("tbServicesRecepients"), 2);
        // The pause lets any repeated request arrive; the user look-up must still have run once,
        // and create mode never asks for report details.
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/GetUsersInOrganisation"), 1);
        QCOMPARE(gui.server.count("/GetReportDetails"), 0);
    }

    // Ticking the box lists parent sites; a late answer of the list asked before does not come back.
    void parentLevelSwitch()
    {
        // Three sites, so the drop to the single parent after ticking is visible.
        gui.server.setResponse("/GetOrganisations",
                               List({QJsonObject{{"OrganisationID", 1}, {"Name", "Harbour Works"}},
                                     QJsonObject{{"OrganisationID", 2}, {"Name", "North Yard"}},
                                     QJsonObject{{"OrganisationID", 3}, {"Name", "Riverside"}}}));
        Open(false);
        auto* sites = W<QComboBox>("cbServicesOrganisation");
        QTRY_COMPARE(sites->count(), 3);
        Choose(sites, 1);
        QTRY_COMPARE(Rows("tbServicesRecepients"), 2);

        auto* parentLevel = W<QCheckBox>("chkServicesAddParentLevelReport");
        // Ticking replaces the sites with the parents and clears the choice; the recipients of the
        // site chosen before are left as they were.
        parentLevel->click();
        QTRY_COMPARE(sites->count(), 1);
        QCOMPARE(sites->currentIndex(), -1);
        QCOMPARE(gui.server.requests("/GetParents").first().header("JWT"), kToken.toUtf8());
        // The lists of the site chosen before stay.
        QCOMPARE(Rows("tbServicesRecepients"), 2);

        // The untick below asks for the sites again, and this answer is held; ticking once more
        // asks for parents before it is released. After release the combo must still show only the
        // parent, so the late site list is dropped rather than shown.
        gui.server.enqueueResponse(
            "/GetOrganisations",
            FakeResponse::held(List({QJsonObject{{"OrganisationID", 9}, {"Name", "Late"}}})));
        parentLevel->click();
        QVERIFY(gui.server.waitForCount("/GetOrganisations", 2));
        parentLevel->click(); // parents again, before the sites came
        QVERIFY(gui.server.waitForCount("/GetParents", 2));
        // The pause lets the second parent list land first, so the held site list is the later of
        // the two answers.
        QTest::qWait(100);
        gui.server.releaseAll();
        QTest::qWait(200);
        QCOMPARE(sites->count(), 1);
        QCOMPARE(sites->itemText(0), QStringLiteral("Harbour Works"));
    }

    void editWaitsForRunSchedulesThenLoads()
    {
        // The schedules are held back while the rest of start-up runs: categories still arrive,
        // but neither report details nor sites are asked for until the schedules are in.
        gui.server.setResponse(
            "/GetFrequencyTypes",
            FakeResponse::held(List({QJsonObject{{"FrequencyTypeID", 1}, {"Type", "Daily"}},
                                     QJsonObject{{"FrequencyTypeID", 2}, {"Type", "Weekly"}}})));
        Open(true, 9);
        QVERIFY(gui.server.waitForCount("/GetFrequencyTypes", 1));
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsCategory")->count(), 1);
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/GetReportDetails"), 0);
        QCOMPARE(gui.server.count("/GetOrganisations"), 0);
        // Edit mode names the button "Update" and locks both the site and the parent-level box, so
        // the loaded report's site cannot be changed.
        QCOMPARE(W<QPushButton>("btnServicesCreateServiceGroup")->text(), QStringLiteral("Update"));
        QVERIFY(!W<QComboBox>("cbServicesOrganisation")->isEnabled());
        QVERIFY(!W<QCheckBox>("chkServicesAddParentLevelReport")->isEnabled());

        // Releasing the schedules lets the load go on: the details request carries ServiceGroupID
        // 9, the ID given to Open.
        gui.server.releaseAll();
        QVERIFY(gui.server.waitForCount("/GetReportDetails", 1));
        QCOMPARE(gui.server.requests("/GetReportDetails").first().json(),
                 (QJsonObject{{"ServiceGroupID", 9}}));
        QTRY_COMPARE(Tree()->topLevelItemCount(), 2);
        QCOMPARE(W<QComboBox>("cbServicesOrganisation")->currentText(), QStringLiteral("North Yard"));
        QCOMPARE(W<QLineEdit>("edtServicesServiceGroupName")->text(), QStringLiteral("Weekly water"));
        QCOMPARE(W<QSpinBox>("sbServicesRunTime")->value(), 24); // 30 is beyond the last hour
        auto* schedules = W<QTableView>("tbServicesRunSchedules");
        // Column 0 of the schedule table holds the ID, so the single selected row must read "2",
        // the loaded FrequencyTypeID; edit mode allows one schedule only.
        const QModelIndexList chosen = schedules->selectionModel()->selectedRows(0);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().data().toString(), QStringLiteral("2"));
        QCOMPARE(schedules->selectionMode(), QAbstractItemView::SingleSelection);

        // Tree columns as asserted here: 0 name, 1 kind, 3 bot ID, 8 service ID, 9 plot ID, 10
        // plot-in-service ID, 11 bot-in-service ID; bot parameter children keep code, value and
        // unit in columns 4 to 6, and plot parameter children keep the parameter ID in column 2.
        QTreeWidgetItem* usage = Tree()->topLevelItem(0);
        QCOMPARE(usage->text(0), QStringLiteral("Usage"));
        QCOMPARE(usage->text(1), QStringLiteral("Attachment"));
        QCOMPARE(usage->text(8), QStringLiteral("21"));
        QTreeWidgetItem* bot = usage->child(0);
        QCOMPARE(bot->text(1), QStringLiteral("Bot"));
        QCOMPARE(bot->text(3), QStringLiteral("11"));
        QCOMPARE(bot->text(11), QStringLiteral("41"));
        QCOMPARE(Column(bot, 4), (QStringList{"ST", "TAR"}));
        QCOMPARE(Column(bot, 5), (QStringList{"06:00", "2.45"}));
        QCOMPARE(Column(bot, 6), (QStringList{"2", "4"}));
        QTreeWidgetItem* plot = Tree()->topLevelItem(1)->child(0);
        QCOMPARE(plot->text(9), QStringLiteral("31"));
        QCOMPARE(plot->text(10), QStringLiteral("32"));
        QCOMPARE(plot->child(0)->text(2), QStringLiteral("77"));

        // The users of the report's site arrive after the details: its recipient is selected.
        QVERIFY(gui.server.waitForCount("/GetUsersInOrganisation", 1));
        // The users are asked for with the loaded OrganisationID 2, and of the two listed only
        // u-2, the loaded recipient, ends up selected.
        QCOMPARE(gui.server.requests("/GetUsersInOrganisation").first().json(),
                 (QJsonObject{{"OrganisationID", 2}}));
        auto* recipients = W<QTableView>("tbServicesRecepients");
        QTRY_COMPARE(Rows("tbServicesRecepients"), 2);
        const QModelIndexList selected = recipients->selectionModel()->selectedRows(0);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().data().toString(), QStringLiteral("u-2"));
    }

    void editWithUnlistedRunScheduleSelectsNone()
    {
        // Same report but with schedule ID 9, which is not among the three listed; the rest of the
        // report still loads, and no schedule row is selected.
        QJsonObject details = LoadedReport();
        QJsonObject report = details["ReportDetails"].toObject();
        report["FrequencyTypeID"] = 9;
        details["ReportDetails"] = report;
        gui.server.setResponse("/GetReportDetails", FakeResponse::envelope(true, "", details));
        Open(true, 9);
        QTRY_COMPARE(W<QLineEdit>("edtServicesServiceGroupName")->text(), QStringLiteral("Weekly water"));
        QCOMPARE(Rows("tbServicesRunSchedules"), 3);
        QVERIFY(W<QTableView>("tbServicesRunSchedules")->selectionModel()->selectedRows().isEmpty());
    }

    void editWithFailedRunSchedulesLoadsNothing()
    {
        // A failed schedule look-up with a message; the accept is queued before Open because the
        // box comes during start-up.
        gui.server.setResponse("/GetFrequencyTypes",
                               FakeResponse::envelope(false, "No schedules.", QJsonValue()));
        gui.answerer.enqueue(DialogAnswer::accept());
        Open(true, 9);
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Critical));
        // The box shows the server's message with "\r\n" appended, and the load stops there: no
        // details request and an empty tree.
        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("No schedules.\r\n"));
        QTest::qWait(200);
        QCOMPARE(gui.server.count("/GetReportDetails"), 0);
        QCOMPARE(Tree()->topLevelItemCount(), 0);
    }

    // Unticking asks for the time and the other parameters at once; however their answers come, each
    // fills its own list, and an answer for a choice the user has left is dropped.
    void botParametersArrivingOutOfOrder()
    {
        // Reaches the bot type choice with defaults on; the default parameter request carries the
        // chosen bot's BotID 11.
        Open(false);
        AddAttachment("Energy");
        Click(Tree()->topLevelItem(0));
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsCategory")->count(), 1);
        Choose(W<QComboBox>("cbServicesBotsCategory"), 0);
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsType")->count(), 1);
        Choose(W<QComboBox>("cbServicesBotsType"), 0);
        auto* table = W<QTableView>("tbServicesBotInputParameters");
        QTRY_COMPARE(Rows("tbServicesBotInputParameters"), 1);
        QCOMPARE(gui.server.requests("/GetBotDefaultParameters").first().json(),
                 (QJsonObject{{"BotID", 11}}));

        // Both answers are held, so the test decides their order: the other parameters are
        // released first, then the time parameters.
        gui.server.enqueueResponse("/GetBotTimeParameters",
                                   FakeResponse::held(List({Param("ST", "Start time", "00:00", 2)})));
        gui.server.enqueueResponse("/GetBotOtherParameters",
                                   FakeResponse::held(List({Param("TAR", "Tariff", "2.45", 4)})));
        auto* useDefault = W<QCheckBox>("chkServicesUseDefaultBotParams");
        // Unticking switches the time combo on at once, before either answer is in.
        useDefault->click();
        QVERIFY(!useDefault->isChecked());
        QVERIFY(W<QComboBox>("cbServicesBotsTimeParameters")->isEnabled());
        QVERIFY(gui.server.waitForCount("/GetBotOtherParameters", 1));
        QVERIFY(gui.server.waitForCount("/GetBotTimeParameters", 1));
        // The other parameters alone fill the table and change the label, while the time combo
        // stays empty until its own answer is released.
        QVERIFY(gui.server.releaseNext("/GetBotOtherParameters"));
        QTRY_COMPARE(W<QLabel>("lblInputParams")->text(), QStringLiteral("Edit the Input Parameters:"));
        QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Tariff"));
        QCOMPARE(W<QComboBox>("cbServicesBotsTimeParameters")->count(), 0);
        // The time answer then fills only the combo; the table still shows the row from the other
        // parameters.
        QVERIFY(gui.server.releaseNext("/GetBotTimeParameters"));
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsTimeParameters")->count(), 1);
        QCOMPARE(W<QComboBox>("cbServicesBotsTimeParameters")->itemText(0), QStringLiteral("Start time"));
        QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Tariff"));

        // Unticked and ticked again before the answers: only the default parameters show.
        gui.server.enqueueResponse("/GetBotOtherParameters",
                                   FakeResponse::held(List({Param("LIM", "Limit", "150", 3)})));
        // Held too, and carrying names different from the first round, so showing either of them
        // would be seen in the checks after releaseAll.
        gui.server.enqueueResponse("/GetBotTimeParameters",
                                   FakeResponse::held(List({Param("DAY", "Day", "Monday", 7)})));
        useDefault->click(); // ticked: defaults
        QTRY_COMPARE(W<QLabel>("lblInputParams")->text(), QStringLiteral("Default Input Parameters:"));
        useDefault->click(); // unticked: held answers
        QVERIFY(gui.server.waitForCount("/GetBotOtherParameters", 2));
        useDefault->click(); // ticked again
        // Three default requests in all: one on choosing the type and one for each of the two
        // ticks.
        QVERIFY(gui.server.waitForCount("/GetBotDefaultParameters", 3));
        QTRY_COMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Time zone"));
        // The held answers for the left choice arrive now; the label, the table and the time combo
        // must keep what they had, so neither late answer is used.
        gui.server.releaseAll();
        QTest::qWait(200);
        QCOMPARE(W<QLabel>("lblInputParams")->text(), QStringLiteral("Default Input Parameters:"));
        QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Time zone"));
        QCOMPARE(W<QComboBox>("cbServicesBotsTimeParameters")->itemText(0), QStringLiteral("Start time"));
    }

    void addBot_data()
    {
        // useDefault leaves the default box ticked; timeCode is ST, ET or DAY for a time row, "-"
        // for no choice and "none" for an empty time list; startToEndSecs is the end time minus
        // the start time.
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<QString>("timeCode");
        QTest::addColumn<int>("startToEndSecs");
        // refusal is the text of the expected box, empty when the add should succeed; codes and
        // values are the bot's child columns 4 and 5, in order.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("values");

        QTest::newRow("defaults") << true << "" << 0 << "" << QStringList{"TZ"} << QStringList{"UTC"};
        // Other parameters come first, then the start and end pair; the 3600 seconds put the end
        // one hour after the 06:00 start, giving 07:00 in the second value.
        QTest::newRow("start and end")
            << false << "ST" << 3600 << "" << QStringList{"TAR", "LIM", "ST", "ET"}
            << QStringList{"2.45", "150", "2026-03-01 06:00:00", "2026-03-01 07:00:00"};
        // A zero gap makes the end equal the start, which is refused.
        QTest::newRow("start equals end")
            << false << "ET" << 0 << "Start time cannot be greater than or equal to end time."
            << QStringList{} << QStringList{};
        // A time parameter without a date-time page adds its own default value, here the day of
        // week.
        QTest::newRow("other time parameter") << false << "DAY" << 0 << "" << QStringList{"TAR", "LIM", "DAY"}
                                              << QStringList{"2.45", "150", "Monday"};
        QTest::newRow("time parameter not chosen")
            << false << "-" << 0 << "Please select a time input parameter." << QStringList{} << QStringList{};
        // With no time parameters listed, no time choice is asked for and only the two other
        // parameters are added.
        QTest::newRow("no time parameters listed")
            << false << "none" << 0 << "" << QStringList{"TAR", "LIM"} << QStringList{"2.45", "150"};
    }

    void addBot()
    {
        QFETCH(bool, useDefault);
        QFETCH(QString, timeCode);
        QFETCH(int, startToEndSecs);
        QFETCH(QString, refusal);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, values);

        // Set before Open so the time look-up answers with an empty list.
        if (timeCode == "none")
            gui.server.setResponse("/GetBotTimeParameters", List({}));
        Open(false);
        AddAttachment("Energy");
        QTreeWidgetItem* attachment = Tree()->topLevelItem(0);
        Click(attachment);
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsCategory")->count(), 1);
        Choose(W<QComboBox>("cbServicesBotsCategory"), 0);
        QTRY_COMPARE(W<QComboBox>("cbServicesBotsType")->count(), 1);
        Choose(W<QComboBox>("cbServicesBotsType"), 0);
        QTRY_COMPARE(Rows("tbServicesBotInputParameters"), 1);
        // Unticking swaps the one default row for the two other parameters.
        if (!useDefault) {
            W<QCheckBox>("chkServicesUseDefaultBotParams")->click();
            QTRY_COMPARE(Rows("tbServicesBotInputParameters"), 2);
            auto* times = W<QComboBox>("cbServicesBotsTimeParameters");
            if (timeCode != "none") {
                QTRY_COMPARE(times->count(), 3);
                // Maps the code to its row in the time combo: ST 0, ET 1, DAY 2; "-" maps to -1
                // and chooses nothing.
                const int row = timeCode == "ST" ? 0 : timeCode == "ET" ? 1 : timeCode == "DAY" ? 2 : -1;
                if (row >= 0)
                    Choose(times, row);
                // Only start and end bring up page 1 with the date-time editors; any other case
                // stays on page 0.
                QCOMPARE(W<QStackedWidget>("swServicesBotInputParams")->currentIndex(),
                         timeCode == "ST" || timeCode == "ET" ? 1 : 0);
                const QDateTime start(QDate(2026, 3, 1), QTime(6, 0));
                W<QDateTimeEdit>("dedtServicesStartTime")->setDateTime(start);
                // The editors are set in every case, but only the ST and ET rows use them.
                W<QDateTimeEdit>("dedtServicesEndTime")->setDateTime(start.addSecs(startToEndSecs));
            } else {
                // The pause gives a late list time to show up; the combo must stay empty.
                QTest::qWait(100);
                QCOMPARE(times->count(), 0);
            }
        }
        // The accept is queued ahead of the click that brings up the box.
        if (!refusal.isEmpty())
            gui.answerer.enqueue(DialogAnswer::accept());
        W<QPushButton>("btnServicesAddBotsToService")->click();

        if (!refusal.isEmpty()) {
            QVERIFY(gui.answerer.waitForDialogs(1));
            QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Critical));
            QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn"));
            QCOMPARE(gui.answerer.seen().at(0).text, refusal);
            // A refusal adds nothing and keeps the chosen bot type.
            QCOMPARE(attachment->childCount(), 0);
            QCOMPARE(W<QComboBox>("cbServicesBotsType")->currentIndex(), 0);
            return;
        }
        // A success adds one bot with its parameters as children, expands the attachment, clears
        // both bot choices and goes back to page 0.
        QCOMPARE(attachment->childCount(), 1);
        QTreeWidgetItem* bot = attachment->child(0);
        QCOMPARE(bot->text(0), QStringLiteral("Daily energy"));
        QCOMPARE(bot->text(1), QStringLiteral("Bot"));
        QCOMPARE(bot->text(3), QStringLiteral("11"));
        QCOMPARE(Column(bot, 4), codes);
        QCOMPARE(Column(bot, 5), values);
        QCOMPARE(bot->child(0)->text(1), QStringLiteral("Bot Parameter"));
        QVERIFY(attachment->isExpanded());
        QCOMPARE(W<QComboBox>("cbServicesBotsType")->currentIndex(), -1);
        QCOMPARE(W<QComboBox>("cbServicesBotsCategory")->currentIndex(), -1);
        QCOMPARE(W<QStackedWidget>("swServicesBotInputParams")->currentIndex(), 0);
    }

    void treeRules()
    {
        Open(false);
        // An empty name is refused; equal names are both taken.
        gui.answerer.enqueue(DialogAnswer::accept());
        // An empty name brings up a box and adds nothing, while two equal names give two
        // attachments.
        AddAttachment("");
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("Please fill in all fields."));
        QCOMPARE(Tree()->topLevelItemCount(), 0);
        AddAttachment("Plots");
        AddAttachment("Plots");
        QCOMPARE(Tree()->topLevelItemCount(), 2);
        QCOMPARE(Tree()->topLevelItem(1)->text(1), QStringLiteral("Attachment"));
        QVERIFY(W<QLineEdit>("edtServicesServiceName")->text().isEmpty());

        QTreeWidgetItem* first = Tree()->topLevelItem(0);
        QTreeWidgetItem* second = Tree()->topLevelItem(1);
        // A click in another column changes nothing.
        Click(first, 1);
        QVERIFY(!W<QWidget>("gbServicesAddDataPlots")->isEnabled());
        Click(first);
        QVERIFY(W<QWidget>("gbServicesAddDataPlots")->isEnabled());
        // Clicking column 0 enables both the data plot group and remove.
        QVERIFY(W<QPushButton>("btnServicesRemoveServiceGroupItem")->isEnabled());
        W<QLineEdit>("edtServicesDataPlotName")->setText("Tank");
        W<QPushButton>("btnServicesAddDataPlotToService")->click();
        QCOMPARE(first->childCount(), 1);
        QTreeWidgetItem* plot = first->child(0);
        QCOMPARE(plot->text(1), QStringLiteral("Data Plot"));

        // Rename: the plot, then the attachment clicked before Update.
        Click(plot);
        QVERIFY(W<QPushButton>("btnServicesEditServiceGroupItem")->isEnabled());
        // Edit puts the plot's name in the plot name field and turns Add into Update; the next
        // click renames in place, adds no child and turns the label back to Add.
        W<QPushButton>("btnServicesEditServiceGroupItem")->click();
        QCOMPARE(W<QLineEdit>("edtServicesDataPlotName")->text(), QStringLiteral("Tank"));
        QCOMPARE(W<QPushButton>("btnServicesAddDataPlotToService")->text(), QStringLiteral("Update"));
        W<QLineEdit>("edtServicesDataPlotName")->setText("Tank level");
        W<QPushButton>("btnServicesAddDataPlotToService")->click();
        QCOMPARE(plot->text(0), QStringLiteral("Tank level"));
        QCOMPARE(first->childCount(), 1);
        QCOMPARE(W<QPushButton>("btnServicesAddDataPlotToService")->text(), QStringLiteral("Add"));
        // An attachment is renamed through the same plot name field once Edit is clicked with it
        // selected.
        Click(second);
        W<QPushButton>("btnServicesEditServiceGroupItem")->click();
        W<QLineEdit>("edtServicesDataPlotName")->setText("Charts");
        W<QPushButton>("btnServicesAddDataPlotToService")->click();
        QCOMPARE(second->text(0), QStringLiteral("Charts"));
        QVERIFY(W<QComboBox>("cbServicesDevice")->isEnabled());

        // Remove takes the subtree; the adds left enabled then do nothing until something is clicked.
        Click(first);
        W<QPushButton>("btnServicesRemoveServiceGroupItem")->click();
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        // Removing the clicked attachment takes its plot with it and disables remove.
        QVERIFY(!W<QPushButton>("btnServicesRemoveServiceGroupItem")->isEnabled());
        // With nothing selected, none of these buttons change the tree or bring up a box: the only
        // box seen is the one from the empty name.
        W<QLineEdit>("edtServicesDataPlotName")->setText("Orphan");
        W<QPushButton>("btnServicesAddDataPlotToService")->click();
        W<QPushButton>("btnServicesAddBotsToService")->click();
        W<QPushButton>("btnServicesAddParameterToDataPlot")->click();
        W<QPushButton>("btnServicesEditServiceGroupItem")->click();
        W<QPushButton>("btnServicesRemoveServiceGroupItem")->click();
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QCOMPARE(second->childCount(), 0);
        QCOMPARE(gui.answerer.seen().size(), 1);

        // Clicking an attachment again makes the plot add work.
        Click(second);
        W<QLineEdit>("edtServicesDataPlotName")->setText("Flow");
        W<QPushButton>("btnServicesAddDataPlotToService")->click();
        QCOMPARE(second->childCount(), 1);

        // A data plot parameter names its device and parameter; the same one can go in twice.
        QTRY_COMPARE(W<QComboBox>("cbServicesOrganisation")->count(), 2);
        Choose(W<QComboBox>("cbServicesOrganisation"), 1);
        QTRY_COMPARE(W<QComboBox>("cbServicesDevice")->count(), 1);
        Click(second->child(0));
        Choose(W<QComboBox>("cbServicesDevice"), 0);
        QTRY_COMPARE(W<QComboBox>("cbServicesDeviceParameters")->count(), 2);
        // The device look-up sends the chosen device's DeviceID.
        QCOMPARE(gui.server.requests("/GetDeviceParameters").first().json(),
                 (QJsonObject{{"DeviceID", "dev-7"}}));
        Choose(W<QComboBox>("cbServicesDeviceParameters"), 1);
        W<QPushButton>("btnServicesAddParameterToDataPlot")->click();
        // Adding the same parameter twice gives two equal rows, each named from the device and the
        // parameter and keeping the parameter ID 77 in column 2.
        W<QPushButton>("btnServicesAddParameterToDataPlot")->click();
        QCOMPARE(Column(second->child(0), 0), (QStringList{"Tank - Level", "Tank - Level"}));
        QCOMPARE(Column(second->child(0), 2), (QStringList{"77", "77"}));
        QCOMPARE(Column(second->child(0), 1), (QStringList{"Data Plot Parameter", "Data Plot Parameter"}));
    }

    void saveChecksInOrder_data()
    {
        // step counts how many requirements are met, in the order the save checks them: site,
        // name, recipient, attachment, attachment content, plot parameters and run schedule.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("no site") << 0 << "Please fill in all fields.";
        QTest::newRow("no name") << 1 << "Please fill in all fields.";
        QTest::newRow("no recipient") << 2 << "Please select users.";
        QTest::newRow("no attachment") << 3 << "Please add one or more attachments.";
        QTest::newRow("empty attachment")
            << 4 << "Ensure all attachments has data plots and or bots present.";
        QTest::newRow("empty data plot") << 5 << "Ensure all data plots has parameters present.";
        QTest::newRow("no run schedule") << 6 << "Please select a run schedule.";
    }

    // Each row leaves out one thing, together with everything the later checks look at.
    void saveChecksInOrder()
    {
        QFETCH(int, step);
        QFETCH(QString, message);
        Open(false);
        QTRY_COMPARE(W<QComboBox>("cbServicesOrganisation")->count(), 2);
        QTRY_COMPARE(Rows("tbServicesRunSchedules"), 3);
        if (step > 0) {
            // Site 0 here; either site lists the same two users.
            Choose(W<QComboBox>("cbServicesOrganisation"), 0);
            QTRY_COMPARE(Rows("tbServicesRecepients"), 2);
        }
        if (step > 1)
            W<QLineEdit>("edtServicesServiceGroupName")->setText("R");
        if (step > 2)
            SelectRows(W<QTableView>("tbServicesRecepients"), {0});
        if (step > 3)
            AddAttachment("A");
        if (step > 4) {
            Click(Tree()->topLevelItem(0));
            W<QLineEdit>("edtServicesDataPlotName")->setText("P");
            W<QPushButton>("btnServicesAddDataPlotToService")->click();
        }
        if (step > 5) {
            // A parameter row built by hand with the kind "Data Plot Parameter" is enough to pass
            // the data plot check, which leaves only the schedule missing at step 6.
            Tree()->topLevelItem(0)->child(0)->addChild(
                new QTreeWidgetItem({"X - Y", "Data Plot Parameter", "5"}));
        }
        gui.answerer.enqueue(DialogAnswer::accept());
        // Each row must bring up one critical box with the expected text, and no CreateReport
        // request may go out.
        W<QPushButton>("btnServicesCreateServiceGroup")->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).className, QStringLiteral("QMessageBox"));
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Critical));
        QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(gui.answerer.seen().at(0).text, message);
        QTest::qWait(100);
        QCOMPARE(gui.server.count("/CreateReport"), 0);
    }

    // The replies carry nothing that tells which report they answer: a save done in part closes, so
    // that saving again cannot create a second copy of what was created. Either order ends the same.
    void twoRunSchedulesCreateTwoReports_data()
    {
        // The result codes of the two replies in the order they are released; 0 is success, and 6
        // is refused with "The service frequency does not exist.".
        QTest::addColumn<int>("firstCode");
        QTest::addColumn<int>("secondCode");
        // boxes lists the expected texts after the reason dialog, and closes says whether
        // GoToMainScreen fires.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("closes");
        const QString refused = QStringLiteral("The service frequency does not exist.");
        QTest::newRow("both succeed") << 0 << 0 << QStringList{"Report(s) created successfully."} << true;
        // One refusal and one success, in either order, shows the refusal and then the
        // partly-saved box, and the editor still closes.
        QTest::newRow("refused, then created")
            << 6 << 0 << QStringList{refused, GuiFixture::PartlySaved()} << true;
        QTest::newRow("created, then refused")
            << 0 << 6 << QStringList{refused, GuiFixture::PartlySaved()} << true;
        // Two refusals show two critical boxes and leave the editor open.
        QTest::newRow("both refused") << 6 << 6 << QStringList{refused, refused} << false;
    }

    void twoRunSchedulesCreateTwoReports()
    {
        QFETCH(int, firstCode);
        QFETCH(int, secondCode);
        QFETCH(QStringList, boxes);
        QFETCH(bool, closes);
        Open(false);
        FillNewReport();
        // Rows 0 and 2 select schedules 1 and 3, so one CreateReport goes out for each.
        SelectRows(W<QTableView>("tbServicesRunSchedules"), {0, 2});
        gui.server.enqueueResponse("/CreateReport", FakeResponse::held(FakeResponse::resultCode(firstCode)));
        gui.server.enqueueResponse("/CreateReport", FakeResponse::held(FakeResponse::resultCode(secondCode)));
        QSignalSpy done(editor.get(), &AlterServiceWindow::GoToMainScreen);
        // The first box asks for a reason; answering with an empty one makes "Reason" an empty
        // string in both bodies.
        gui.answerer.enqueue(DialogAnswer::reason(""));
        for (int i = 0; i < boxes.size(); ++i)
            gui.answerer.enqueue(DialogAnswer::accept());
        W<QPushButton>("btnServicesCreateServiceGroup")->click();

        QVERIFY(gui.server.waitForCount("/CreateReport", 2));
        const QList<RecordedRequest> sent = gui.server.requests("/CreateReport");
        QJsonObject first = sent.at(0).json();
        QJsonObject second = sent.at(1).json();
        // A set, because only which schedules were sent is asserted, not their order; apart from
        // FrequencyTypeID the two bodies must be equal.
        QSet<int> schedules{first["ReportObject"].toObject()["FrequencyTypeID"].toInt(),
                            second["ReportObject"].toObject()["FrequencyTypeID"].toInt()};
        QCOMPARE(schedules, (QSet<int>{1, 3}));
        auto withoutSchedule = [](QJsonObject body) {
            QJsonObject report = body["ReportObject"].toObject();
            report.remove("FrequencyTypeID");
            body["ReportObject"] = report;
            return body;
        };
        QCOMPARE(withoutSchedule(first), withoutSchedule(second));

        const QJsonObject report = first["ReportObject"].toObject();
        QCOMPARE(first["UserEmail"], QJsonValue(kEmail));
        QCOMPARE(first["Reason"], QJsonValue(""));
        QCOMPARE(report["GroupName"], QJsonValue("Yard report"));
        QCOMPARE(report["OrganisationID"], QJsonValue(2));
        // HourOfDayToRun 8 is the untouched default, IntervalInMinutes and ServiceTypeID are sent
        // as 0 and 1, and create mode sends no ServiceGroupID.
        QCOMPARE(report["HourOfDayToRun"], QJsonValue(8));
        QCOMPARE(report["IntervalInMinutes"], QJsonValue(0));
        QCOMPARE(report["ServiceTypeID"], QJsonValue(1));
        QVERIFY(!report.contains("ServiceGroupID"));
        QCOMPARE(report["UsersInServiceGroup"],
                 QJsonValue(QJsonArray{QJsonObject{{"UserID", "u-1"}}, QJsonObject{{"UserID", "u-2"}}}));
        const QJsonArray services = report["Services"].toArray();
        QCOMPARE(services.size(), 2);
        // The bot goes out with an empty name and each parameter with an empty "Parameter",
        // keeping only code, value and unit; a plot parameter carries only its ParameterID.
        QCOMPARE(services[0].toObject(),
                 (QJsonObject{{"ServiceName", "Energy"},
                              {"DataPlots", QJsonArray()},
                              {"Bots", QJsonArray{QJsonObject{
                                           {"BotName", ""},
                                           {"BotID", 11},
                                           {"BotInputParameters",
                                            QJsonArray{QJsonObject{{"ParameterCode", "TZ"},
                                                                   {"Parameter", ""},
                                                                   {"Value", "UTC"},
                                                                   {"UnitOfMeasurementID", 0}}}}}}}}));
        QCOMPARE(services[1].toObject(),
                 (QJsonObject{{"ServiceName", "Plots"},
                              {"Bots", QJsonArray()},
                              {"DataPlots",
                               QJsonArray{QJsonObject{
                                   {"DataPlotName", "Tank"},
                                   {"DataPlotParameters", QJsonArray{QJsonObject{{"ParameterID", 77}}}}}}}}));

        QVERIFY(gui.server.releaseNext("/CreateReport"));
        // A refusal is shown as it comes; a success before the last reply shows nothing. The second reply
        // goes out only once the first has been told, so that the row meets the order it names.
        if (firstCode != 0)
            QVERIFY(gui.answerer.waitForDialogs(2));
        else
            QTRY_COMPARE(GuiFixture::RequestsOut(editor.get()), 1);
        // The save button stays disabled while a reply is still out, so no second save can start
        // then.
        QVERIFY(!W<QPushButton>("btnServicesCreateServiceGroup")->isEnabled());
        QVERIFY(gui.server.releaseNext("/CreateReport"));
        QVERIFY(gui.answerer.waitForDialogs(1 + boxes.size()));
        QCOMPARE(gui.answerer.seenTexts(1), boxes);
        QCOMPARE(gui.answerer.seen().last().icon,
                 int(closes ? QMessageBox::Information : QMessageBox::Critical));
        // On closing, the button stays disabled; otherwise it comes back, and the pause makes sure
        // no close follows later.
        if (closes) {
            QTRY_COMPARE(done.count(), 1);
            QVERIFY(!W<QPushButton>("btnServicesCreateServiceGroup")->isEnabled());
        } else {
            QTRY_VERIFY(W<QPushButton>("btnServicesCreateServiceGroup")->isEnabled());
            QTest::qWait(700);
        }
        QCOMPARE(done.count(), closes ? 1 : 0);
        QCOMPARE(gui.answerer.seen().size(), 1 + boxes.size());
        // The first box is the confirmation, built from the group name and asking for a reason.
        QCOMPARE(gui.answerer.seen().at(0).text,
                 QStringLiteral("Are you sure you want to create the Yard report report?\r\nReason:"));
    }

    // The first save's last reply is still out when the user saves again: the second save waits for it,
    // and its own refusal is what the user sees; nothing of the first save closes the editor.
    void aSecondSaveWaitsForTheFirst()
    {
        Open(false);
        FillNewReport();
        SelectRows(W<QTableView>("tbServicesRunSchedules"), {0, 2});
        auto* create = W<QPushButton>("btnServicesCreateServiceGroup");
        // The first reply, code 2, comes at once and shows its message; the second is held, so the
        // first save is still out.
        gui.server.enqueueResponse("/CreateReport", FakeResponse::resultCode(2));
        gui.server.enqueueResponse("/CreateReport", FakeResponse::held(FakeResponse::resultCode(6)));
        QSignalSpy done(editor.get(), &AlterServiceWindow::GoToMainScreen);
        gui.answerer.enqueue(DialogAnswer::reason("first"));
        gui.answerer.enqueue(DialogAnswer::accept());
        gui.answerer.enqueue(DialogAnswer::accept());
        create->click();
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(1).text,
                 QStringLiteral("Not all required fields were recevied by the ManagementAPI."));
        QVERIFY(gui.server.waitForCount("/CreateReport", 2));
        // One reply is held, so the first save has not ended.
        QCOMPARE(gui.server.heldCount(), 1);

        QVERIFY(!create->isEnabled());
        // A click on the disabled button brings up no box and sends no request.
        create->click();
        QTest::qWait(100);
        QCOMPARE(gui.answerer.seen().size(), 2);
        QCOMPARE(gui.server.count("/CreateReport"), 2);

        // The late refusal of the first save ends it, wholly refused, with the editor open.
        QVERIFY(gui.server.releaseNext("/CreateReport"));
        QVERIFY(gui.answerer.waitForDialogs(3));
        QTRY_VERIFY(create->isEnabled());

        // The second save selects only schedule row 1, so it sends a single CreateReport.
        SelectRows(W<QTableView>("tbServicesRunSchedules"), {1});
        gui.server.enqueueResponse("/CreateReport", FakeResponse::held(FakeResponse::resultCode(6)));
        gui.answerer.enqueue(DialogAnswer::reason("second"));
        gui.answerer.enqueue(DialogAnswer::accept());
        create->click();
        QVERIFY(gui.server.waitForCount("/CreateReport", 3));
        QVERIFY(!create->isEnabled());
        QVERIFY(gui.server.releaseNext("/CreateReport"));
        // Five boxes in all: the refusal of the second save is the last, and the editor stays
        // open.
        QVERIFY(gui.answerer.waitForDialogs(5));
        QCOMPARE(gui.answerer.seen().at(4).icon, int(QMessageBox::Critical));
        QCOMPARE(gui.answerer.seen().at(4).text, QStringLiteral("The service frequency does not exist."));
        QTRY_VERIFY(create->isEnabled());
        QTest::qWait(700);
        QCOMPARE(done.count(), 0);
        QCOMPARE(gui.answerer.seen().size(), 5);
    }

    void editKeepsLoadedIds()
    {
        Open(true, 9);
        QTRY_COMPARE(Tree()->topLevelItemCount(), 2);
        // The devices, users and recipient selection must all be in before a plot is added and
        // saved, or the parameter cannot be chosen and the recipient check would fail.
        QTRY_COMPARE(W<QComboBox>("cbServicesDevice")->count(), 1);
        QTRY_COMPARE(Rows("tbServicesRecepients"), 2);
        QTRY_VERIFY(!W<QTableView>("tbServicesRecepients")->selectionModel()->selectedRows().isEmpty());
        // A data plot added to the loaded attachment goes out with its IDs 0.
        AddPlotWithParameter(Tree()->topLevelItem(1), "Flow");
        // Code 0 makes the update succeed; the reason given goes out as "Reason".
        gui.server.setResponse("/EditReport", FakeResponse::resultCode(0));
        gui.answerer.enqueue(DialogAnswer::reason("Tidy up"));
        gui.answerer.enqueue(DialogAnswer::accept());
        QSignalSpy done(editor.get(), &AlterServiceWindow::GoToMainScreen);
        W<QPushButton>("btnServicesCreateServiceGroup")->click();
        QVERIFY(gui.server.waitForCount("/EditReport", 1));
        QCOMPARE(gui.server.count("/CreateReport"), 0);

        const QJsonObject body = gui.server.requests("/EditReport").first().json();
        QCOMPARE(body["Reason"], QJsonValue("Tidy up"));
        const QJsonObject report = body["ReportObject"].toObject();
        // Update mode sends the loaded IDs back, the selected schedule 2, and the run hour 24 as
        // shown.
        QCOMPARE(report["ServiceGroupID"], QJsonValue(9));
        QCOMPARE(report["OrganisationID"], QJsonValue(2));
        QCOMPARE(report["FrequencyTypeID"], QJsonValue(2));
        QCOMPARE(report["HourOfDayToRun"], QJsonValue(24));
        QCOMPARE(report["UsersInServiceGroup"], QJsonValue(QJsonArray{QJsonObject{{"UserID", "u-2"}}}));
        const QJsonArray services = report["Services"].toArray();
        const QJsonObject bot = services[0].toObject()["Bots"].toArray()[0].toObject();
        QCOMPARE(services[0].toObject()["ServiceID"], QJsonValue(21));
        QCOMPARE(bot["BotID"], QJsonValue(11));
        QCOMPARE(bot["BotsInServiceID"], QJsonValue(41));
        // The loaded bot keeps both of its loaded parameters.
        QCOMPARE(bot["BotInputParameters"].toArray().size(), 2);
        const QJsonArray plots = services[1].toObject()["DataPlots"].toArray();
        QCOMPARE(services[1].toObject()["ServiceID"], QJsonValue(22));
        QCOMPARE(plots.size(), 2);
        QCOMPARE(plots[0].toObject()["DataPlotID"], QJsonValue(31));
        QCOMPARE(plots[0].toObject()["DataPlotsInServiceID"], QJsonValue(32));
        // The new plot goes out with DataPlotID and DataPlotsInServiceID 0 and its single
        // parameter 77.
        QCOMPARE(plots[1].toObject(),
                 (QJsonObject{{"DataPlotName", "Flow"},
                              {"DataPlotID", 0},
                              {"DataPlotsInServiceID", 0},
                              {"DataPlotParameters", QJsonArray{QJsonObject{{"ParameterID", 77}}}}}));

        // The success box comes second, after the reason dialog, and the editor then closes once.
        QVERIFY(gui.answerer.waitForDialogs(2));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Report updated successfully."));
        QTRY_COMPARE(done.count(), 1);
    }

    void backClosesOnce()
    {
        Open(false);
        QSignalSpy done(editor.get(), &AlterServiceWindow::GoToMainScreen);
        // Two clicks on Back emit GoToMainScreen once; the pause catches any later emission, and
        // no report is created.
        W<QPushButton>("btnServicesBack")->click();
        W<QPushButton>("btnServicesBack")->click();
        QTRY_COMPARE(done.count(), 1);
        QTest::qWait(200);
        QCOMPARE(done.count(), 1);
        QCOMPARE(gui.server.count("/CreateReport"), 0);
    }
};

// QTEST_MAIN builds the application object and runs the private slots; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestAlterServiceWindow)
#include "tst_alterservicewindow.moc"
