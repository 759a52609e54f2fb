// The device page against the stand-in server and its sample data, walked as a new user would.
#include "DialogAnswerer.h"
#include "api/Endpoints.h"
#include "devices/AlterDevicesWindow.h"
#include "devices/DeviceDataExportWindow.h"
#include "devices/DevicesWindow.h"
#include "devices/ViewDeviceDetailsWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Holds one server process and one DevicesWindow for the whole run, and the test functions depend
// on each other's order. createThroughTheCascade adds TL-0003 to the nine sample devices.
// editAndDelete then finds that device, renames it and deletes it, which brings the list back to
// nine rows.
class TestDevicesStandin : public QObject
{
    Q_OBJECT

    QProcess standin;
    // Holds the port file the server writes at start-up; the directory and the file go away with
    // the fixture.
    QTemporaryDir workDir;
    // Answers the page's dialogs in the order they were queued and records each dialog it sees;
    // cleanup fails a test when unexpectedCount is non-zero.
    DialogAnswerer answerer;
    // Created in initTestCase and reset in cleanupTestCase before the server process is killed.
    std::unique_ptr<DevicesWindow> window;

    // Both helpers look the widget up by object name on every call, so they also find a widget the
    // window rebuilt.
    QTableView* View() const { return window->findChild<QTableView*>("tbDisplayFormAll"); }
    QStackedWidget* Pages() const { return window->findChild<QStackedWidget*>("swDisplayForm"); }

    // Matches against the view's own model, so only rows the view currently shows can be selected.
    // Every row whose first column equals uid is selected whole. EnableButtons is then called so
    // the action buttons match the new selection before a test presses one.
    void SelectOnly(const QString& uid)
    {
        View()->clearSelection();
        QAbstractItemModel* model = View()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == uid)
                View()->selectionModel()->select(model->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        window->EnableButtons();
    }

    // The texts of the list row of that device; empty when the list does not show it.
    QStringList Row(const QString& uid) const
    {
        // Reads the window's list model, not the view's model as SelectOnly does. It returns the
        // texts of all columns of the first matching row.
        QStandardItemModel* model = window->ListModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() != uid)
                continue;
            QStringList texts;
            for (int column = 0; column < model->columnCount(); ++column)
                texts.append(model->index(row, column).data().toString());
            return texts;
        }
        return {};
    }

    void Press(const char* name) { window->findChild<QPushButton*>(name)->click(); }

    // Waits until count dialogs have been seen and returns the text of the count-th one, counted
    // from 1 (count 2 reads seen().at(1)). On a timeout it returns a marker text, so the caller's
    // QCOMPARE fails with a readable value instead of indexing past the list.
    QString LastDialogText(int count)
    {
        if (!answerer.waitForDialogs(count))
            return QStringLiteral("<no dialog %1>").arg(count);
        return answerer.seen().at(count - 1).text;
    }

    // The combo box fills only after a server reply, so this waits up to 10 s until it holds more
    // than index entries. setCurrentIndex does not emit activated, which Qt reserves for user
    // choices. The signal is therefore emitted by hand, so slots connected to it run as they would
    // for a real pick.
    static void Choose(QWidget* page, const char* box, int index)
    {
        auto* comboBox = page->findChild<QComboBox*>(box);
        QTRY_VERIFY_WITH_TIMEOUT(comboBox->count() > index, 10000);
        comboBox->setCurrentIndex(index);
        emit comboBox->activated(index);
    }

