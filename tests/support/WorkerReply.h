#pragma once

#include "FakeApiServer.h"

#include <QSignalSpy>
#include <QTest>

// Sends one request through `worker` with `reply` as the server's answer to every path, and returns the
// arguments of the one result signal; empty when none came in time.
template <class Worker, class Signal>
QList<QVariant> ResultOf(FakeApiServer& server, Worker& worker, Signal signal, const QByteArray& reply)
{
    server.setFallback(FakeResponse::raw(200, reply));
    QSignalSpy result(&worker, signal);
    worker.SendRequest();
    if (!QTest::qWaitFor([&] { return result.count() > 0; }, 15000))
        return {};
    return result.takeFirst();
}
