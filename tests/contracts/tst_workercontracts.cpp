// Every API worker of the domain against the endpoint table and the reply rules it shares with all the
// others. The rows are in tests/support/WorkerTable.cpp.
#include "FakeApiServer.h"
#include "WorkerReply.h"
#include "WorkerTable.h"
#include "api/ManagementAPIWorker.h"
#include "api/ResultTable.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(WorkerRow)
Q_DECLARE_METATYPE(FakeResponse)

namespace {

const QString kToken = QStringLiteral("token-9");
const QString kBody = QStringLiteral("{\n    \"RecordID\": 7\n}\n");

// The server's message as the result signal carries it, by the kind of worker.
QString MessageOf(const QList<QVariant>& result, WorkerRow::Kind kind)
{
    switch (kind) {
    case WorkerRow::List: {
        const ResultTable table = qvariant_cast<ResultTable>(result.at(1));
        return table && table->size() == 1 && table->at(0).size() == 1
                   ? table->at(0).at(0)
                   : QStringLiteral("<not a one-cell table>");
    }
    case WorkerRow::Detail:
        return result.at(2).toString();
    case WorkerRow::Flag:
        return QString();
    case WorkerRow::Change:
    case WorkerRow::Text:
        break;
    }
    return result.at(1).toString();
}

} // namespace

class TestWorkerContracts : public QObject
{
    Q_OBJECT

    FakeApiServer server;

    void AddRows(std::function<bool(const WorkerRow&)> wanted = {})
    {
        QTest::addColumn<WorkerRow>("row");
        for (const WorkerRow& row : WorkerTable()) {
            if (!wanted || wanted(row))
                QTest::newRow(qPrintable(row.name)) << row;
        }
    }

    // Sends once with the reply `reply`; the result signal's arguments, or nothing when it did not come.
    QList<QVariant> Result(const WorkerRow& row, const FakeResponse& reply)
    {
        server.setFallback(reply);
        const std::unique_ptr<ManagementAPIWorker> worker = row.make(kToken);
        QSignalSpy result(worker.get(), row.resultSignal);
        QSignalSpy errors(worker.get(), &ManagementAPIWorker::WorkerError);
        if (!result.isValid())
            return {QStringLiteral("no such signal")};
        worker->SetRequestData(kBody);
        worker->SendRequest();
        if (!QTest::qWaitFor([&] { return result.count() + errors.count() > 0; }, 5000))
            return {};
        return result.isEmpty() ? QList<QVariant>{} : result.first();
    }

private slots:
    void initTestCase()
    {
        RegisterWorkerTableTypes();
        qRegisterMetaType<WorkerRow>();
        QVERIFY(server.start());
    }

    void init()
    {
        server.clear();
        server.useForEndpoints();
    }

    void cleanup() { server.releaseAll(); }

    // URL, method, key and token exactly as the endpoint table says; a body only on a POST.
    void request_data() { AddRows(); }
    void request()
    {
        QFETCH(WorkerRow, row);
        server.setFallback(FakeResponse::resultCode(0));
        const std::unique_ptr<ManagementAPIWorker> worker = row.make(kToken);
        QVERIFY2(QSignalSpy(worker.get(), row.resultSignal).isValid(), row.resultSignal);
        worker->SetRequestData(kBody);
        worker->SendRequest();
        QVERIFY(server.waitForTotal(1));
        QTest::qWait(20);
        QCOMPARE(server.total(), 1);

        const RecordedRequest seen = server.requests().first();
        const bool isGet = Endpoints::Method(row.endpoint) == HTTP_GET;
        QCOMPARE(seen.path, QByteArray("/api") + Endpoints::Path(row.endpoint));
        QCOMPARE(seen.method, isGet ? QByteArray("GET") : QByteArray("POST"));
        QCOMPARE(seen.header("ApiKey"), QByteArray("test-api-key"));
        QCOMPARE(seen.hasHeader("JWT"), Endpoints::CarriesJwt(row.endpoint));
        if (Endpoints::CarriesJwt(row.endpoint))
            QCOMPARE(seen.header("JWT"), kToken.toUtf8());
        QCOMPARE(seen.body, isGet ? QByteArray() : kBody.toUtf8());
    }

