#pragma once

#include "FakeApiServer.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QVector>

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

// Status-200 replies that cannot be read as a JSON object, made from the readable reply `whole` (a
// JSON object) the way a server or a connection spoils one; each with a name for a test row.
inline QVector<QPair<QByteArray, FakeResponse>> UnreadableReplies(const QByteArray& whole)
{
    // Deeper than the parser takes.
    const int depth = 2000;
    const QByteArray deep =
        whole.chopped(1) + R"(,"Deep":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
    // Without a length the close ends the body: a whole reply as far as HTTP goes, but not the whole JSON.
    FakeResponse cut = FakeResponse::raw(200, whole);
    cut.cutAfter = whole.size() - 5;
    cut.withoutLength = true;
    return {
        {"too deep", FakeResponse::raw(200, deep)},
        {"zero byte first", FakeResponse::raw(200, QByteArray(1, '\0') + whole)},
        {"cut off without a length", cut},
        {"not JSON", FakeResponse::raw(200, "<html>")},
        {"an array", FakeResponse::raw(200, "[" + whole + "]")},
    };
}
