// The workers' real 30000 ms time-out, once, against a server that stops answering: every request is
// timed by itself, a reply after its time-out is no second outcome, and the wait cursor goes once
// every request has ended. Kept apart from the other worker tests because it waits for half a minute.
#include "FakeApiServer.h"
#include "ProbeChangeWorker.h"
#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/UserAuthenticate.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtTest>

class TestRequestTimeouts : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        server.useForEndpoints();
    }

    void manyDeletesAndALoginThatTimeOut()
    {
        const QString deletePath = QStringLiteral("/DeleteDevice");
        const QString loginPath = QStringLiteral("/UserAuthenticate");
        // One more than go out at once: the last waits in the worker until the first is answered, and its
        // half minute counts from then.
        const int count = 7;

        // The first delete is answered at once, the second is held and answered after the time-outs,
        // the rest never; so is the login.
        server.enqueueResponse(deletePath, FakeResponse::resultCode(0));
        FakeResponse late = FakeResponse::resultCode(0);
        late.hold = true;
        server.enqueueResponse(deletePath, late);
        FakeResponse never;
        never.noAnswer = true;
        server.setResponse(deletePath, never);
        FakeResponse lateLogin = FakeResponse::raw(200, R"({"FullName":"Ann","JWT":"tok-late"})");
        lateLogin.hold = true;
        server.setResponse(loginPath, lateLogin);

        ProbeChangeWorker worker(nullptr, Endpoint::DELETE_DEVICE, QStringLiteral("Device deleted."), {});
        QStringList outcomes;
        connect(&worker, &ManagementAPIWorker::WorkerError, this, [&](const QString& e) { outcomes << e; });
        connect(&worker, &ProbeChangeWorker::ChangeDone, this,
                [&](bool ok, const QString& m) { outcomes << (ok ? "true:" : "false:") + m; });
        UserAuthenticate login;
        QStringList loginOutcomes;
        connect(&login, &UserAuthenticate::AuthenticationComplete, this,
                [&](const QString&, const QString& jwt, bool) { loginOutcomes << "complete:" + jwt; });
        connect(&login, &UserAuthenticate::AuthenticateError, this,
                [&](const QString& e) { loginOutcomes << "error:" + e; });

        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i) {
            worker.SetRequestData(QStringLiteral("{\n    \"DeviceID\": %1\n}\n").arg(i + 1));
            worker.SendRequest();
        }
        login.SetCredentials(QStringLiteral("ann@example.com"), QStringLiteral("pw"));
        login.Authenticate();
        QCOMPARE(worker.Http()->PendingCursors(), count);

        QTRY_COMPARE(outcomes.size(), 1);
        QCOMPARE(outcomes.first(), QStringLiteral("true:Device deleted."));
        QTRY_COMPARE(server.heldCount(), 2);

        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), count, 40000);
        QVERIFY(clock.elapsed() >= 30000);
        QCOMPARE(outcomes.count(QStringLiteral("The request has timed out.")), count - 1);
        QCOMPARE(server.count(deletePath), count);
        QTRY_COMPARE(loginOutcomes, QStringList{QStringLiteral("error:The request has timed out.")});
        QCOMPARE(worker.Http()->PendingRequests(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The held answers come now; nobody hears of them.
        server.releaseAll();
        QTest::qWait(300);
        QCOMPARE(outcomes.size(), count);
        QCOMPARE(loginOutcomes.size(), 1);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestRequestTimeouts)
#include "tst_requesttimeouts.moc"
