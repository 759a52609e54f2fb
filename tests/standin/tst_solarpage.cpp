// The solar page walked as a newcomer would, against the stand-in server's sample data: the data must
// let every step of the page answer.
#include "DialogAnswerer.h"
#include "FakeApiServer.h"
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "TestSupport.h"
#include "solar/OstraneWindow.h"
#include "solar/stOSTRANE_METADATA_OBJECT.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Paths whose recorded request bodies the tests read back from the server after a create, an
// update or a capacity change.
const QString kCreate = QStringLiteral("/OstraneController/CreateOstraneMetaData");
const QString kUpdate = QStringLiteral("/OstraneController/UpdateOstraneMetaData");
const QString kCapacity = QStringLiteral("/OstraneController/SetBatCapacitySetting");
// The second dialog of every save must show this text word for word, so any change to the page's
// wording fails the set-up test.
const QString kTakeNote = QStringLiteral(" ** TAKE NOTE **: Changing the loadshedding area will change all "
                                         "the current organisation loadsheddingareas.");

// setCurrentIndex alone never emits activated, which Qt emits only for a user's choice, so the
// page's handlers connected to activated would not run without the explicit emit.
void Choose(QComboBox* box, int row)
{
    box->setCurrentIndex(row);
    emit box->activated(row);
}

} // namespace

class TestSolarPage : public QObject
{
    Q_OBJECT

    FakeApiServer server;
    // Made in initTestCase once the server is up, and checked for unanswered dialogs only after
    // the window is destroyed.
    std::unique_ptr<DialogAnswerer> answerer;
    std::unique_ptr<OstraneWindow> screen;

    // Looked up by object name on every call, because the stacked widget's current page changes as
    // set-up and view pages open and close.
    QTableView* Table() { return Child<QTableView>(screen.get(), "tbDisplayFormAll"); }
    QStackedWidget* Pages() { return Child<QStackedWidget>(screen.get(), "swDisplayForm"); }

    // Loads the list afresh and waits until no request of the list is out: a closed page reloads the
    // list too, and a reply that came later would replace the rows a test selects.
    void Reload()
    {
        // The model pointer is kept so the wait can tell when a new model has replaced it; this
        // relies on Refresh installing a fresh model rather than refilling the old one.
        const QStandardItemModel* shown = screen->ListModel();
        screen->Refresh();
        QTRY_VERIFY(screen->ListModel() != shown && !GuiFixture::RequestsOut(screen.get()));
    }

    // Column 0 of each row holds the device ID; an ID that is not listed leaves the selection
    // empty.
    void Select(const QString& id)
    {
        QTableView* table = Table();
        table->clearSelection();
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 0).data().toString() == id)
                table->selectRow(row);
        }
        screen->EnableButtons(); // as a press on a row does
    }

    // The text of a column of the system's row, as listed.
    QString Cell(const QString& id, int column)
    {
        // Returns an empty string when no row has the ID, which deletesASystem uses to show that a
        // row is gone.
        const QAbstractItemModel* model = Table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == id)
                return model->index(row, column).data().toString();
        }
        return QString();
    }

    // Saves the open set-up window; answers the reason, the note and the server's answer.
    QStringList Save(QWidget* editor)
    {
        // The answers are queued in the order the dialogs appear: the reason prompt, the
        // loadshedding note and the server's success box.
        answerer->clear();
        answerer->enqueue(DialogAnswer::reason(QStringLiteral("Walk")));
        answerer->enqueue(DialogAnswer::accept());
        answerer->enqueue(DialogAnswer::accept());
        // A QPointer turns null once the editor is deleted, so closing can be detected without
        // touching a dangling pointer.
        QPointer<QWidget> page = editor;
        Child<QPushButton>(editor, "btnOstraneDone")->click();
        QStringList texts;
        // With fewer than three dialogs the list comes back empty, and the callers' value(1) and
        // value(2) then give empty strings that fail their comparisons.
        if (!answerer->waitForDialogs(3))
            return texts;
        for (const SeenDialog& dialog : answerer->seen())
            texts << dialog.text;
        // The page closes itself shortly after the success box.
        if (!QTest::qWaitFor([&page] { return page.isNull(); }))
            texts << QStringLiteral("(the page stayed open)");
        return texts;
    }

