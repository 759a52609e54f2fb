// The report screens against the stand-in server, as a newcomer tries them: the sample reports are
// listed, enabled, disabled and deleted, and a report with a bot and a data plot is created and edited.
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "TestSupport.h"
#include "reports/AlterServiceWindow.h"
#include "reports/ServicesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class TestStandinReports : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    QJsonObject data;
    std::unique_ptr<ServicesWindow> screen;

    QStringList Names() const { return GuiFixture::ShownNames(screen.get()); }

    void Select(const QString& id)
    {
        GuiFixture::ListView(screen.get())->clearSelection();
        GuiFixture::SelectIds(screen.get(), {id});
    }

    template <class T> static T* In(QWidget* editor, const char* name) { return Child<T>(editor, name); }

    static void Choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    static int Rows(QAbstractItemView* view) { return view->model() ? view->model()->rowCount() : 0; }

private slots:
    void initTestCase()
    {
        const QString problem = StandinResponder::StartWithSampleData(gui, &data);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        qRegisterMetaType<stSERV_OBJECT>();
    }

    void init()
    {
        StandinResponder::ResetWith(gui, data);
        screen = std::make_unique<ServicesWindow>(nullptr, GuiFixture::Admin(), GuiFixture::Token());
        screen->show();
        screen->Refresh();
        QTRY_COMPARE(Names().size(), 4);
    }

    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gui.Finish();
    }

    void sampleReportsAreDisabledEnabledAndDeleted()
    {
        QVERIFY(Names().contains("Riverside Clinic cold room"));
        for (const char* reason : {"Paused for maintenance", "Back in service"}) {
            Select("2");
            gui.answerer.enqueue(DialogAnswer::reason(reason));
            gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
            GuiFixture::Press(screen.get(), "btnDisplayFormEnableDisable");
            QVERIFY(gui.answerer.waitForDialogs(2));
            GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Enable/Disable successful.");
            gui.answerer.clear();
        }
        QCOMPARE(gui.server.count("/EnableDisableReports"), 2);

        Select("3");
        gui.answerer.enqueue(DialogAnswer::reason("Clinic closed"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Report(s) deleted successfully.");
        QTRY_COMPARE(Names().size(), 3);
        QVERIFY(!Names().contains("Riverside Clinic cold room"));
    }

    void reportIsCreatedAndEdited()
    {
        GuiFixture::Press(screen.get(), "btnDisplayFormAdd");
        QWidget* editor = screen->findChild<AlterServiceWindow*>();
        QVERIFY(editor);
        auto* sites = In<QComboBox>(editor, "cbServicesOrganisation");
        QTRY_COMPARE(sites->count(), 4);
        Choose(sites, "North Yard");
        auto* recipients = In<QTableView>(editor, "tbServicesRecepients");
        QTRY_COMPARE(Rows(recipients), 2);
        recipients->selectAll();
        In<QLineEdit>(editor, "edtServicesServiceGroupName")->setText("North Yard energy and flow");

        auto* tree = In<QTreeWidget>(editor, "tvServiceGroupConfig");
        for (const char* name : {"Energy", "Flow"}) {
            In<QLineEdit>(editor, "edtServicesServiceName")->setText(name);
            In<QPushButton>(editor, "btnServicesAddServiceToGroup")->click();
        }
        emit tree->itemClicked(tree->topLevelItem(0), 0);
        QTRY_COMPARE(In<QComboBox>(editor, "cbServicesBotsCategory")->count(), 3);
        Choose(In<QComboBox>(editor, "cbServicesBotsCategory"), "Energy");
        QTRY_COMPARE(In<QComboBox>(editor, "cbServicesBotsType")->count(), 2);
        Choose(In<QComboBox>(editor, "cbServicesBotsType"), "Daily energy usage");
        QTRY_COMPARE(Rows(In<QTableView>(editor, "tbServicesBotInputParameters")), 2);
        In<QPushButton>(editor, "btnServicesAddBotsToService")->click();
        QCOMPARE(tree->topLevelItem(0)->childCount(), 1);

        emit tree->itemClicked(tree->topLevelItem(1), 0);
        In<QLineEdit>(editor, "edtServicesDataPlotName")->setText("Main line");
        In<QPushButton>(editor, "btnServicesAddDataPlotToService")->click();
        emit tree->itemClicked(tree->topLevelItem(1)->child(0), 0);
        QTRY_COMPARE(In<QComboBox>(editor, "cbServicesDevice")->count(), 1);
        Choose(In<QComboBox>(editor, "cbServicesDevice"), "North Yard main line");
        QTRY_COMPARE(In<QComboBox>(editor, "cbServicesDeviceParameters")->count(), 2);
        Choose(In<QComboBox>(editor, "cbServicesDeviceParameters"), "Line pressure");
        In<QPushButton>(editor, "btnServicesAddParameterToDataPlot")->click();

        auto* schedules = In<QTableView>(editor, "tbServicesRunSchedules");
        QTRY_COMPARE(Rows(schedules), 3);
        schedules->selectionModel()->select(schedules->model()->index(0, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        gui.answerer.enqueue(DialogAnswer::reason("New yard report"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        In<QPushButton>(editor, "btnServicesCreateServiceGroup")->click();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Report(s) created successfully.");
        QTRY_COMPARE(Names().size(), 5);
        QCOMPARE(Names().last(), QStringLiteral("North Yard energy and flow"));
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
        QTRY_COMPARE(recipients->selectionModel()->selectedRows().size(), 2);
        In<QLineEdit>(editor, "edtServicesServiceGroupName")->setText("North Yard energy, flow and pressure");
        gui.answerer.enqueue(DialogAnswer::reason("Renamed"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        In<QPushButton>(editor, "btnServicesCreateServiceGroup")->click();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Report updated successfully.");
        QTRY_VERIFY(Names().contains("North Yard energy, flow and pressure"));
        QCOMPARE(Names().size(), 5);
    }
};

QTEST_MAIN(TestStandinReports)
#include "tst_standinreports.moc"
