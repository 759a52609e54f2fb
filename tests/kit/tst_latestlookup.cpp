#include "FakeApiServer.h"
#include "ProbeListWorker.h"
#include "kit/LatestLookup.h"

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

    // The user chose one site, then another: the answer about the first, coming last, is dropped.
    void lateAnswerToAnOlderChoiceIsDropped()
    {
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
        first->SendRequest();
        QVERIFY(server.waitForCount("/GetDevicesInOrganisation", 1));
        lookup.Next()->SendRequest();
        QTRY_COMPARE(applied, QStringList{"second"});
        server.releaseAll();
        QTest::qWait(100);
        QCOMPARE(applied, QStringList{"second"});
        QCOMPARE(errors, 0);
        QVERIFY(lookup.Current() != first);
    }
};

QTEST_MAIN(TestLatestLookup)
#include "tst_latestlookup.moc"