private slots:
    void initTestCase()
    {
        // Both metatypes are registered before the window is made.
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stOSTRANE_METADATA_OBJECT>();
        QString error;
        // The data file is named by a build macro; an empty object means loading failed, and error
        // then says why.
        const QJsonObject data =
            StandinResponder::LoadData(QStringLiteral(KELVRA_STANDIN_SOURCE_DATA), &error);
        QVERIFY2(!data.isEmpty(), qPrintable(error));
        // The responder's key and the key the endpoints use must match, so both take the same
        // string.
        StandinResponder(QStringLiteral("standin-key"), data).InstallOn(server);
        QVERIFY(server.start());
        server.useForEndpoints(QStringLiteral("standin-key"));
        answerer = std::make_unique<DialogAnswerer>();
        screen = std::make_unique<OstraneWindow>(nullptr, QStringLiteral("admin@example.com"),
                                                 QStringLiteral("standin.token"));
        screen->show();
        // The first list load starts here; listsTheSampleSystems waits for its rows with QTRY.
        screen->Refresh();
    }

    void cleanupTestCase()
    {
        // The window goes first, so any dialog it raises while closing is counted before the
        // answerer's unanswered dialogs are checked.
        screen.reset();
        QVERIFY2(answerer->unexpectedCount() == 0, qPrintable(answerer->problems().join('\n')));
    }

    void listsTheSampleSystems()
    {
        // The sample data holds three systems, and its first row lists serial number OST-2291.
        QTRY_COMPARE(Table()->model()->rowCount(), 3);
        QCOMPARE(Table()->model()->index(0, 1).data().toString(), QStringLiteral("OST-2291"));
    }

    void setsUpASystemWithTwoStrings()
    {
        Child<QPushButton>(screen.get(), "btnDisplayFormAdd")->click();
        QWidget* editor = Pages()->currentWidget();
        QComboBox* serial = Child<QComboBox>(editor, "cbOstraneSerialNumber");
        // The three combos are filled by server replies, so each one is waited for before anything
        // is chosen.
        QTRY_VERIFY(serial->count() > 0);
        QTRY_VERIFY(Child<QComboBox>(editor, "cbOstraneInverterType")->count() > 0);
        QTRY_VERIFY(Child<QComboBox>(editor, "cbOstraneBatteryType")->count() > 0);
        Choose(serial, 0);
        // Kept so the new row's serial column can be compared once the list reloads.
        const QString serialNumber = serial->currentText();
        Choose(Child<QComboBox>(editor, "cbOstraneInverterType"), 0);
        Choose(Child<QComboBox>(editor, "cbOstraneBatteryType"), 0);
        // Each pass adds one string to the panel details, so the two passes give the two
        // SolarStrings checked in the create request.
        for (int direction : {4, 5}) {
            Child<QComboBox>(editor, "cbOstranePanelDirection")->setCurrentIndex(direction);
            Child<QSpinBox>(editor, "sbOstraneStringRating")->setValue(4000);
            Child<QSpinBox>(editor, "sbOstranePanelAngle")->setValue(25);
            Child<QPushButton>(editor, "btnOstranePanelDetailsAdd")->click();
        }
        Child<QLineEdit>(editor, "edtOstraneLoadsheddingarea")->setText(QStringLiteral("Cape Town"));
        Child<QPushButton>(editor, "btnOstraneLoadsheddingAreaSearch")->click();
        QComboBox* areas = Child<QComboBox>(editor, "cbOstraneLoadsheddingareas");
        // The area combo fills only after the search reply arrives.
        QTRY_VERIFY(areas->count() > 0);
        Choose(areas, 0);

        const QStringList texts = Save(editor);
        QCOMPARE(texts.value(1), kTakeNote);
        QCOMPARE(texts.value(2), QStringLiteral("Ostrane data successfully created."));
        // The last create request is the one this save sent; its DeviceID is the key the new row
        // is found by.
        const QJsonObject system =
            server.requests(kCreate).last().json().value("OstraneMetaDataObject").toObject();
        QCOMPARE(system.value("SolarStrings").toArray().size(), 2);
        const QString id = system.value("DeviceID").toString();
        QVERIFY(!id.isEmpty());
        // The new system is listed under the serial number of the device it was set up on, once the list
        // that the closing page asked for is in.
        QTRY_COMPARE(Table()->model()->rowCount(), 4);
        QCOMPARE(Cell(id, 1), serialNumber);
    }

    void editsASystem()
    {
        Reload();
        Select(QStringLiteral("00451"));
        Child<QPushButton>(screen.get(), "btnDisplayFormEdit")->click();
        QWidget* editor = Pages()->currentWidget();
        QTreeWidget* strings = Child<QTreeWidget>(editor, "twOstranePanelDetailsWindow");
        // The string tree is filled from the stored system, which shows the edit page loaded it
        // before anything is changed.
        QTRY_VERIFY(strings->topLevelItemCount() > 0);
        QVERIFY(!Child<QComboBox>(editor, "cbOstraneInverterType")->currentText().isEmpty());
        // Only the battery quantity changes, so the update body and list column 6 can both be
        // checked for 3.
        Child<QSpinBox>(editor, "sbOstraneBatteryQTY")->setValue(3);

        const QStringList texts = Save(editor);
        QCOMPARE(texts.value(2), QStringLiteral("Ostrane data successfully updated."));
        const QJsonObject sent =
            server.requests(kUpdate).last().json().value("OstraneMetaDataObject").toObject();
        QCOMPARE(sent.value("BatteryQTY"), QJsonValue(3));
        // The stand-in keeps the change: the list and the next opening show it.
        QTRY_COMPARE(Cell(QStringLiteral("00451"), 6), QStringLiteral("3"));
    }

    void refreshesTheSettingsAndSetsTheCapacity()
    {
        Reload();
        Select(QStringLiteral("00451"));
        Child<QPushButton>(screen.get(), "btnDisplayFormViewDetails")->click();
        QWidget* view = Pages()->currentWidget();
        QTableView* post = Child<QTableView>(view, "tbOstraneLatestPostTable");
        // The post table is filled by a reply, so it is waited for before the refresh is pressed.
        QTRY_VERIFY(post->model() && post->model()->rowCount() > 0);
        Child<QPushButton>(view, "btnOstraneViewRefresh")->click();
        // Two requests: one sent when the view opened and one from the refresh press.
        QTRY_COMPARE(server.count("/OstraneController/GetLatestSettingsPost"), 2);

        answerer->clear();
        answerer->enqueue(DialogAnswer::accept());
        Child<QSpinBox>(view, "sbOstraneViewBatteryCapacity")->setValue(120);
        Child<QPushButton>(view, "btnOstraneViewBatteryCapacity")->click();
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).text, QStringLiteral("Battery capacity updated."));
        // The body must hold exactly these two keys with these values.
        QCOMPARE(server.requests(kCapacity).last().json(),
                 (QJsonObject{{"DeviceID", "00451"}, {"Capacity", 120}}));
        // The next look shows the capacity asked for.
        const auto shownCapacity = [post] {
            for (int row = 0; row < post->model()->rowCount(); ++row) {
                for (int column = 0; column < post->model()->columnCount(); ++column) {
                    if (post->model()->index(row, column).data().toString() == QLatin1String("120"))
                        return true;
                }
            }
            return false;
        };
        // Not yet shown before the refresh, which proves the second refresh is what brings the new
        // capacity in.
        QVERIFY(!shownCapacity());
        Child<QPushButton>(view, "btnOstraneViewRefresh")->click();
        QTRY_VERIFY(shownCapacity());

        QPointer<QWidget> page = view;
        // Kept so the wait below can tell when the list the closing page asks for has replaced
        // this one.
        const QStandardItemModel* shown = screen->ListModel();
        Child<QPushButton>(view, "btnOstraneDetailsBack")->click();
        QTRY_VERIFY(page.isNull());
        // Index 0 of the stack is the list page.
        QCOMPARE(Pages()->currentIndex(), 0);
        // The list the closing page asked for is in before the next step selects a row.
        QTRY_VERIFY(screen->ListModel() != shown);
    }

    void deletesASystem()
    {
        Reload();
        Select(QStringLiteral("00453"));
        answerer->clear();
        // Two dialogs are queued in order: the reason prompt, then the success box, which is seen
        // at index 1.
        answerer->enqueue(DialogAnswer::reason(QStringLiteral("Sold")));
        answerer->enqueue(DialogAnswer::accept());
        Child<QPushButton>(screen.get(), "btnDisplayFormDelete")->click();
        QVERIFY(answerer->waitForDialogs(2));
        QCOMPARE(answerer->seen().at(1).text, QStringLiteral("Ostrane device(s) deleted successfully."));
        // Two samples and the system set up above are left.
        QTRY_COMPARE(Table()->model()->rowCount(), 3);
        // An empty string means no row has that ID any more.
        QCOMPARE(Cell(QStringLiteral("00453"), 1), QString());
    }
};

QTEST_MAIN(TestSolarPage)
#include "tst_solarpage.moc"
