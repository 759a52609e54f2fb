/*
 * Drives ViewOstraneDetailsWindow for device 00451 against a FakeApiServer whose replies for the
 * latest-settings post and the battery-capacity save are reset to successful defaults before each
 * test. Each test builds the window through Open and finds its widgets by object name with W. It
 * then checks what was sent through the server's recorded requests and what was shown through the
 * dialogs the DialogAnswerer answered and recorded. The tests cover loading and refreshing the
 * post table, an error box that leaves the table as it was, the capacity save with spin-box
 * clamping, and the back button. cleanup releases held replies and destroys the window before it
 * checks that no dialog came without a queued answer.
 */
#include "DialogAnswerer.h"
#include "FakeApiServer.h"
#include "TestSupport.h"
#include "solar/ViewOstraneDetailsWindow.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// API paths used both to set replies and to count or read recorded requests, so each must match
// the path the window calls.
const QString kLatestPost = QStringLiteral("/OstraneController/GetLatestSettingsPost");
const QString kCapacity = QStringLiteral("/OstraneController/SetBatCapacitySetting");

// Two rows: the first fills the six fields the table test expects, with `latest` as its
// LatestValue text; the second has only a name and a numeric LatestValue, which the table shows as
// empty text.
QJsonArray Post(const QString& latest)
{
    return {QJsonObject{{"ParameterName", "Battery capacity"},
                        {"Parameter", "BATCAP"},
                        {"Formula", "x*10"},
                        {"LatestValue", latest},
                        {"DesiredValue", "100"},
                        {"MostRecentPost", "2026-12-12 10:00"}},
            QJsonObject{{"ParameterName", "Mode"}, {"LatestValue", 3}}};
}

} // namespace

// init runs before each slot and cleanup after it, so each test gets a fresh window, answerer and
// default replies; server lives for the whole run and is started once.
class TestViewOstraneDetailsWindow : public QObject
{
    Q_OBJECT

    FakeApiServer server;
    // Made in init, checked for unanswered dialogs and reset in cleanup.
    std::unique_ptr<DialogAnswerer> answerer;
    // Built only when a test calls Open; cleanup resets it after held replies are released.
    std::unique_ptr<ViewOstraneDetailsWindow> view;

    // Finds a child of the window by object name; Open must have been called first.
    template <class T> T* W(const char* name) { return Child<T>(view.get(), name); }

