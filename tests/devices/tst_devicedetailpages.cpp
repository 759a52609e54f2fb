/*
 * Drives the device detail page and the data-export dialog against the fixture's fake API server
 * and its automatic message-box answerer. Each test queues or sets canned replies for an endpoint
 * before it builds the page, because building the page sends its first request. The test then
 * reads the table model, the request bodies the server recorded and the dialogs the answerer saw.
 * cleanup checks the dialogs and then releases any held replies, so a reply left pending by one
 * test cannot reach the next.
 */
#include "GuiFixture.h"
#include "devices/DeviceDataExportWindow.h"
#include "devices/ViewDeviceDetailsWindow.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Builds one latest-post record. Unit, Formula and MostRecentPost are fixed and only Parameter and
// LatestValue vary, so a test can send LatestValue as a JSON string or as a number.
QJsonObject Post(const QString& parameter, const QJsonValue& value)
{
    return {{"Parameter", parameter},
            {"Unit", "l/s"},
            {"Formula", "x*2"},
            {"LatestValue", value},
            {"MostRecentPost", "2024-03-10 14:00"}};
}

// Returns the display texts of one column, top row first. A null model yields an empty list rather
// than a crash, so the helper can be polled inside QTRY_COMPARE before the page has set a model.
QStringList Column(QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; model && row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

} // namespace

class TestDeviceDetailPages : public QObject
{
    Q_OBJECT

    GuiFixture gui;

private slots:
    // A failed start fails initTestCase, and QtTest then runs none of the test functions.
    void initTestCase() { QVERIFY(gui.Start()); }

