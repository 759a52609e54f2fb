// The notification page against the stand-in server and its sample data, walked as a new user would.
#include "DialogAnswerer.h"
#include "TestSupport.h"
#include "api/Endpoints.h"
#include "notifications/AlterNotificationsWindow.h"
#include "notifications/NotificationsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class TestNotificationsStandin : public QObject
{
    Q_OBJECT

    QProcess standin;
    // Holds the port file the server writes; removed with the test object.
    QTemporaryDir workDir;
    // Answers dialogs from a queue filled by enqueue, in order. init clears it, and cleanup fails
    // the test on any unexpected dialog.
    DialogAnswerer answerer;
    // One window serves every slot, and QtTest runs slots in declaration order, so each test sees
    // the bands the earlier ones created, edited or deleted.
    std::unique_ptr<NotificationsWindow> window;

    QTableView* View() const { return Child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QStackedWidget* Pages() const { return Child<QStackedWidget>(window.get(), "swDisplayForm"); }

    // Column 0 holds the band ID. Every row with that ID is selected; an unknown ID leaves the
    // selection empty. EnableButtons then runs so the buttons follow the new selection before a
    // press.
    void SelectOnly(int id)
    {
        View()->clearSelection();
        QAbstractItemModel* model = View()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toInt() == id)
                View()->selectionModel()->select(model->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        window->EnableButtons();
    }

    // Pressed from the event loop: the reason dialog and the answer box run inside the click.
    void Press(QWidget* page, const char* name)
    {
        // Queued, the click runs only when control returns to the event loop. That lets the test
        // reach DialogText and wait while the dialogs open inside the click.
        QMetaObject::invokeMethod(Child<QPushButton>(page, name), "click", Qt::QueuedConnection);
    }

    // count is the 1-based total of dialogs seen since init. On timeout this returns a marker
    // string, so QCOMPARE prints it instead of at() reading past the list.
    QString DialogText(int count)
    {
        if (!answerer.waitForDialogs(count))
            return QStringLiteral("<no dialog %1>").arg(count);
        return answerer.seen().at(count - 1).text;
    }

    // Waits for the box to be filled, since its entries load after the page opens. It then emits
    // activated itself, because setCurrentIndex alone does not emit it.
    static void Choose(QWidget* page, const char* box, int index)
    {
        auto* comboBox = Child<QComboBox>(page, box);
        QTRY_VERIFY_WITH_TIMEOUT(comboBox->count() > index, 10000);
        comboBox->setCurrentIndex(index);
        emit comboBox->activated(index);
    }

    // Rows are selected through column 1 by position. The wait covers a model that has not loaded
    // yet.
    static void SelectRows(QTableView* view, std::initializer_list<int> rows)
    {
        QTRY_VERIFY_WITH_TIMEOUT(view->model() && view->model()->rowCount() > 0, 10000);
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Null while the current page is not the editor, which the QTRY checks poll on.
    AlterNotificationsWindow* OpenedEditor() const
    {
        return qobject_cast<AlterNotificationsWindow*>(Pages()->currentWidget());
    }

private slots:
    // Skips the whole suite when the server binary is absent. Otherwise it starts the server,
    // reads the port it reports, points Endpoints at it, then opens the window and waits for the
    // three sample bands.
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
        // The file may appear before the port is written, so a non-empty size is required too.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(portFile) && QFileInfo(portFile).size() > 0, 10000);
        QFile file(portFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Unreadable text becomes 0, which the next check rejects.
        const int port = file.readAll().trimmed().toInt();
        QVERIFY(port > 0);
        Endpoints::Configure(QStringLiteral("http://127.0.0.1:%1/api").arg(port),
                             QStringLiteral("standin-key"));

        window = std::make_unique<NotificationsWindow>(nullptr, QStringLiteral("admin@example.com"),
                                                       QStringLiteral("standin-token"));
        window->show();
        window->Refresh();
        QTRY_COMPARE_WITH_TIMEOUT(window->ListModel()->rowCount(), 3, 10000);
    }

    void cleanupTestCase()
    {
        // The window goes first so nothing is still talking to the server when it is killed.
        window.reset();
        if (standin.state() != QProcess::NotRunning) {
            standin.kill();
            standin.waitForFinished();
        }
    }

    void init() { answerer.clear(); }

    void cleanup() { QVERIFY2(answerer.unexpectedCount() == 0, qPrintable(answerer.problems().join('\n'))); }

    void listShowsSampleBands()
    {
        QCOMPARE(View()->model()->index(0, 1).data().toString(), QStringLiteral("Harbour inlet flow high"));
        QCOMPARE(View()->model()->index(2, 9).data().toString(), QStringLiteral("False"));
        // Column 0 holds the ID that SelectOnly matches, and it is hidden from the user.
        QVERIFY(View()->isColumnHidden(0));
    }

    void createBandWithOneZoneAndTwoSeverities()
    {
        // A reload replaces the list model, so this pointer turning null shows that the list was
        // reloaded.
        const QPointer<QStandardItemModel> shown = window->ListModel();
        Press(window.get(), "btnDisplayFormAdd");
        QTRY_VERIFY(OpenedEditor());
        QPointer<AlterNotificationsWindow> editor = OpenedEditor();
        Child<QLineEdit>(editor, "edtNotificationsNotifTitle")->setText("Harbour outlet flow high");
        Child<QLineEdit>(editor, "edtNotificationsNotifMessage")->setText("The harbour outlet flow is high.");
        Choose(editor, "cbNotificationsNotifOrg", 0);    // Harbour Works
        Choose(editor, "cbNotificationsNotifDevice", 1); // Harbour outlet flow
        Choose(editor, "cbNotificationsNotifParam", 0);  // Flow rate
        Child<QDoubleSpinBox>(editor, "sbNotificationsTriggerAbove")->setValue(40.5);
        Child<QDoubleSpinBox>(editor, "sbNotificationsTriggerBelow")->setValue(500);
        // The zone row shows bounds entered in the editor with two decimals, as in 40.50.
        Child<QPushButton>(editor, "btnNotificationsAddParameters")->click();
        auto* zones = Child<QTreeWidget>(editor, "twNotificationsTriggerZones");
        QCOMPARE(zones->topLevelItemCount(), 1);
        QCOMPARE(zones->topLevelItem(0)->text(0), QStringLiteral("Harbour outlet flow | Flow rate"));
        QCOMPARE(zones->topLevelItem(0)->text(1), QStringLiteral("40.50 <= x <= 500.00"));

        auto* users = Child<QTableView>(editor, "tbNotificationsUsersInNotif");
        // First severity: count 2 with user row 1. The second is marked final, gets both users and
        // needs no count.
        Child<QSpinBox>(editor, "sbNotificationsCountInSeverity")->setValue(2);
        Child<QLineEdit>(editor, "edtNotificationsSeverityName")->setText("Warning");
        SelectRows(users, {1});
        Child<QPushButton>(editor, "btnNotificationsAddSeverity")->click();
        Child<QCheckBox>(editor, "chbNotificationsFinalSeverity")->setChecked(true);
        Child<QLineEdit>(editor, "edtNotificationsSeverityName")->setText("Critical");
        SelectRows(users, {0, 1});
        Child<QPushButton>(editor, "btnNotificationsAddSeverity")->click();
        QCOMPARE(Child<QTreeWidget>(editor, "twNotificationsCurrentSeverities")->topLevelItemCount(), 2);
        SelectRows(Child<QTableView>(editor, "tbNotificationsNotifTypes"), {0});

        // Two answers, in order: the reason prompt, then Ok on the result box. DialogText(2) reads
        // the result box's text.
        answerer.enqueue(DialogAnswer::reason(QStringLiteral("New meter")));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Press(editor, "btnNotificationsCreateNotification");
        QCOMPARE(DialogText(2), QStringLiteral("Notification(s) created successfully."));
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 10000);
        QCOMPARE(Pages()->currentIndex(), 0);
        // Closing the editor reloads the list.
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 10000);
    }

    void editLoadsAndSavesBand()
    {
        const QPointer<QStandardItemModel> shown = window->ListModel();
        SelectOnly(1);
        Press(window.get(), "btnDisplayFormEdit");
        QTRY_VERIFY(OpenedEditor());
        QPointer<AlterNotificationsWindow> editor = OpenedEditor();
        auto* severities = Child<QTreeWidget>(editor, "twNotificationsCurrentSeverities");
        QTRY_COMPARE_WITH_TIMEOUT(severities->topLevelItemCount(), 2, 10000);
        auto* zones = Child<QTreeWidget>(editor, "twNotificationsTriggerZones");
        QCOMPARE(zones->topLevelItem(0)->text(0), QStringLiteral("Harbour inlet flow | Flow rate"));
        // Bounds loaded from the server show as 40 and 500, without the two decimals the add
        // button wrote above.
        QCOMPARE(zones->topLevelItem(0)->text(1), QStringLiteral("40 <= x <= 500"));
        QCOMPARE(Child<QLineEdit>(editor, "edtNotificationsNotifTitle")->text(),
                 QStringLiteral("Harbour inlet flow high"));
        // Only the maximum-notifications value changes before saving.
        Child<QSpinBox>(editor, "sbNotificationsMaxNotif")->setValue(4);

        answerer.enqueue(DialogAnswer::reason(QStringLiteral("More reminders")));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Press(editor, "btnNotificationsCreateNotification");
        QCOMPARE(DialogText(2), QStringLiteral("Notification updated successfully."));
        QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 10000);
    }

    void disableAndDelete()
    {
        SelectOnly(2);
        answerer.enqueue(DialogAnswer::reason(QStringLiteral("Maintenance")));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        const QPointer<QStandardItemModel> shown = window->ListModel();
        Press(window.get(), "btnDisplayFormEnableDisable");
        QCOMPARE(DialogText(2), QStringLiteral("Enable/Disable successful."));

        // The list reloads after the change; a row is chosen in the new list.
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 10000);
        // A row from the reloaded list. The dialog count reaches 4 because the answerer is only
        // cleared between test slots.
        SelectOnly(3);
        answerer.enqueue(DialogAnswer::reason(QStringLiteral("Tank replaced")));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        Press(window.get(), "btnDisplayFormDelete");
        QCOMPARE(DialogText(4), QStringLiteral("Notification(s) deleted successfully."));
    }
};

QTEST_MAIN(TestNotificationsStandin)
#include "tst_notificationsstandin.moc"