    // A refusal reaches the screen as a failure with the server's own message.
    void refusal_data() { AddRows(); }
    void refusal()
    {
        QFETCH(WorkerRow, row);
        const QList<QVariant> result =
            Result(row, FakeResponse::raw(200, R"({"Status":false,"Message":"Refused here.","Info":null})"));
        QVERIFY2(!result.isEmpty(), "no result signal");
        QCOMPARE(result.at(0).toBool(), false);
        if (row.kind != WorkerRow::Flag)
            QCOMPARE(MessageOf(result, row.kind), QStringLiteral("Refused here."));
    }

    // A reply that cannot be read as an envelope is a failure, never a success, and the screen has words
    // to show for it.
    void notAnEnvelope_data()
    {
        QTest::addColumn<WorkerRow>("row");
        QTest::addColumn<FakeResponse>("reply");
        const auto replies = UnreadableReplies(R"({"Status":true,"Message":"","Info":[{"Status":0}]})");
        for (const WorkerRow& row : WorkerTable()) {
            for (const auto& reply : replies)
                QTest::addRow("%s: %s", qPrintable(row.name), reply.first.constData()) << row << reply.second;
        }
    }
    void notAnEnvelope()
    {
        QFETCH(WorkerRow, row);
        QFETCH(FakeResponse, reply);
        const QList<QVariant> result = Result(row, reply);
        QVERIFY2(!result.isEmpty(), "no result signal");
        QCOMPARE(result.at(0).toBool(), false);
        if (row.kind != WorkerRow::Flag)
            QCOMPARE(MessageOf(result, row.kind), QStringLiteral("Unexpected reply from the server."));
    }

    // Every change worker answers a code outside its list, so no screen waits in vain; a reply without
    // a code is the server's success.
    void resultCodes_data()
    {
        QTest::addColumn<WorkerRow>("row");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        for (const WorkerRow& row : WorkerTable()) {
            if (row.kind != WorkerRow::Change)
                continue;
            QTest::addRow("%s: unlisted", qPrintable(row.name))
                << row << QByteArray(R"({"Status":true,"Message":"","Info":{"Status":99}})") << false
                << "Unexpected result code 99.";
            QTest::addRow("%s: unlisted with message", qPrintable(row.name))
                << row << QByteArray(R"({"Status":true,"Message":"Odd.","Info":{"Status":-7}})") << false
                << "Odd.";
            QTest::addRow("%s: no Info", qPrintable(row.name))
                << row << QByteArray(R"({"Status":true})") << true << QString();
        }
    }
    void resultCodes()
    {
        QFETCH(WorkerRow, row);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        const QList<QVariant> result = Result(row, FakeResponse::raw(200, reply));
        QVERIFY2(!result.isEmpty(), "no result signal");
        QCOMPARE(result.at(0).toBool(), status);
        if (!message.isEmpty())
            QCOMPARE(result.at(1).toString(), message);
    }

    // HTTP failures become WorkerError, never a result.
    void httpFailure_data() { AddRows(); }
    void httpFailure()
    {
        QFETCH(WorkerRow, row);
        server.setFallback(FakeResponse::raw(500, "boom"));
        const std::unique_ptr<ManagementAPIWorker> worker = row.make(kToken);
        QSignalSpy result(worker.get(), row.resultSignal);
        QSignalSpy errors(worker.get(), &ManagementAPIWorker::WorkerError);
        worker->SetRequestData(kBody);
        worker->SendRequest();
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Internal server error."));
        QTest::qWait(20);
        QCOMPARE(result.count(), 0);
    }
};

QTEST_MAIN(TestWorkerContracts)
#include "tst_workercontracts.moc"
