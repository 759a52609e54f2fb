// The report screens against the stand-in server, as a newcomer tries them: the sample reports are
// listed, enabled, disabled and deleted, a report with a bot and a data plot is created and edited, and a
// saved report opens again with the names the server gives what the editor sent by ID.
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "TestSupport.h"
#include "reports/AlterServiceWindow.h"
#include "reports/ServicesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

class TestStandinReports : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Loaded once in initTestCase, then handed to a new responder before each test.
    QJsonObject data;
    // The server's answers; the test reads and changes the same records through it.
    std::unique_ptr<StandinResponder> standin;
    std::unique_ptr<ServicesWindow> screen;

    // Builds a POST like the window's, with the /api prefix and the ApiKey header matching the
    // responder's key, and asks the responder directly rather than going over the network; no
    // reply gives an empty object.
    QJsonObject Ask(const QString& path, const QJsonObject& body) const
    {
        RecordedRequest request;
        request.method = "POST";
        request.path = "/api" + path.toUtf8();
        request.headers.append({QByteArray("ApiKey"), QByteArray("test-api-key")});
        request.body = QJsonDocument(body).toJson();
        const std::optional<FakeResponse> reply = standin->Respond(request);
        return reply ? QJsonDocument::fromJson(reply->body).object() : QJsonObject();
    }

    // The value at "a/0/b": a number steps into an array.
    static QJsonValue At(QJsonValue value, const QString& path)
    {
        for (const QString& step : path.split('/'))
            value = value.isArray() ? value.toArray().at(step.toInt()) : value.toObject().value(step);
        return value;
    }

    // Column 0 of every item of the configuration tree, each before its children.
    static QStringList TreeNames(const QTreeWidget* tree)
    {
        QStringList names;
        // std::function lets the lambda call itself; the walk is depth-first, so a parent's name
        // always precedes its children's names.
        std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* item) {
            names << item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i));
        return names;
    }

    // Opens the editor on a listed report and waits until its tree and its recipients are in.
    AlterServiceWindow* OpenReport(const QString& id, int recipients)
    {
        // The selection is cleared first so that only this report is acted on.
        Select(id);
        GuiFixture::Press(screen.get(), "btnDisplayFormEdit");
        // The editor is opened as a child of the list window, so it is found there.
        auto* editor = screen->findChild<AlterServiceWindow*>();
        if (!editor)
            return nullptr;
        auto* view = In<QTableView>(editor, "tbServicesRecepients");
        // The tree and the recipient selection arrive by separate replies, so both are waited for;
        // nullptr on a timeout, or when no editor opened, lets the caller's QVERIFY fail.
        if (!QTest::qWaitFor([&] {
                return In<QTreeWidget>(editor, "tvServiceGroupConfig")->topLevelItemCount() > 0 &&
                       view->selectionModel() && view->selectionModel()->selectedRows().size() == recipients;
            }))
            return nullptr;
        return editor;
    }

    QStringList Names() const { return GuiFixture::ShownNames(screen.get()); }

    void Select(const QString& id)
    {
        // Cleared first so that SelectIds leaves only the given ID selected.
        GuiFixture::ListView(screen.get())->clearSelection();
        GuiFixture::SelectIds(screen.get(), {id});
    }

    template <class T> static T* In(QWidget* editor, const char* name) { return Child<T>(editor, name); }

    static void Choose(QComboBox* combo, const QString& text)
    {
        // findText matches exactly and case-sensitively by default, so the text must be spelled as
        // listed.
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        // Emitted by hand because setCurrentIndex does not emit activated, and the editor reacts
        // to activated.
        emit combo->activated(index);
    }

    // Returns 0 while a view has no model yet, so QTRY_COMPARE can poll before the reply has set
    // one.
    static int Rows(QAbstractItemView* view) { return view->model() ? view->model()->rowCount() : 0; }

    // Adds a data plot named `plot` to `attachment` and to it `parameter` of `device`, as the user does;
    // `devices` and `parameters` are how many choices each look-up offers.
    static void AddDataPlot(QWidget* editor, QTreeWidgetItem* attachment, const QString& plot,
                            const QString& device, int devices, const QString& parameter, int parameters)
    {
        auto* tree = In<QTreeWidget>(editor, "tvServiceGroupConfig");
        // Clicking the attachment makes it the item the new plot is added under.
        emit tree->itemClicked(attachment, 0);
        In<QLineEdit>(editor, "edtServicesDataPlotName")->setText(plot);
        In<QPushButton>(editor, "btnServicesAddDataPlotToService")->click();
        // The new plot is the attachment's last child; clicking it makes it the target of the
        // device and parameter look-ups.
        emit tree->itemClicked(attachment->child(attachment->childCount() - 1), 0);
        // Each combo is filled by a reply, so its count is awaited before a choice is made.
        QTRY_COMPARE(In<QComboBox>(editor, "cbServicesDevice")->count(), devices);
        Choose(In<QComboBox>(editor, "cbServicesDevice"), device);
        QTRY_COMPARE(In<QComboBox>(editor, "cbServicesDeviceParameters")->count(), parameters);
        Choose(In<QComboBox>(editor, "cbServicesDeviceParameters"), parameter);
        In<QPushButton>(editor, "btnServicesAddParameterToDataPlot")->click();
    }

