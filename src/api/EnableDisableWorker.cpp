/*
 * Sends one enable/disable request for all chosen items and turns the answer into a result table.
 * An envelope failure becomes a one-message table; a success becomes a table whose appended row
 * lists the items the server left unchanged.
 */
#include "api/EnableDisableWorker.h"

#include "api/JsonRead.h"

#include <QJsonArray>

EnableDisableWorker::EnableDisableWorker(QObject* parent, Endpoint endpoint, QString kindWord, QString idKey,
                                         QString ending, bool inspectItems)
    : ManagementAPIWorker(parent), endpoint(endpoint), kindWord(std::move(kindWord)), idKey(std::move(idKey)),
      ending(std::move(ending)), inspectItems(inspectItems)
{
}

void EnableDisableWorker::SendRequest()
{
    SendTo(endpoint);
}

void EnableDisableWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!EnvelopeSucceeded()) {
        emit EnableDisableDone(false, MakeMessageTable(EnvelopeMessage()));
        return;
    }
    ResultTable table = MakeResultTable();
    if (inspectItems && Info.isArray()) {
        QVector<QString> unchanged;
        const QJsonArray items = Info.toArray();
        for (const QJsonValue& item : items) {
            const QJsonObject object = JsonRead::Object(item);
            // An item counts as unchanged when its Status does not read as a true flag; kindWord
            // "Report", id text "12" and ending " not changed" give "Report 12 not changed".
            if (!JsonRead::Flag(object.value(QLatin1String("Status"))))
                unchanged.append(kindWord + QLatin1Char(' ') + JsonRead::IdText(object.value(idKey)) +
                                 ending);
        }
        // The row is appended even when every item changed. When inspectItems is false or Info is
        // no array, the table stays as MakeResultTable made it.
        table->append(unchanged);
    }
    emit EnableDisableDone(true, table);
}
