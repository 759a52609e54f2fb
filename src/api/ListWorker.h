#pragma once

#include "api/ManagementAPIWorker.h"

#include <QVector>

// How a list column is read from each element of the reply's list.
struct ListColumn
{
    enum Kind
    {
        Integer,
        Text,
        Flag
    };
    QString key;
    Kind kind;
};
using ListColumns = QVector<ListColumn>;

// Base of the list and look-up workers: sends to one endpoint and turns the reply's list into a result
// table of the worker's columns, or a one-row table with the server's message on failure.
class ListWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    void SendRequest() override;
    void ProcessReply(QString reply) final;
    void ProcessReplyBody(const QByteArray& body) final;

    // Row 0 holds the keys, written together with the first element; an empty or missing list gives an
    // empty table. Elements that are not objects read as empty objects.
    static ResultTable BuildTable(const QJsonValue& list, const ListColumns& columns);

protected:
    ListWorker(QObject* parent, Endpoint endpoint, ListColumns columns, QString jwt = QString());

    // Emits the worker's own result signal.
    virtual void EmitList(bool status, ResultTable table) = 0;
    // Where the list sits in a successful reply; most endpoints answer the list as Info itself.
    virtual QJsonValue ListPayload() const { return Info; }

    Endpoint endpoint;
    ListColumns columns;
    QString jwt;

private:
    void ReadList(const QByteArray& json);
    // Keeps the envelope's status and message, and nothing else of the parsed reply.
    void LetGoOfReply();
};