    void init() { gui.Reset(); }

    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        // Runs after the dialog check so that a reply held back by a test, as in
        // backWhileRequestOut, is answered only once that test is over.
        gui.server.releaseAll();
    }

    void latestPost()
    {
        // Two replies are queued in order. Building the page consumes the first one, which gives
        // two rows, and the refresh click consumes the second one, which gives the single row
        // Volt.
        gui.server.enqueueResponse(
            "/GetDeviceLatestPost",
            FakeResponse::envelope(true, QString(), QJsonArray{Post("Flow", "12.5"), Post("Level", 3)}));
        gui.server.enqueueResponse("/GetDeviceLatestPost",
                                   FakeResponse::envelope(true, QString(), QJsonArray{Post("Volt", "230")}));
        // The first request leaves during construction. QTRY_VERIFY keeps the event loop running
        // until the reply has arrived in the model.
        ViewDeviceDetailsWindow page(nullptr, QStringLiteral("0042"));
        auto* table = page.findChild<QTableView*>("tbDevicesLastDevicePost");
        QTRY_VERIFY(table->model() && table->model()->rowCount() == 2);
        QCOMPARE(gui.server.requests("/GetDeviceLatestPost").at(0).json(),
                 (QJsonObject{{"DeviceID", "0042"}}));
        QStringList headers;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            headers.append(table->model()->headerData(column, Qt::Horizontal).toString());
        // The headers are the record keys in a fixed order, not the order in which the reply lists
        // them.
        QCOMPARE(headers, QStringList({"Parameter", "Unit", "Formula", "LatestValue", "MostRecentPost"}));
        // A value sent as a number is not shown as one.
        QCOMPARE(Column(table->model(), 3), QStringList({"12.5", ""}));

        page.findChild<QPushButton*>("btnDevicesDetailRefresh")->click();
        // Column 0 goes from Flow and Level to Volt alone, so the second reply replaces the
        // model's rows instead of being appended to them.
        QTRY_COMPARE(Column(table->model(), 0), QStringList{"Volt"});
        // The refresh sends the same body as the first load, with the device ID given at
        // construction.
        QCOMPARE(gui.server.requests("/GetDeviceLatestPost").at(1).json(),
                 (QJsonObject{{"DeviceID", "0042"}}));

        // The verification section is never filled.
        QCOMPARE(page.findChild<QComboBox*>("cbDevicesVerificationBots")->count(), 0);
        QCOMPARE(page.findChild<QLabel*>("lblDevicesVerificationStatus")->text(), QStringLiteral("UNKNOWN"));
        QVERIFY(!page.findChild<QTableView*>("tbDevicesVerificationResults")->model());
    }

    // Two failure kinds. An HTTP 200 reply whose Status is false shows the server's Message
    // followed by a CRLF. A 404 with an empty body shows a fixed not-found text instead.
    void latestPostFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << 200 << QByteArray(R"({"Status":false,"Message":"Unknown device."})")
                                 << "Unknown device.\r\n";
        QTest::newRow("not found") << 404 << QByteArray() << "Status: The request returned not found.";
    }

    // A failure is shown and the table keeps what it showed.
    void latestPostFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        gui.server.enqueueResponse("/GetDeviceLatestPost",
                                   FakeResponse::envelope(true, QString(), QJsonArray{Post("Flow", "1")}));
        // This raw reply is consumed by the refresh, after the good reply has filled the table.
        gui.server.enqueueResponse("/GetDeviceLatestPost", FakeResponse::raw(status, body));
        ViewDeviceDetailsWindow page(nullptr, QStringLiteral("0042"));
        auto* table = page.findChild<QTableView*>("tbDevicesLastDevicePost");
        QTRY_VERIFY(table->model() && table->model()->rowCount() == 1);
        // The answer is queued before the click because the message box is modal; the answerer
        // presses Ok so the dialog does not block the test.
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        page.findChild<QPushButton*>("btnDevicesDetailRefresh")->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).text, text);
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Critical));
        // After the failure the table still holds the single Flow row from the first load.
        QCOMPARE(Column(table->model(), 0), QStringList{"Flow"});
    }

    void noPostsIsAnEmptyTable()
    {
        // setResponse answers every request to the path in the same way, unlike enqueueResponse,
        // which is consumed once.
        gui.server.setResponse("/GetDeviceLatestPost", FakeResponse::envelope(true, QString(), QJsonArray()));
        ViewDeviceDetailsWindow page(nullptr, QStringLiteral("0042"));
        auto* table = page.findChild<QTableView*>("tbDevicesLastDevicePost");
        // An empty Info list still sets a model, but that model has neither rows nor columns, not
        // even headers.
        QTRY_VERIFY(table->model());
        QCOMPARE(table->model()->rowCount(), 0);
        QCOMPARE(table->model()->columnCount(), 0);
    }

    // Back leaves at once, also while the request is out; the late reply meets no page.
    void backWhileRequestOut()
    {
        // With hold set, the server records the request but sends no answer until releaseAll.
        FakeResponse held = FakeResponse::envelope(true, QString(), QJsonArray{Post("Flow", "1")});
        held.hold = true;
        gui.server.setResponse("/GetDeviceLatestPost", held);
        // The page is created on the heap and watched through a QPointer, so the test can see when
        // it is deleted.
        QPointer<ViewDeviceDetailsWindow> page = new ViewDeviceDetailsWindow(nullptr, QStringLiteral("0042"));
        // Waiting until the request has reached the server makes sure Back is pressed while the
        // reply is still outstanding.
        QVERIFY(gui.server.waitForCount("/GetDeviceLatestPost", 1));
        QSignalSpy done(page.data(), &EditorPage::GoToMainScreen);
        page->findChild<QPushButton*>("btnDevicesBack")->click();
        QTRY_COMPARE(done.count(), 1);
        page->deleteLater();
        // The page must be gone before the held reply is released, so the reply arrives with no
        // page left to receive it.
        QTRY_VERIFY(page.isNull());
        gui.server.releaseAll();
        // The pause gives a late reply time to be handled; if it were, it could open a dialog and
        // the count below would not be zero.
        QTest::qWait(100);
        QCOMPARE(gui.answerer.seen().size(), 0);
    }

    void exportPresetsTheLastSevenDays()
    {
        // before and after bracket the constructor. The end editor must lie between them, with
        // 1000 ms of slack below before.
        const QDateTime before = QDateTime::currentDateTime();
        DeviceDataExportWindow dialog(nullptr, QStringLiteral("0042"), QStringLiteral("ann@example.com"));
        const QDateTime after = QDateTime::currentDateTime();
        const QDateTime end = dialog.findChild<QDateTimeEdit*>("dtExportEnd")->dateTime();
        const QDateTime start = dialog.findChild<QDateTimeEdit*>("dtExportStart")->dateTime();
        QVERIFY(end >= before.addMSecs(-1000) && end <= after);
        // The start lies exactly seven days before the end, at the same time of day.
        QCOMPARE(start, end.addDays(-7));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Data Export"));
        QVERIFY(!dialog.findChild<QDateTimeEdit*>("dtExportEnd")->calendarPopup());
    }

    // Each press sends the editors' values as they stand and shows the answer; the dialog stays.
    void exportRequests()
    {
        // The first reply succeeds, and its Info text is shown with the Information icon. The
        // second is refused, and its Message is shown with the Critical icon.
        gui.server.enqueueResponse("/ReportingController/DeviceDataExport",
                                   FakeResponse::envelope(true, QString(), QStringLiteral("Export queued.")));
        gui.server.enqueueResponse(
            "/ReportingController/DeviceDataExport",
            FakeResponse::envelope(false, QStringLiteral("Period too long."), QJsonValue()));
        DeviceDataExportWindow dialog(nullptr, QStringLiteral("0042"), QStringLiteral("ann@example.com"));
        dialog.show();
        dialog.findChild<QDateTimeEdit*>("dtExportStart")
            ->setDateTime(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 30)));
        dialog.findChild<QDateTimeEdit*>("dtExportEnd")
            ->setDateTime(QDateTime(QDate(2024, 3, 10), QTime(14, 5, 30)));

        // One answer is queued for each press, since each press opens one modal message box.
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        dialog.findChild<QPushButton*>("btnDataExportSubmit")->click();
        QVERIFY(gui.answerer.waitForDialogs(1));
        dialog.findChild<QPushButton*>("btnDataExportSubmit")->click();
        QVERIFY(gui.answerer.waitForDialogs(2));

        QCOMPARE(gui.answerer.seen().at(0).text, QStringLiteral("Export queued."));
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Information));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Period too long."));
        QCOMPARE(gui.answerer.seen().at(1).icon, int(QMessageBox::Critical));
        const QList<RecordedRequest> sent = gui.server.requests("/ReportingController/DeviceDataExport");
        QCOMPARE(sent.size(), 2);
        // Dates are sent as ISO text with seconds and without milliseconds or zone. Both bodies
        // match because the editors are not touched between the presses.
        const QJsonObject expected{{"DeviceID", "0042"},
                                   {"UserEmail", "ann@example.com"},
                                   {"StartDate", "2024-03-03T14:05:30"},
                                   {"EndDate", "2024-03-10T14:05:30"}};
        QCOMPARE(sent.at(0).json(), expected);
        QCOMPARE(sent.at(1).json(), expected);
        // The dialog stays open after both the success and the refusal.
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(TestDeviceDetailPages)
#include "tst_devicedetailpages.moc"
