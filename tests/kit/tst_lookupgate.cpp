/*
 * Drives a LookupGate through scripted sequences of look-up answers and uses signal spies to count
 * how often Ready and Failed fire. It then checks that IsReady and HasFailed agree with those
 * counts. Each data row gives the number of look-ups the gate waits for, the answers in order, and
 * the expected number of emissions, which is 0 or 1 in every row.
 */
#include "kit/LookupGate.h"

#include <QSignalSpy>
#include <QtTest>

class TestLookupGate : public QObject
{
    Q_OBJECT

private slots:
    // Steps: "s<n>" look-up n succeeded, "f" a failure.
    void gate_data()
    {
        QTest::addColumn<int>("lookups");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("ready");
        QTest::addColumn<int>("failed");

        QTest::newRow("both, in any order") << 2 << QStringList{"s1", "s0"} << 1 << 0;
        QTest::newRow("one twice is not both") << 2 << QStringList{"s0", "s0"} << 0 << 0;
        QTest::newRow("answers after ready fire nothing")
            << 2 << QStringList{"s0", "s1", "s1", "s0"} << 1 << 0;
        QTest::newRow("a failure first: never ready") << 2 << QStringList{"f", "s0", "s1"} << 0 << 1;
        QTest::newRow("a failure between") << 2 << QStringList{"s0", "f", "f", "s1"} << 0 << 1;
        QTest::newRow("a failure after ready changes nothing") << 1 << QStringList{"s0", "f"} << 1 << 0;
        // With one look-up, index 1 is out of range, and "s-1" parses to -1. The test expects
        // neither to count, so the gate neither becomes ready nor fails.
        QTest::newRow("unknown look-up is not counted") << 1 << QStringList{"s1", "s-1"} << 0 << 0;
    }
    void gate()
    {
        QFETCH(int, lookups);
        QFETCH(QStringList, steps);
        QFETCH(int, ready);
        QFETCH(int, failed);

        LookupGate gate(nullptr, lookups);
        QSignalSpy readySpy(&gate, &LookupGate::Ready);
        QSignalSpy failedSpy(&gate, &LookupGate::Failed);
        // step.mid(1) drops the leading "s", so "s0" gives 0 and "s-1" gives -1. Any step other
        // than "f" is read this way.
        for (const QString& step : steps) {
            if (step == QLatin1String("f"))
                gate.Fail();
            else
                gate.Succeeded(step.mid(1).toInt());
        }
        QCOMPARE(readySpy.count(), ready);
        QCOMPARE(failedSpy.count(), failed);
        // Every row expects a count of 0 or 1, so comparing the count with 1 gives the state the
        // gate should report afterwards.
        QCOMPARE(gate.IsReady(), ready == 1);
        QCOMPARE(gate.HasFailed(), failed == 1);
    }
};

QTEST_MAIN(TestLookupGate)
#include "tst_lookupgate.moc"
