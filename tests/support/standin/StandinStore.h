#pragma once

#include "FakeApiServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

// The records the stand-in server keeps for its run, so that what a user creates, edits or deletes is
// what the next list and detail show. Each record kind is described by data, in the "records" section
// of the sample data (see sample-data/README.md): its list path and ID key, and the paths of its
// create, edit, delete, detail and enable/disable requests. The store starts from the kind's sample list and
// details. Names of related records are looked up whenever a row or detail is shown, so a rename shows in
// every list at once. Dates are read and answered as a server does (`dates`).
class StandinStore
{
public:
    explicit StandinStore(const QJsonObject& data);

    // The answer when the request belongs to a record kind; nothing otherwise.
    std::optional<FakeResponse> Respond(const RecordedRequest& request);

private:
    struct Kind
    {
        QString name;
        QJsonObject shape;
        QString idKey;
        // ID text -> list row, in the order of the sample list, new records last.
        QMap<QString, QJsonObject> rows;
        QStringList order;
        // ID text -> the list row of a deleted record as it was last shown: the records that still point
        // at it keep its last name, and its number is not given out again.
        QMap<QString, QJsonObject> gone;
        // ID text -> detail record, as saved: related records by ID, their names filled in when shown.
        QHash<QString, QJsonObject> details;
        // ID text -> the record's list of settings, where the kind keeps one (see `setting`).
        QHash<QString, QJsonArray> settings;
        bool textIds = false;
    };

    Kind* KindFor(const QString& path, QString* operation);
    QJsonArray ListRows(const QString& path) const;
    QJsonArray Rows(const Kind& kind) const;
    QJsonObject RowOf(const Kind& kind, const QString& id) const;
    QJsonObject Named(const Kind& kind, QJsonObject detail) const;
    FakeResponse Create(Kind& kind, const QJsonObject& body);
    FakeResponse Edit(Kind& kind, const QJsonObject& body);
    FakeResponse Delete(Kind& kind, const QJsonObject& body);
    FakeResponse EnableDisable(Kind& kind, const QJsonObject& body);
    FakeResponse Detail(const Kind& kind, const QJsonObject& body) const;
    FakeResponse Missing(const Kind& kind, const QString& operation) const;
    FakeResponse Otherwise(const QString& path) const;
    FakeResponse Setting(Kind& kind, const QJsonObject& body);
    FakeResponse Settings(const Kind& kind, const QJsonObject& body) const;
    void Apply(Kind& kind, const QString& id, const QJsonObject& record);
    static bool ReadDates(const Kind& kind, QJsonObject* record);
    static FakeResponse DatesRefused(const Kind& kind);
    // Rows of a list to look names up in, with the key of the keyed answer's case that holds them (empty
    // for a list of one kind, a fixed answer or a keyed answer's reply to any other key).
    struct Filed
    {
        QString caseKey;
        QJsonArray rows;
    };
    QList<Filed> RowsOf(const QString& list, const QString& rows) const;
    QJsonValue NameOf(const QJsonObject& rule, const QJsonValue& id,
                      const std::optional<QString>& caseKey = std::nullopt) const;
    void NameArray(QJsonObject& record, const QStringList& path, const QJsonObject& rule,
                   QList<QJsonObject> around) const;

    QJsonObject m_data;
    QList<Kind> m_kinds;
};
