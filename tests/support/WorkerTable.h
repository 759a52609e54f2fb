#pragma once

#include "api/Endpoints.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class ManagementAPIWorker;

// One row per API worker of the domain: how to make it, the endpoint it must speak to and the signal
// that carries its result. The contract test (tests/contracts) checks every row against the endpoint
// table and the reply-envelope rules, so a subsystem's own tests keep only its code-to-text tables,
// its record readers and its screens. A new worker is one new row in WorkerTable.cpp.
struct WorkerRow
{
    // Where the result signal carries the server's message.
    enum Kind
    {
        List,   // (bool status, ResultTable table): a failure is a one-row table with the message
        Change, // (bool status, QString message), with result codes in Info.Status
        Detail, // (bool status, record, QString message)
        Text,   // (bool status, QString message), Info a text, or judged by the envelope's Status alone
        Flag    // (bool status) alone: the screen shows its own texts
    };

    QString name;
    std::function<std::unique_ptr<ManagementAPIWorker>(const QString& jwt)> make;
    Endpoint endpoint;
    // In SIGNAL() form, e.g. SIGNAL(UserDeleted(bool, QString)).
    const char* resultSignal;
    Kind kind;
};

const QVector<WorkerRow>& WorkerTable();
// The row of that name; a test that names a missing row fails at once.
const WorkerRow& WorkerNamed(const QString& name);
// Registers the meta types the result signals carry (result tables, records).
void RegisterWorkerTableTypes();
