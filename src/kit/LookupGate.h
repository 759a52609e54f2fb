#pragma once

#include <QObject>
#include <QSet>

// Waits for the look-ups an editor starts before it loads a record: Ready comes once, when every one
// of them has answered successfully, and never after one of them failed (Failed comes then, once).
// Usage: gate = new LookupGate(this, 2); connect(gate, &LookupGate::Ready, this, &X::RequestDetails);
// then gate->Succeeded(0) / gate->Succeeded(1) from the look-up answers, gate->Fail() on a failure.
class LookupGate : public QObject
{
    Q_OBJECT

public:
    LookupGate(QObject* parent, int lookups);

    // Look-up `lookup` (0 .. lookups-1) answered successfully; a second answer of it counts once.
    void Succeeded(int lookup);
    // A look-up failed (a false result or a worker error).
    void Fail();

    bool IsReady() const { return ready; }
    bool HasFailed() const { return failed; }
    // Ready or failed: nothing more will come.
    bool IsSettled() const { return ready || failed; }

signals:
    void Ready();
    void Failed();

private:
    int lookups;
    QSet<int> answered;
    bool ready = false;
    bool failed = false;
};
