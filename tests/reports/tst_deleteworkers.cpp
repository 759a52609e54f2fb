// The notification band and report deletes, which the user and device lists also send as follow-ups.
#include "FakeApiServer.h"
#include "notifications/DeleteNotificationObject.h"
#include "notifications/DeleteNotificationWorker.h"
#include "reports/DeleteDataPlotObject.h"
#include "reports/DeleteDataPlotWorker.h"
#include "reports/DeleteServiceGroupObject.h"
#include "reports/DeleteServiceGroupWorker.h"
#include "reports/DeleteServiceObject.h"
#include "reports/DeleteServiceWorker.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The four delete workers under test. Stored as int in the QTest columns, so both data tables and
// Make switch on plain ints; the default branches in Make and bodies handle DataPlot and any other
// value.
enum Kind
{
    Notification,
    ServiceGroup,
    Service,
    DataPlot
};

// Everything one row needs about a worker: the owning pointer, the SIGNAL() text that QSignalSpy
// parses, the endpoint path the fake server answers on, and the rendered JSON body.
struct Delete
{
    std::unique_ptr<ChangeWorker> worker;
    // Must match the worker's signal signature exactly, otherwise the spy built from it is invalid
    // and the check on result.isValid() fails.
    const char* signal;
    QString path;
    QString body;
};

// The worker of a kind, and the body its object renders for ID 31.
Delete Make(int kind)
{
    // Every kind gets the same email and reason; only the ID key differs, which is why bodies_data
    // supplies just idKey.
    const QString email = QStringLiteral("admin@example.com");
    const QString reason = QStringLiteral("Site closed");
    Delete d;
    switch (kind) {
    case Notification: {
        DeleteNotificationObject object;
        object.SetNotificationBandID(31);
        object.SetUserEmail(email);
        object.SetReason(reason);
        // Parentless worker, so the unique_ptr alone owns it. The body is rendered here while the
        // object is still in scope.
        d = {std::make_unique<DeleteNotificationWorker>(nullptr), SIGNAL(NotificationDeleted(bool, QString)),
             "/DeleteNotification", object.ToJson()};
        break;
    }
    case ServiceGroup: {
        DeleteServiceGroupObject object;
        object.SetServiceGroupID(31);
        object.SetUserEmail(email);
        object.SetReason(reason);
        d = {std::make_unique<DeleteServiceGroupWorker>(nullptr), SIGNAL(ServiceGroupDeleted(bool, QString)),
             "/DeleteReport", object.ToJson()};
        break;
    }
    case Service: {
        DeleteServiceObject object;
        object.SetServiceID(31);
        object.SetUserEmail(email);
        object.SetReason(reason);
        d = {std::make_unique<DeleteServiceWorker>(nullptr), SIGNAL(ServiceDeleted(bool, QString)),
             "/DeleteAttachment", object.ToJson()};
        break;
    }
    default: {
        DeleteDataPlotObject object;
        object.SetDataPlotID(31);
        object.SetUserEmail(email);
        object.SetReason(reason);
        d = {std::make_unique<DeleteDataPlotWorker>(nullptr), SIGNAL(DataPlotDeleted(bool, QString)),
             "/DeleteDataPlot", object.ToJson()};
        break;
    }
    }
    return d;
}

} // namespace

class TestDeleteWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    // Started once for the whole run; if it fails, every test function stops at this check.
    void initTestCase() { QVERIFY(server.start()); }

    // Qt Test calls init before every data row, so the server reset and endpoint redirection
    // happen per row, not once per function.
    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    void bodies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("idKey");
        QTest::newRow("notification") << int(Notification) << "NotificationBandID";
        QTest::newRow("report") << int(ServiceGroup) << "ServiceGroupID";
        QTest::newRow("attachment") << int(Service) << "ServiceID";
        QTest::newRow("data plot") << int(DataPlot) << "DataPlotID";
    }

    void bodies()
    {
        QFETCH(int, kind);
        QFETCH(QString, idKey);
        const QJsonObject body = QJsonDocument::fromJson(Make(kind).body.toUtf8()).object();
        QCOMPARE(body,
                 (QJsonObject{{idKey, 31}, {"UserEmail", "admin@example.com"}, {"Reason", "Site closed"}}));

        // Untouched objects send ID 0, the placeholder address and an empty reason.
        std::unique_ptr<AuditedRequestObject> fresh;
        // A fresh object of the same kind is held through AuditedRequestObject, so a single ToJson
        // check covers all four.
        switch (kind) {
        case Notification:
            fresh = std::make_unique<DeleteNotificationObject>();
            break;
        case ServiceGroup:
            fresh = std::make_unique<DeleteServiceGroupObject>();
            break;
        case Service:
            fresh = std::make_unique<DeleteServiceObject>();
            break;
        default:
            fresh = std::make_unique<DeleteDataPlotObject>();
        }
        QCOMPARE(QJsonDocument::fromJson(fresh->ToJson().toUtf8()).object(),
                 (QJsonObject{{idKey, 0}, {"UserEmail", "placeholder@kelvra.invalid"}, {"Reason", ""}}));
    }

    // Each worker's own texts; the request, a refusal, an unlisted code and a reply without a code are
    // checked for every worker by the contract test.
    void codes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        // Code 2 gives the same text for every worker; codes 0, 1 and 3 give worker-specific texts
        // from the table below.
        const QByteArray missing = "Not all required fields were recevied by the ManagementAPI.";
        const struct
        {
            int kind;
            const char* name;
            const char* done;
            const char* wrong;
            const char* gone;
        } workers[] = {
            {Notification, "notification", "Notification(s) deleted successfully.",
             "Something went wrong deleting the notification.", "The notification does not exist."},
            {ServiceGroup, "report", "Report(s) deleted successfully.",
             "Something went wrong deleting the report.", "The report does not exist."},
            {Service, "attachment", "Service deleted successfully.",
             "Something went wrong deleting the service.", "The service does not exist."},
            {DataPlot, "data plot", "Data Plot deleted successfully.",
             "Something went wrong deleting the data plot.", "The plot does not exist."},
        };
        for (const auto& w : workers) {
            // Builds row names as "<name> <code>", e.g. "data plot 3".
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s %s", w.name, what); };
            // Only code 0 reports success. The outer "Status" is true in every row, so Info.Status
            // alone decides the outcome.
            row("0") << w.kind << QByteArray(R"({"Status":true,"Info":{"Status":0}})") << true << w.done;
            row("1") << w.kind << QByteArray(R"({"Status":true,"Info":{"Status":1}})") << false << w.wrong;
            row("2") << w.kind << QByteArray(R"({"Status":true,"Info":{"Status":2}})") << false
                     << QString::fromLatin1(missing);
            row("3") << w.kind << QByteArray(R"({"Status":true,"Info":{"Status":3}})") << false << w.gone;
        }
    }

    void codes()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);

        Delete d = Make(kind);
        // Registered before sending, under the path Make chose, so a wrong path in Make leaves the
        // worker without this reply.
        server.setResponse(d.path, FakeResponse::raw(200, reply));
        // The spy is attached before SendRequest so that even an emission during the call is
        // counted.
        QSignalSpy result(d.worker.get(), d.signal);
        QVERIFY(result.isValid());
        d.worker->SetRequestData(d.body);
        d.worker->SendRequest();
        // The reply comes asynchronously; QTRY_COMPARE runs the event loop until exactly one
        // emission arrives or the timeout expires.
        QTRY_COMPARE(result.count(), 1);
        // Signal argument 0 is the success flag and argument 1 is the message shown to the user.
        QCOMPARE(result.at(0).at(0).toBool(), status);
        QCOMPARE(result.at(0).at(1).toString(), message);
    }
};

QTEST_MAIN(TestDeleteWorkers)
#include "tst_deleteworkers.moc"