private slots:
    // Skips the whole test case when the server program is missing next to the test executable.
    // Otherwise it starts the server with a port file, learns the port from that file and points
    // Endpoints at the loopback address. It then builds an administrator window and waits for the
    // sample list to load.
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        const QString program =
            QCoreApplication::applicationDirPath() + QStringLiteral("/support/standin/kelvra-standin-server");
        if (!QFileInfo::exists(program))
            QSKIP("the stand-in server is not built");
        const QString portFile = workDir.filePath(QStringLiteral("port"));
        standin.start(program, {QStringLiteral("--port-file"), portFile});
        QVERIFY(standin.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(portFile), 10000);
        QFile file(portFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // trimmed drops a trailing newline. Text that is not a number gives 0, which the next
        // check rejects.
        const int port = file.readAll().trimmed().toInt();
        QVERIFY(port > 0);
        Endpoints::Configure(QStringLiteral("http://127.0.0.1:%1/api").arg(port),
                             QStringLiteral("standin-key"));

        // The third argument is the administrator flag, as in the window tests; the Add button
        // these tests press needs it.
        window = std::make_unique<DevicesWindow>(nullptr, QStringLiteral("admin@example.com"), true,
                                                 QStringLiteral("standin-token"));
        window->Refresh();
        // Nine is the sample device count; editAndDelete restores it at the end of the run.
        QTRY_COMPARE_WITH_TIMEOUT(window->ListModel()->rowCount(), 9, 10000);
    }

    // Also runs after a skip, when no process was ever started; the state check avoids killing a
    // process that is not running.
    void cleanupTestCase()
    {
        window.reset();
        if (standin.state() != QProcess::NotRunning) {
            standin.kill();
            standin.waitForFinished();
        }
    }

    // Runs after every test function and lists each problem the answerer recorded in the failure
    // message.
    void cleanup() { QVERIFY2(answerer.unexpectedCount() == 0, qPrintable(answerer.problems().join('\n'))); }

    void listShowsSampleDevices()
    {
        // Depends on the order in which the view shows the sample data: FM-0001 comes first, with
        // its name in column 2.
        QCOMPARE(View()->model()->index(0, 0).data().toString(), QStringLiteral("FM-0001"));
        QCOMPARE(View()->model()->index(0, 2).data().toString(), QStringLiteral("Harbour inlet flow"));
        QVERIFY(!View()->isColumnHidden(0));
    }

    void latestPost()
    {
        // TL-0001 is a sample device with a latest post of three values; the first row of that
        // post is checked by name and column 3.
        SelectOnly(QStringLiteral("TL-0001"));
        Press("btnDisplayFormViewDetails");
        // A QPointer, so the test can see the page deleted after Back without touching a dangling
        // pointer.
        QPointer<ViewDeviceDetailsWindow> page =
            qobject_cast<ViewDeviceDetailsWindow*>(Pages()->currentWidget());
        QVERIFY(page);
        auto* table = page->findChild<QTableView*>("tbDevicesLastDevicePost");
        QTRY_VERIFY_WITH_TIMEOUT(table->model() && table->model()->rowCount() == 3, 10000);
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Tank level"));
        QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("2.35"));
        page->findChild<QPushButton*>("btnDevicesBack")->click();
        QTRY_VERIFY(page.isNull());
    }

    void exportRequest()
    {
        // Clears the answers and dialogs kept from earlier tests, so LastDialogText(1) refers to
        // this test's first dialog.
        answerer.clear();
        // Built directly with the window as parent, without going through the list's Export
        // button; FM-0002 is the device whose data is requested.
        DeviceDataExportWindow dialog(window.get(), QStringLiteral("FM-0002"),
                                      QStringLiteral("admin@example.com"));
        dialog.show();
        // Queued before Submit, because the confirmation message box opens while the click is
        // handled.
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        dialog.findChild<QPushButton*>("btnDataExportSubmit")->click();
        QCOMPARE(LastDialogText(1),
                 QStringLiteral("The data export was requested; it will be e-mailed to you."));
    }

    // A new device, from the device type down to the template parameters, then saved; the list shows it.
    void createThroughTheCascade()
    {
        // Clearing makes the dialog counts below start at 1 again.
        answerer.clear();
        window->findChild<QPushButton*>("btnDisplayFormAdd")->click();
        QPointer<AlterDevicesWindow> editor = qobject_cast<AlterDevicesWindow*>(Pages()->currentWidget());
        QVERIFY(editor);
        // Each choice is made only after the previous box has been filled. Choose waits for that,
        // so the type at index 1 is followed by the first configuration, hardware and software
        // versions.
        Choose(editor, "cbDevicesDeviceType", 1);
        Choose(editor, "cbDevicesDeviceConfig", 0);
        Choose(editor, "cbDevicesDeviceHV", 0);
        Choose(editor, "cbDevicesDeviceSV", 0);
        auto* parameters = editor->findChild<QTableView*>("tbDevicesDeviceParams");
        // The chosen combination yields three template parameters; the save is made only once they
        // are shown.
        QTRY_VERIFY_WITH_TIMEOUT(parameters->model() && parameters->model()->rowCount() == 3, 10000);
        editor->findChild<QLineEdit*>("edtDevicesDeviceID")->setText("TL-0003");
        editor->findChild<QLineEdit*>("edtDevicesDeviceName")->setText("Harbour fire tank");
        editor->findChild<QLineEdit*>("edtDevicesDeviceSN")->setText("SN-20003");
        // The site list travels on a connection of its own: it may come after the cascade's last answer.
        auto* site = editor->findChild<QComboBox*>("cbDevicesDeviceOrganisation");
        QTRY_VERIFY_WITH_TIMEOUT(site->count() > 0, 10000);
        site->setCurrentIndex(0);

        // The reason is asked first and the success message second, which is why the message is
        // dialog 2.
        answerer.enqueue(DialogAnswer::reason(QStringLiteral("New tank")));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // A reload replaces the list model object, so a pointer that differs from this one shows
        // that the reload has arrived.
        const QStandardItemModel* shownBefore = window->ListModel();
        editor->findChild<QPushButton*>("btnDevicesCreateDevice")->click();
        QCOMPARE(LastDialogText(2), QStringLiteral("Device created successfully."));
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 10000);
        // Page 0 of the stack is the list itself.
        QCOMPARE(Pages()->currentIndex(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(window->ListModel() != shownBefore, 10000);
        // Ten rows: the nine sample devices plus TL-0003. The row carries, by name, the site and
        // type chosen above; its last column is empty.
        QTRY_COMPARE_WITH_TIMEOUT(window->ListModel()->rowCount(), 10, 10000);
        QCOMPARE(Row(QStringLiteral("TL-0003")),
                 QStringList({"TL-0003", "SN-20003", "Harbour fire tank", "Harbour Works",
                              "Tank Level Sensor", "TL-10", "HW 3.2", "FW 1.8.0", ""}));
    }

    // The new device opens with its type and versions, takes a new name, and is deleted again.
    void editAndDelete()
    {
        // The dialogs of this test are numbered from 1: reason and message for the edit, then
        // reason and message for the delete as 3 and 4.
        answerer.clear();
        SelectOnly(QStringLiteral("TL-0003"));
        Press("btnDisplayFormEdit");
        QPointer<AlterDevicesWindow> editor = qobject_cast<AlterDevicesWindow*>(Pages()->currentWidget());
        QVERIFY(editor);
        auto* serial = editor->findChild<QLineEdit*>("edtDevicesDeviceSN");
        // The device details arrive by request after the editor opens; the serial number appearing
        // shows that they have loaded.
        QTRY_COMPARE_WITH_TIMEOUT(serial->text(), QStringLiteral("SN-20003"), 10000);
        QCOMPARE(editor->findChild<QComboBox*>("cbDevicesDeviceType")->currentText(),
                 QStringLiteral("Tank Level Sensor"));
        QCOMPARE(editor->findChild<QComboBox*>("cbDevicesDeviceOrganisation")->currentText(),
                 QStringLiteral("Harbour Works"));
        // The stored device opens with the same three parameters it was created with.
        QCOMPARE(editor->findChild<QTableView*>("tbDevicesDeviceParams")->model()->rowCount(), 3);
        editor->findChild<QLineEdit*>("edtDevicesDeviceName")->setText("Harbour fire reserve");
        answerer.enqueue(DialogAnswer::reason(QStringLiteral("Renamed")));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        const QStandardItemModel* shownBefore = window->ListModel();
        editor->findChild<QPushButton*>("btnDevicesCreateDevice")->click();
        // Dialog 2 is the success message that follows the reason for the edit.
        QCOMPARE(LastDialogText(2), QStringLiteral("Device updated successfully."));
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 10000);

        // The list reloads after the editor closes; a selection made before it arrives would go with it.
        QTRY_VERIFY_WITH_TIMEOUT(window->ListModel() != shownBefore, 10000);
        // value(2) is the name column; an absent row gives an empty text, so the retry keeps
        // waiting instead of failing at once.
        QTRY_COMPARE_WITH_TIMEOUT(Row(QStringLiteral("TL-0003")).value(2),
                                  QStringLiteral("Harbour fire reserve"), 10000);
        SelectOnly(QStringLiteral("TL-0003"));
        // No clear happens between the edit and the delete, so the delete's reason and message are
        // dialogs 3 and 4.
        answerer.enqueue(DialogAnswer::reason(QStringLiteral("Decommissioned")));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        // Taken again before Delete, so the wait below sees the reload that follows the delete and
        // not the one after the edit.
        shownBefore = window->ListModel();
        Press("btnDisplayFormDelete");
        QCOMPARE(LastDialogText(4), QStringLiteral("Device(s) deleted successfully."));
        QTRY_VERIFY_WITH_TIMEOUT(window->ListModel() != shownBefore, 10000);
        // The count is back to the nine sample devices that initTestCase waited for.
        QTRY_COMPARE_WITH_TIMEOUT(window->ListModel()->rowCount(), 9, 10000);
        QVERIFY(Row(QStringLiteral("TL-0003")).isEmpty());
    }
};

// Generates a main function that creates the application object and runs every private slot in
// declaration order.
QTEST_MAIN(TestDevicesStandin)
#include "tst_devicesstandin.moc"
