#include "api/ListWorker.h"

#include "api/JsonRead.h"

#include <QJsonArray>

ListWorker::ListWorker(QObject* parent, Endpoint endpoint, ListColumns columns, QString jwt)
    : ManagementAPIWorker(parent), endpoint(endpoint), columns(std::move(columns)), jwt(std::move(jwt))
{
}

void ListWorker::SendRequest()
{
    SendTo(endpoint, jwt);
}

void ListWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!EnvelopeSucceeded()) {
        EmitList(false, MakeMessageTable(EnvelopeMessage()));
        return;
    }
    EmitList(true, BuildTable(ListPayload(), columns));
}

ResultTable ListWorker::BuildTable(const QJsonValue& list, const ListColumns& columns)
{
    ResultTable table = MakeResultTable();
    if (!list.isArray())
        return table;
    const QJsonArray elements = list.toArray();
    if (elements.isEmpty())
        return table;

    table->reserve(elements.size() + 1);
    QVector<QString> keys;
    keys.reserve(columns.size());
    for (const ListColumn& column : columns)
        keys.append(column.key);
    table->append(std::move(keys));

    for (const QJsonValue& element : elements) {
        const QJsonObject object = JsonRead::Object(element);
        QVector<QString> row;
        row.reserve(columns.size());
        for (const ListColumn& column : columns) {
            const QJsonValue value = object.value(column.key);
            switch (column.kind) {
            case ListColumn::Integer:
                row.append(JsonRead::IntegerText(value));
                break;
            case ListColumn::Text:
                row.append(JsonRead::Text(value));
                break;
            case ListColumn::Flag:
                row.append(JsonRead::FlagText(value));
                break;
            }
        }
        table->append(std::move(row));
    }
    return table;
}