private slots:
    void initTestCase()
    {
        // The returned text is empty on success; on success data holds the sample records.
        const QString problem = StandinResponder::StartWithSampleData(gui, &data);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        qRegisterMetaType<stSERV_OBJECT>();
    }

    void init()
    {
        // Every test gets a reset fixture, a new responder built from the same sample data and a
        // new window, so changes do not carry over.
        gui.Reset();
        standin = std::make_unique<StandinResponder>(QStringLiteral("test-api-key"), data);
        standin->InstallOn(gui.server);
        screen = std::make_unique<ServicesWindow>(nullptr, GuiFixture::Admin(), GuiFixture::Token());
        screen->show();
        screen->Refresh();
        // The sample data lists four reports.
        QTRY_COMPARE(Names().size(), 4);
    }

    void cleanup()
    {
        // Unanswered or unexpected dialogs are checked first, while the window still exists.
        GUI_CHECK_DIALOGS(gui);
        screen.reset();
        // Objects queued for deleteLater by the window are destroyed before the fixture finishes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gui.Finish();
    }

    void sampleReportsAreDisabledEnabledAndDeleted()
    {
        QVERIFY(Names().contains("Riverside Clinic cold room"));
        // The first pass disables report 2 and the second enables it again, each with a reason
        // prompt and a success box.
        for (const char* reason : {"Paused for maintenance", "Back in service"}) {
            Select("2");
            gui.answerer.enqueue(DialogAnswer::reason(reason));
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
            GuiFixture::Press(screen.get(), "btnDisplayFormEnableDisable");
            QVERIFY(gui.answerer.waitForDialogs(2));
            GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Enable/Disable successful.");
            gui.answerer.clear();
        }
        // One request per pass.
        QCOMPARE(gui.server.count("/EnableDisableReports"), 2);

        Select("3");
        gui.answerer.enqueue(DialogAnswer::reason("Clinic closed"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Report(s) deleted successfully.");
        // One of the four sample reports is gone.
        QTRY_COMPARE(Names().size(), 3);
        QVERIFY(!Names().contains("Riverside Clinic cold room"));
    }

    void reportIsCreatedAndEdited()
    {
        GuiFixture::Press(screen.get(), "btnDisplayFormAdd");
        QWidget* editor = screen->findChild<AlterServiceWindow*>();
        QVERIFY(editor);
        auto* sites = In<QComboBox>(editor, "cbServicesOrganisation");
        // The organisation combo offers four sites; North Yard has two recipients, and both are
        // selected.
        QTRY_COMPARE(sites->count(), 4);
        Choose(sites, "North Yard");
        auto* recipients = In<QTableView>(editor, "tbServicesRecepients");
        QTRY_COMPARE(Rows(recipients), 2);
        recipients->selectAll();
        In<QLineEdit>(editor, "edtServicesServiceGroupName")->setText("North Yard energy and flow");

        auto* tree = In<QTreeWidget>(editor, "tvServiceGroupConfig");
        // Each pass adds one service as a top-level item: Energy first, then Flow.
        for (const char* name : {"Energy", "Flow"}) {
            In<QLineEdit>(editor, "edtServicesServiceName")->setText(name);
            In<QPushButton>(editor, "btnServicesAddServiceToGroup")->click();
        }
        // Clicking the first service loads the bot categories for it.
        emit tree->itemClicked(tree->topLevelItem(0), 0);
        QTRY_COMPARE(In<QComboBox>(editor, "cbServicesBotsCategory")->count(), 3);
        Choose(In<QComboBox>(editor, "cbServicesBotsCategory"), "Energy");
        QTRY_COMPARE(In<QComboBox>(editor, "cbServicesBotsType")->count(), 2);
        Choose(In<QComboBox>(editor, "cbServicesBotsType"), "Daily energy usage");
        // The chosen bot type brings two input parameters.
        QTRY_COMPARE(Rows(In<QTableView>(editor, "tbServicesBotInputParameters")), 2);
        In<QPushButton>(editor, "btnServicesAddBotsToService")->click();
        // The bot is added as the only child of the Energy service.
        QCOMPARE(tree->topLevelItem(0)->childCount(), 1);

        // The plot goes under Flow, the second service; the look-ups offer one device and two
        // parameters.
        AddDataPlot(editor, tree->topLevelItem(1), "Main line", "North Yard main line", 1, "Line pressure",
                    2);

        auto* schedules = In<QTableView>(editor, "tbServicesRunSchedules");
        QTRY_COMPARE(Rows(schedules), 3);
        // Row 0 of the three run schedules is selected.
        schedules->selectionModel()->select(schedules->model()->index(0, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        gui.answerer.enqueue(DialogAnswer::reason("New yard report"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        In<QPushButton>(editor, "btnServicesCreateServiceGroup")->click();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Report(s) created successfully.");
        QTRY_COMPARE(Names().size(), 5);
        QCOMPARE(Names().last(), QStringLiteral("North Yard energy and flow"));
        // Read now, while the new report is last in the list, so the edit below can select it by
        // ID.
        const QStringList ids = GuiFixture::ShownIds(screen.get());
        QTRY_VERIFY(!screen->findChild<AlterServiceWindow*>());

        // Edit the new report: its tree comes back from the server, and the new name goes to the list.
        gui.answerer.clear();
        Select(ids.last());
        GuiFixture::Press(screen.get(), "btnDisplayFormEdit");
        editor = screen->findChild<AlterServiceWindow*>();
        QVERIFY(editor);
        tree = In<QTreeWidget>(editor, "tvServiceGroupConfig");
        QTRY_COMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(1)->child(0)->child(0)->text(2), QStringLiteral("508"));
        recipients = In<QTableView>(editor, "tbServicesRecepients");
        QTRY_COMPARE(Rows(recipients), 2);
        // Both recipients come back selected from the saved report.
        QTRY_COMPARE(recipients->selectionModel()->selectedRows().size(), 2);
        In<QLineEdit>(editor, "edtServicesServiceGroupName")->setText("North Yard energy, flow and pressure");
        gui.answerer.enqueue(DialogAnswer::reason("Renamed"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        In<QPushButton>(editor, "btnServicesCreateServiceGroup")->click();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Report updated successfully.");
        QTRY_VERIFY(Names().contains("North Yard energy, flow and pressure"));
        // A rename replaces the row, so the count stays at five.
        QCOMPARE(Names().size(), 5);
    }

    // The editor sends bots with their parameters and the recipients by ID, their names empty, and data
    // plot parameters by ID alone: saved and opened again, the report shows every name again, and the
    // server names them as they are called now.
    void savedReportReopensWithItsNames()
    {
        // Report 1 has two recipients in the sample data.
        AlterServiceWindow* editor = OpenReport("1", 2);
        QVERIFY(editor);
        auto* tree = In<QTreeWidget>(editor, "tvServiceGroupConfig");
        const QStringList sample{"Energy", "Daily energy usage", "Start time", "End time", "Tariff per kWh"};
        QCOMPARE(TreeNames(tree), sample);

        // A data plot joins the attachment, its parameter named by the editor as device and parameter.
        AddDataPlot(editor, tree->topLevelItem(0), "Inlet", "Harbour inlet flow", 4, "Flow rate", 3);
        const QStringList saved = sample + QStringList{"Inlet", "Harbour inlet flow - Flow rate"};
        QCOMPARE(TreeNames(tree), saved);

        // The first pass saves the new plot; the second saves the reopened report unchanged, so
        // names that only the server supplied must survive a save in which the editor sent them
        // empty.
        for (const char* reason : {"Inlet plot", "Saved as it is"}) {
            gui.answerer.enqueue(DialogAnswer::reason(reason));
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
            In<QPushButton>(editor, "btnServicesCreateServiceGroup")->click();
            GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Report updated successfully.");
            QTRY_VERIFY(!screen->findChild<AlterServiceWindow*>());
            gui.answerer.clear();
            editor = OpenReport("1", 2);
            QVERIFY(editor);
            tree = In<QTreeWidget>(editor, "tvServiceGroupConfig");
            QCOMPARE(TreeNames(tree), saved);
        }
        // The names came from the server: the editor sent them empty, or not at all.
        const QJsonObject sent = gui.server.requests("/EditReport").last().json();
        QCOMPARE(At(sent, "ReportObject/Services/0/Bots/0/BotName"), QJsonValue(""));
        QCOMPARE(At(sent, "ReportObject/Services/0/Bots/0/BotInputParameters/0/Parameter"), QJsonValue(""));
        // Each recipient is sent with the UserID key alone.
        QCOMPARE(At(sent, "ReportObject/UsersInServiceGroup/0").toObject().keys(), QStringList{"UserID"});

        // What the tree does not show: units and recipients, and a recipient renamed since.
        QJsonObject user = At(Ask("/GetUserDetail", {{"UserID", "1002"}}), "Info/UserDetails").toObject();
        user.insert("FirstName", "Naledi-Grace");
        QCOMPARE(At(Ask("/EditUser", {{"UserObject", user}}), "Info/Status"), QJsonValue(0));
        const QJsonValue report = At(Ask("/GetReportDetails", {{"ServiceGroupID", 1}}), "Info/ReportDetails");
        QStringList recipients;
        for (const QJsonValue& recipient : At(report, "UsersInServiceGroup").toArray())
            recipients << At(recipient, "Firstname").toString() + " " + At(recipient, "Lastname").toString();
        QCOMPARE(recipients, (QStringList{"Ada Admin", "Naledi-Grace Khumalo"}));
        QStringList units;
        // Units are not shown in the tree, so they are read from the server's report details.
        for (const QJsonValue& parameter : At(report, "Services/0/Bots/0/BotInputParameters").toArray())
            units << At(parameter, "UnitOfMeasurement").toString();
        QCOMPARE(units, (QStringList{"Time", "Time", "R/kWh"}));
        QCOMPARE(At(report, "Services/0/DataPlots/0/DataPlotParameters/0/UnitOfMeasurement"),
                 QJsonValue("l/s"));
        // Leaves the editor without saving, so the test ends with it closed.
        In<QPushButton>(editor, "btnServicesBack")->click();
        QTRY_VERIFY(!screen->findChild<AlterServiceWindow*>());
    }
};

QTEST_MAIN(TestStandinReports)
#include "tst_standinreports.moc"
