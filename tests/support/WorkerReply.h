#pragma once

#include "FakeApiServer.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QString>
#include <QTest>

// The bytes of a successful reply whose Info is the JSON text `info`.
inline QByteArray InfoReply(const QByteArray& info)
{
    return R"({"Status":true,"Message":"","Info":)" + info + "}";
}

// The JSON object in `json`; empty when it is not one.
inline QJsonObject Parsed(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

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
