#include "api/ListWorker.h"

#include "api/JsonRead.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>

namespace {

// Which column each member fills, by its position in the element, as found in the last element read.
class MemberColumns
{
public:
    int ColumnOf(int position, const QCborValue& key, const QVector<QCborValue>& columnKeys)
    {
        if (position >= keys.size()) {
            keys.resize(position + 1);
            columns.resize(position + 1);
        } else if (keys.at(position) == key) {
            return columns.at(position);
        }
        int column = columnKeys.indexOf(key);
        keys[position] = key;
        columns[position] = column;
        return column;
    }

private:
    QVector<QCborValue> keys;
    QVector<int> columns;
};

// The integer rule of every reply reader, on a number as the parser stored it.
QString IntegerText(const QCborValue& value)
{
    if (value.isInteger())
        return JsonRead::IntegerText(QJsonValue(double(value.toInteger())));
    if (value.isDouble())
        return JsonRead::IntegerText(QJsonValue(value.toDouble()));
    return JsonRead::IntegerText(QJsonValue());
}

} // namespace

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
    ReadList(reply.toUtf8());
}

void ListWorker::ProcessReplyBody(const QByteArray& body)
{
    ReadList(body);
}

void ListWorker::ReadList(const QByteArray& json)
{
    ParseEnvelope(json);
    const bool succeeded = EnvelopeSucceeded();
    ResultTable table = succeeded ? BuildTable(ListPayload(), columns) : MakeMessageTable(EnvelopeMessage());
    LetGoOfReply();
    EmitList(succeeded, std::move(table));
}

void ListWorker::LetGoOfReply()
{
    // The table holds every cell now. The parsed reply, several times the size of its text, would otherwise
    // stay until the next reply: a text read from it (Status or Message) keeps all of it alive, so those
    // keep copies of their own.
    auto ownCopy = [](const QJsonValue& value) {
        return value.isString() ? QJsonValue(value.toString()) : value;
    };
    Status = ownCopy(Status);
    Message = ownCopy(Message);
    Info = QJsonValue();
}

ResultTable ListWorker::BuildTable(const QJsonValue& list, const ListColumns& columns)
{
    ResultTable table = MakeResultTable();
    if (!list.isArray())
        return table;
    // The CBOR view shares the parsed array: members are walked in place, and a member's key is compared
    // without making a string of it.
    const QCborArray elements = QCborArray::fromJsonArray(list.toArray());
    if (elements.isEmpty())
        return table;

    const int width = columns.size();
    table->reserve(elements.size() + 1);
    QVector<QString> keys;
    keys.reserve(width);
    QVector<QCborValue> columnKeys;
    columnKeys.reserve(width);
    // A key listed twice fills its later columns from its first one, as reading each column by its key did.
    QVector<int> firstOfKey(width, -1);
    for (int column = 0; column < width; ++column) {
        const QString& key = columns.at(column).key;
        keys.append(key);
        columnKeys.append(QCborValue(key));
        firstOfKey[column] = keys.indexOf(key);
    }
    table->append(std::move(keys));

    const QString zero = QStringLiteral("0");
    // The elements of a list nearly always hold the same keys in the same order (the parser sorts them),
    // so the member at each position is first compared with the key found there in the previous element.
    MemberColumns seen;
    QVector<bool> filled(width);
    for (const QCborValue& element : elements) {
        QVector<QString> row(width);
        filled.fill(false);
        if (element.isMap()) {
            const QCborMap members = element.toMap();
            int position = 0;
            for (auto member = members.constBegin(); member != members.constEnd(); ++member, ++position) {
                const int column = seen.ColumnOf(position, member.key(), columnKeys);
                if (column < 0)
                    continue;
                const QCborValue value = member.value();
                QString& cell = row[column];
                switch (columns.at(column).kind) {
                case ListColumn::Integer:
                    cell = IntegerText(value);
                    break;
                case ListColumn::Text:
                    if (value.isString())
                        cell = value.toString();
                    break;
                case ListColumn::Flag:
                    cell = JsonRead::FlagText(QJsonValue(value.isTrue()));
                    break;
                }
                filled[column] = true;
            }
        }
        for (int column = 0; column < width; ++column) {
            if (firstOfKey.at(column) != column) {
                row[column] = row.at(firstOfKey.at(column));
            } else if (!filled.at(column)) {
                if (columns.at(column).kind == ListColumn::Integer)
                    row[column] = zero;
                else if (columns.at(column).kind == ListColumn::Flag)
                    row[column] = JsonRead::FlagText(QJsonValue());
            }
        }
        table->append(std::move(row));
    }
    return table;
}
