#include "FakeApiServer.h"
#include "ProbeListWorker.h"
#include "api/HttpWorker.h"
#include "kit/LatestLookup.h"

#include <QPointer>
#include <QtTest>

namespace {

const ListColumns kColumns{{QStringLiteral("RecordID"), ListColumn::Integer},
                           {QStringLiteral("Name"), ListColumn::Text}};

FakeResponse Rows(const QString& name, bool hold)
{
    FakeResponse response =
        FakeResponse::envelope(true, QString(), QJsonArray{QJsonObject{{"RecordID", 1}, {"Name", name}}});
    response.hold = hold;
    return response;
}

} // namespace

class TestLatestLookup : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        QVERIFY(server.start());
        server.useForEndpoints();
    }

    void init() { server.clear(); }

    // The user chose one site, then another: whatever comes of the first choice is dropped, whether its
    // answer comes last or was already waiting in the event queue when the second choice was made.
    void lateAnswerToAnOlderChoiceIsDropped_data()
    {
        QTest::addColumn<QString>("firstAnswer");
        QTest::newRow("held, released after the second") << "held";
        QTest::newRow("reply already queued") << "queued reply";
        QTest::newRow("failure already queued") << "queued failure";
    }

    void lateAnswerToAnOlderChoiceIsDropped()
    {
        QFETCH(QString, firstAnswer);
        QObject owner;
        QStringList applied;
        int errors = 0;
        LatestLookup<ProbeListWorker> lookup(&owner, [&](QObject* parent) {
            auto* worker = new ProbeListWorker(parent, Endpoint::GET_DEVICES_IN_ORGANISATION, kColumns);
            QObject::connect(worker, &ProbeListWorker::ListReady, &owner,
                             [&](bool, ResultTable table) { applied << table->value(1).value(1); });
            QObject::connect(worker, &ManagementAPIWorker::WorkerError, &owner, [&] { ++errors; });
            return worker;
        });

        server.enqueueResponse("/GetDevicesInOrganisation", Rows("first", true));
        server.enqueueResponse("/GetDevicesInOrganisation", Rows("second", false));
        ProbeListWorker* first = lookup.Next();
        const QPointer<ProbeListWorker> firstAlive(first);
        first->SendRequest();
        QVERIFY(server.waitForCount("/GetDevicesInOrganisation", 1));
        // What the transport does once the answer has come in, put in the queue before the next choice.
        HttpWorker* http = first->Http();
        if (firstAnswer == "queued reply") {
            const QByteArray body = Rows("first", false).body;
            QMetaObject::invokeMethod(
                http, [http, body] { emit http->HttpReplyBody(body); }, Qt::QueuedConnection);
        } else if (firstAnswer == "queued failure") {
            QMetaObject::invokeMethod(
                http, [http] { emit http->HttpTransportError(QStringLiteral("late")); },
                Qt::QueuedConnection);
        }
        lookup.Next()->SendRequest();
        QTRY_COMPARE(applied, QStringList{"second"});
        server.releaseAll();
        // Once the first worker is gone, nothing of it can come any more.
        QTRY_VERIFY(!firstAlive);
        QCOMPARE(applied, QStringList{"second"});
        QCOMPARE(errors, 0);
        QVERIFY(lookup.Current() != first);
    }
};

QTEST_MAIN(TestLatestLookup)
#include "tst_latestlookup.moc"