    void Open()
    {
        // 00451 is the DeviceID the request bodies are compared against.
        view = std::make_unique<ViewOstraneDetailsWindow>(nullptr, QStringLiteral("00451"));
        view->show();
    }

private slots:
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        // A server that cannot start fails the run here, before any test.
        QVERIFY(server.start());
    }

    void init()
    {
        server.clear();
        server.useForEndpoints();
        // Default replies: a successful post whose first LatestValue is 80, and a successful empty
        // capacity save; tests replace them before the window sends.
        server.setResponse(kLatestPost, FakeResponse::envelope(true, "", Post("80")));
        server.setResponse(kCapacity, FakeResponse::envelope(true, "", QJsonObject()));
        answerer = std::make_unique<DialogAnswerer>();
    }

    void cleanup()
    {
        server.releaseAll();
        view.reset();
        // Checked after the window is gone, so a dialog raised while it closes is counted too; the
        // message lists the answerer's recorded problems.
        QVERIFY2(answerer->unexpectedCount() == 0, qPrintable(answerer->problems().join('\n')));
        answerer.reset();
    }

    void showsAndRefreshesThePost()
    {
        Open();
        QTableView* table = W<QTableView>("tbOstraneLatestPostTable");
        // The post arrives asynchronously, so the test waits until a model exists and holds both
        // rows.
        QTRY_VERIFY(table->model() && table->model()->rowCount() == 2);
        QCOMPARE(server.requests(kLatestPost).first().json(), (QJsonObject{{"DeviceID", "00451"}}));
        QCOMPARE(table->model()->columnCount(), 6);
        QCOMPARE(table->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("LatestValue"));
        QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("80"));
        QCOMPARE(table->model()->index(1, 3).data().toString(), QString()); // a number is no text
        // Column 0 is set to stretch with the view's width.
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);

        // Refresh sends a second request and replaces the values: row 0 goes from 80 to 95 and the
        // request count from 1 to 2.
        server.setResponse(kLatestPost, FakeResponse::envelope(true, "", Post("95")));
        W<QPushButton>("btnOstraneViewRefresh")->click();
        QTRY_COMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("95"));
        QCOMPARE(server.count(kLatestPost), 2);

        // An empty array clears the table to zero rows and zero columns rather than keeping the
        // old header.
        server.setResponse(kLatestPost, FakeResponse::envelope(true, "", QJsonArray()));
        W<QPushButton>("btnOstraneViewRefresh")->click();
        QTRY_COMPARE(table->model()->rowCount(), 0);
        QCOMPARE(table->model()->columnCount(), 0);
    }

    // A 200 reply with an unsuccessful envelope, whose message is shown with CRLF appended, and a
    // 503 with an empty body, shown as a status text.
    void failedPostKeepsTheTable_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << 200 << "No post yet.\r\n";
        QTest::newRow("HTTP failure") << 503 << "Status: The service is not available.";
    }

    void failedPostKeepsTheTable()
    {
        QFETCH(int, httpStatus);
        Open();
        QTableView* table = W<QTableView>("tbOstraneLatestPostTable");
        QTRY_VERIFY(table->model() && table->model()->rowCount() == 2);
        // The first load has already succeeded with two rows; only the refresh meets the failure.
        server.setResponse(kLatestPost, httpStatus == 200
                                            ? FakeResponse::envelope(false, "No post yet.", QJsonValue())
                                            : FakeResponse::raw(httpStatus, ""));
        answerer->enqueue(DialogAnswer::accept());
        W<QPushButton>("btnOstraneViewRefresh")->click();
        QVERIFY(answerer->waitForDialogs(1));
        QCOMPARE(answerer->seen().at(0).icon, int(QMessageBox::Critical));
        QCOMPARE(answerer->seen().at(0).title, QStringLiteral("Kelvra Qarn"));
        QTEST(answerer->seen().at(0).text, "text");
        // The failed refresh leaves the two rows from the first load in place.
        QCOMPARE(table->model()->rowCount(), 2);
    }

    // typed -1 leaves the spin box untouched, which sends 1; the range rows show clamping to
    // 1..99999, so 120000 is sent as 99999 and 0 as 1.
    void batteryCapacity_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::newRow("untouched") << -1 << true << 1 << int(QMessageBox::Information)
                                   << "Battery capacity updated.";
        QTest::newRow("typed") << 250 << true << 250 << int(QMessageBox::Information)
                               << "Battery capacity updated.";
        QTest::newRow("above the range")
            << 120000 << true << 99999 << int(QMessageBox::Information) << "Battery capacity updated.";
        QTest::newRow("below the range")
            << 0 << true << 1 << int(QMessageBox::Information) << "Battery capacity updated.";
        // A refused save shows the window's own critical text, not the server's message.
        QTest::newRow("refused") << 40 << false << 40 << int(QMessageBox::Critical)
                                 << "Error updating battery capacity.";
    }

    void batteryCapacity()
    {
        QFETCH(int, typed);
        QFETCH(bool, taken);
        // Set before Open so the refusal is already in place when the button is clicked.
        if (!taken)
            server.setResponse(kCapacity, FakeResponse::envelope(false, "Inverter offline.", QJsonValue()));
        Open();
        // Waits for the initial post load so its reply cannot arrive in the middle of the save.
        QTRY_COMPARE(server.count(kLatestPost), 1);
        if (typed >= 0)
            W<QSpinBox>("sbOstraneViewBatteryCapacity")->setValue(typed);
        answerer->enqueue(DialogAnswer::accept());
        W<QPushButton>("btnOstraneViewBatteryCapacity")->click();
        QVERIFY(answerer->waitForDialogs(1)); // no question first: the answer box is the only one
        QTEST(answerer->seen().at(0).icon, "icon");
        QTEST(answerer->seen().at(0).text, "text");
        QFETCH(int, sent);
        // The body carries the clamped value, and it is sent even when the server refuses the
        // save.
        QCOMPARE(server.requests(kCapacity).first().json(),
                 (QJsonObject{{"DeviceID", "00451"}, {"Capacity", sent}}));
        QCOMPARE(server.count(kLatestPost), 1); // the post is not reloaded
    }

    void backClosesAtOnce()
    {
        Open();
        // The spy must see exactly one GoToMainScreen from the back button.
        QSignalSpy closed(view.get(), &EditorPage::GoToMainScreen);
        W<QPushButton>("btnOstraneDetailsBack")->click();
        QTRY_COMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(TestViewOstraneDetailsWindow)
#include "tst_viewostranedetailswindow.moc"
