#include "StandinStore.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace {

// "a.b.c" inside an object; undefined when a step is missing.
QJsonValue ValueAt(const QJsonObject& object, const QString& path)
{
    QJsonValue value = object;
    for (const QString& step : path.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        value = value.toObject().value(step);
    return value;
}

// The object with `value` at the steps of `path`; missing steps are made.
QJsonObject WithValueAt(QJsonObject object, const QStringList& path, const QJsonValue& value)
{
    if (path.size() == 1) {
        object.insert(path.first(), value);
        return object;
    }
    object.insert(path.first(), WithValueAt(object.value(path.first()).toObject(), path.mid(1), value));
    return object;
}

// A date as a server keeps it: it reads the toolkit's default date text that the client sends, with
// English names ("Mon Jan 1 2024", the day name matching the date), or an ISO 8601 date or date-time, and
// answers every one in the same form, "2024-01-01T00:00:00". A date-time keeps its wall-clock time: a
// fraction of a second and an offset from UTC are dropped, and "24:00" is the start of the next day.
// Empty when the text is none of these.
QString ServerDate(const QJsonValue& value)
{
    if (!value.isString())
        return QString();
    const QString text = value.toString();
    const auto answered = [](const QDate& date, const QTime& time) {
        return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
               QLocale::c().toString(time, QStringLiteral("HH:mm:ss"));
    };
    const QDate written = QLocale::c().toDate(text, QStringLiteral("ddd MMM d yyyy"));
    if (written.isValid())
        return answered(written, QTime(0, 0));

    // yyyy-MM-dd, then perhaps a time: HH:mm, then perhaps :ss and a fraction, then perhaps Z or an offset.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"
                       "(?:[T\\x20](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?"
                       "(?:Z|[+-](?:[01]\\d|2[0-3])(?::?[0-5]\\d)?)?)?$"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return QString();
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    QDate date(number(1), number(2), number(3));
    const int hour = number(4);
    const int minute = number(5);
    const int second = number(6);
    const bool fraction = match.captured(7).count(QLatin1Char('0')) != match.captured(7).size();
    QTime time(hour, minute, second);
    if (hour == 24 && minute == 0 && second == 0 && !fraction) {
        date = date.addDays(1);
        time = QTime(0, 0);
    }
    if (!date.isValid() || !time.isValid())
        return QString();
    return answered(date, time);
}

QString IdText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    return QString();
}

FakeResponse Code(int code)
{
    return FakeResponse::resultCode(code);
}

} // namespace

StandinStore::StandinStore(const QJsonObject& data) : m_data(data)
{
    const QJsonObject answers = data.value(QStringLiteral("answers")).toObject();
    const QJsonObject keyed = data.value(QStringLiteral("keyedAnswers")).toObject();
    const QJsonObject kinds = data.value(QStringLiteral("records")).toObject();
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        Kind kind;
        kind.name = it.key();
        kind.shape = it.value().toObject();
        kind.idKey = kind.shape.value(QStringLiteral("id")).toString();
        const QString list = kind.shape.value(QStringLiteral("list")).toString();
        for (const QJsonValue& row : answers.value(list).toObject().value(QStringLiteral("info")).toArray()) {
            const QJsonValue id = row.toObject().value(kind.idKey);
            kind.textIds = kind.textIds || id.isString();
            const QString text = IdText(id);
            if (text.isEmpty() || kind.rows.contains(text))
                continue;
            kind.rows.insert(text, row.toObject());
            kind.order.append(text);
        }
        const QJsonObject detail = kind.shape.value(QStringLiteral("detail")).toObject();
        const QString wrap = detail.value(QStringLiteral("wrap")).toString();
        const QJsonObject cases = keyed.value(detail.value(QStringLiteral("path")).toString())
                                      .toObject()
                                      .value(QStringLiteral("cases"))
                                      .toObject();
        for (auto c = cases.begin(); c != cases.end(); ++c)
            kind.details.insert(c.key(),
                                ValueAt(c.value().toObject(), QStringLiteral("info.") + wrap).toObject());
        const QJsonObject setting = kind.shape.value(QStringLiteral("setting")).toObject();
        const QJsonObject lists = keyed.value(setting.value(QStringLiteral("list")).toString())
                                      .toObject()
                                      .value(QStringLiteral("cases"))
                                      .toObject();
        for (auto c = lists.begin(); c != lists.end(); ++c) {
            if (kind.rows.contains(c.key()))
                kind.settings.insert(c.key(), c.value().toObject().value(QStringLiteral("info")).toArray());
        }
        m_kinds.append(kind);
    }
}

StandinStore::Kind* StandinStore::KindFor(const QString& path, QString* operation)
{
    for (Kind& kind : m_kinds) {
        if (kind.shape.value(QStringLiteral("list")).toString() == path) {
            *operation = QStringLiteral("list");
            return &kind;
        }
        for (const QString& name :
             {QStringLiteral("create"), QStringLiteral("edit"), QStringLiteral("delete"),
              QStringLiteral("detail"), QStringLiteral("enableDisable"), QStringLiteral("setting")}) {
            if (kind.shape.value(name).toObject().value(QStringLiteral("path")).toString() == path) {
                *operation = name;
                return &kind;
            }
        }
        if (kind.shape.value(QStringLiteral("setting")).toObject().value(QStringLiteral("list")).toString() ==
            path) {
            *operation = QStringLiteral("settings");
            return &kind;
        }
    }
    return nullptr;
}

std::optional<FakeResponse> StandinStore::Respond(const RecordedRequest& request)
{
    const QString path = request.apiPath();
    const QJsonObject views = m_data.value(QStringLiteral("views")).toObject();
    if (views.contains(path))
        return FakeResponse::envelope(true, QString(), ListRows(path));

    QString operation;
    Kind* kind = KindFor(path, &operation);
    if (!kind)
        return std::nullopt;
    const QJsonObject body = request.json();
    if (operation == QLatin1String("list"))
        return FakeResponse::envelope(true, QString(), Rows(*kind));
    if (operation == QLatin1String("create"))
        return Create(*kind, body);
    if (operation == QLatin1String("edit"))
        return Edit(*kind, body);
    if (operation == QLatin1String("delete"))
        return Delete(*kind, body);
    if (operation == QLatin1String("enableDisable"))
        return EnableDisable(*kind, body);
    if (operation == QLatin1String("setting"))
        return Setting(*kind, body);
    if (operation == QLatin1String("settings"))
        return Settings(*kind, body);
    return Detail(*kind, body);
}

QJsonArray StandinStore::Rows(const Kind& kind) const
{
    QJsonArray rows;
    for (const QString& id : kind.order)
        rows.append(RowOf(kind, id));
    return rows;
}

// The list row as shown now: the stored row with the fields that `row` takes from the detail, and the
// names of related records as they are called today.
QJsonObject StandinStore::RowOf(const Kind& kind, const QString& id) const
{
    QJsonObject row = kind.rows.value(id);
    const QJsonObject detail = Named(kind, kind.details.value(id));
    const QJsonObject fields = kind.shape.value(QStringLiteral("row")).toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().isString()) {
            const QJsonValue value = ValueAt(detail, it.value().toString());
            if (!value.isUndefined())
                row.insert(it.key(), value);
            continue;
        }
        const QJsonObject rule = it.value().toObject();
        if (rule.contains(QStringLiteral("join"))) {
            // Names of the items of a detail array, in one text: a user's sites.
            const QJsonValue items = ValueAt(detail, rule.value(QStringLiteral("join")).toString());
            if (items.isUndefined())
                continue;
            QStringList names;
            for (const QJsonValue& item : items.toArray())
                names << item.toObject().value(rule.value(QStringLiteral("field")).toString()).toString();
            row.insert(it.key(), names.join(rule.value(QStringLiteral("separator")).toString()));
            continue;
        }
        const QJsonValue from = ValueAt(detail, rule.value(QStringLiteral("from")).toString());
        if (from.isUndefined())
            continue;
        if (rule.contains(QStringLiteral("digits"))) {
            // A number shown as text of at least that many digits: an hour "06".
            row.insert(it.key(),
                       QStringLiteral("%1").arg(from.toInt(), rule.value(QStringLiteral("digits")).toInt(),
                                                10, QLatin1Char('0')));
            continue;
        }
        // A related record that was never listed leaves the row's name; no ID names none.
        std::optional<QString> caseKey;
        if (rule.contains(QStringLiteral("case")))
            caseKey = IdText(ValueAt(detail, rule.value(QStringLiteral("case")).toString()));
        const QJsonValue name = NameOf(rule, from, caseKey);
        const QString fromId = IdText(from);
        if (!name.isNull() || fromId.isEmpty() || fromId == QLatin1String("0") || !row.contains(it.key()))
            row.insert(it.key(), name);
    }
    return row;
}

// A view lists the records of a kind whose detail has a flag set, with some of their row fields; or the
// rows of a fixed answer that no record of a kind has taken yet (devices still free for a set-up).
QJsonArray StandinStore::ListRows(const QString& path) const
{
    const QJsonObject view = m_data.value(QStringLiteral("views")).toObject().value(path).toObject();
    QJsonArray rows;
    if (view.contains(QStringLiteral("answer"))) {
        const QString key = view.value(QStringLiteral("key")).toString();
        const QJsonArray all = m_data.value(QStringLiteral("answers"))
                                   .toObject()
                                   .value(view.value(QStringLiteral("answer")).toString())
                                   .toObject()
                                   .value(QStringLiteral("info"))
                                   .toArray();
        for (const QJsonValue& row : all) {
            const QString id = IdText(row.toObject().value(key));
            bool taken = false;
            for (const Kind& kind : m_kinds)
                taken = taken || (kind.name == view.value(QStringLiteral("without")).toString() &&
                                  kind.rows.contains(id));
            if (!taken)
                rows.append(row);
        }
        return rows;
    }
    for (const Kind& kind : m_kinds) {
        if (kind.name != view.value(QStringLiteral("kind")).toString())
            continue;
        const QString flag = view.value(QStringLiteral("whereDetail")).toString();
        const QJsonArray fields = view.value(QStringLiteral("fields")).toArray();
        for (const QString& id : kind.order) {
            if (!flag.isEmpty() && !ValueAt(kind.details.value(id), flag).toBool())
                continue;
            QJsonObject row;
            const QJsonObject stored = RowOf(kind, id);
            for (const QJsonValue& field : fields)
                row.insert(field.toString(), stored.value(field.toString()));
            rows.append(row);
        }
    }
    return rows;
}

FakeResponse StandinStore::Missing(const Kind& kind, const QString& operation) const
{
    const QJsonValue code = kind.shape.value(operation).toObject().value(QStringLiteral("missingCode"));
    return Code(code.isDouble() ? code.toInt() : 0);
}

FakeResponse StandinStore::Create(Kind& kind, const QJsonObject& body)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("create")).toObject();
    QJsonObject record = ValueAt(body, shape.value(QStringLiteral("record")).toString()).toObject();
    if (!ReadDates(kind, &record))
        return DatesRefused(kind);
    QJsonObject row = kind.shape.value(QStringLiteral("newRow")).toObject();
    QString id;
    if (shape.contains(QStringLiteral("id"))) {
        // The user names the new record (a device's UID); a name in use is refused.
        id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
        if (id.isEmpty() || kind.rows.contains(id)) {
            if (shape.contains(QStringLiteral("duplicateMessage")))
                return FakeResponse::envelope(
                    false, shape.value(QStringLiteral("duplicateMessage")).toString(), QJsonValue::Null);
            return Code(shape.value(QStringLiteral("duplicateCode")).toInt(1));
        }
        row.insert(kind.idKey, id);
        kind.gone.remove(id);
    } else {
        // A server never gives a deleted record's number to a new one.
        qint64 highest = 0;
        for (const QString& known : kind.order + kind.gone.keys())
            highest = qMax(highest, known.toLongLong());
        id = QString::number(highest + 1);
        row.insert(kind.idKey, kind.textIds ? QJsonValue(id) : QJsonValue(highest + 1));
    }
    kind.rows.insert(id, row);
    kind.order.append(id);
    kind.details.insert(id, QJsonObject());
    Apply(kind, id, record);
    return Code(0);
}

FakeResponse StandinStore::Edit(Kind& kind, const QJsonObject& body)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("edit")).toObject();
    const QString id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
    if (!kind.rows.contains(id))
        return Missing(kind, QStringLiteral("edit"));
    QJsonObject record = ValueAt(body, shape.value(QStringLiteral("record")).toString()).toObject();
    if (!ReadDates(kind, &record))
        return DatesRefused(kind);
    Apply(kind, id, record);
    return Code(0);
}

FakeResponse StandinStore::Delete(Kind& kind, const QJsonObject& body)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("delete")).toObject();
    const QString id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
    if (!kind.rows.contains(id))
        return Missing(kind, QStringLiteral("delete"));
    kind.gone.insert(id, RowOf(kind, id));
    kind.rows.remove(id);
    kind.order.removeAll(id);
    kind.details.remove(id);
    kind.settings.remove(id);
    return Code(0);
}

// Each named record that the store holds changes its flag to the other state; the server names no item it
// could not change.
FakeResponse StandinStore::EnableDisable(Kind& kind, const QJsonObject& body)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("enableDisable")).toObject();
    const QString field = shape.value(QStringLiteral("field")).toString();
    for (const QJsonValue& value : ValueAt(body, shape.value(QStringLiteral("ids")).toString()).toArray()) {
        const QString id = IdText(value);
        if (!kind.rows.contains(id))
            continue;
        QJsonObject row = kind.rows.value(id);
        const bool enabled = !row.value(field).toBool();
        row.insert(field, enabled);
        kind.rows.insert(id, row);
        if (kind.details.value(id).contains(field)) {
            QJsonObject detail = kind.details.value(id);
            detail.insert(field, enabled);
            kind.details.insert(id, detail);
        }
    }
    return FakeResponse::envelope(true, QString(), QJsonArray());
}

FakeResponse StandinStore::Otherwise(const QString& path) const
{
    const QJsonObject otherwise = m_data.value(QStringLiteral("keyedAnswers"))
                                      .toObject()
                                      .value(path)
                                      .toObject()
                                      .value(QStringLiteral("otherwise"))
                                      .toObject();
    return FakeResponse::envelope(otherwise.value(QStringLiteral("status")).toBool(false),
                                  otherwise.value(QStringLiteral("message")).toString(),
                                  otherwise.value(QStringLiteral("info")));
}

FakeResponse StandinStore::Detail(const Kind& kind, const QJsonObject& body) const
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("detail")).toObject();
    const QString id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
    if (!kind.details.contains(id))
        return Otherwise(shape.value(QStringLiteral("path")).toString());
    return FakeResponse::envelope(
        true, QString(),
        QJsonObject{{shape.value(QStringLiteral("wrap")).toString(), Named(kind, kind.details.value(id))}});
}

// The request names related records by ID; the detail shows their names too, as they are called now.
QJsonObject StandinStore::Named(const Kind& kind, QJsonObject detail) const
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("detail")).toObject();
    for (const QJsonValue& rule : shape.value(QStringLiteral("names")).toArray()) {
        const QJsonObject r = rule.toObject();
        NameArray(detail,
                  r.value(QStringLiteral("in")).toString().split(QLatin1Char('.'), Qt::SkipEmptyParts), r,
                  {});
    }
    return detail;
}

// A setting the record keeps in its list of settings, e.g. a solar system's battery capacity: the
// item that `match` names takes the value as `field`; a list without that item gains one (`newItem`).
FakeResponse StandinStore::Setting(Kind& kind, const QJsonObject& body)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("setting")).toObject();
    const QString id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
    if (!kind.rows.contains(id))
        return Otherwise(
            kind.shape.value(QStringLiteral("detail")).toObject().value(QStringLiteral("path")).toString());
    const QJsonValue value = ValueAt(body, shape.value(QStringLiteral("value")).toString());
    const QString text = value.isString() ? value.toString() : IdText(value);
    const QJsonObject match = shape.value(QStringLiteral("match")).toObject();
    const QString field = shape.value(QStringLiteral("field")).toString();
    QJsonArray items = kind.settings.value(id);
    int found = -1;
    for (int i = 0; i < items.size() && found < 0; ++i) {
        bool same = true;
        for (auto it = match.begin(); it != match.end(); ++it)
            same = same && items.at(i).toObject().value(it.key()) == it.value();
        if (same)
            found = i;
    }
    QJsonObject item =
        found < 0 ? shape.value(QStringLiteral("newItem")).toObject() : items.at(found).toObject();
    item.insert(field, text);
    if (found < 0)
        items.append(item);
    else
        items.replace(found, item);
    kind.settings.insert(id, items);
    return Code(0);
}

FakeResponse StandinStore::Settings(const Kind& kind, const QJsonObject& body) const
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("setting")).toObject();
    const QString id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
    if (!kind.rows.contains(id))
        return Otherwise(shape.value(QStringLiteral("list")).toString());
    return FakeResponse::envelope(true, QString(), kind.settings.value(id));
}

// A saved record becomes the detail (its fields over the stored ones) and updates the list row, which
// other kinds read names from.
void StandinStore::Apply(Kind& kind, const QString& id, const QJsonObject& record)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("detail")).toObject();
    QJsonObject detail = kind.details.value(id);
    for (auto it = record.begin(); it != record.end(); ++it)
        detail.insert(it.key(), it.value());
    const QString detailId = shape.value(QStringLiteral("idKey")).toString();
    if (!detailId.isEmpty())
        detail.insert(detailId, kind.rows.value(id).value(kind.idKey));
    kind.details.insert(id, detail);
    kind.rows.insert(id, RowOf(kind, id));
}

// The record's dates (`dates.fields`, dotted paths in the saved record) as the server keeps them; false
// when one is there but cannot be read. A date the request leaves out stays as it was.
bool StandinStore::ReadDates(const Kind& kind, QJsonObject* record)
{
    const QJsonObject dates = kind.shape.value(QStringLiteral("dates")).toObject();
    for (const QJsonValue& field : dates.value(QStringLiteral("fields")).toArray()) {
        const QString path = field.toString();
        const QJsonValue sent = ValueAt(*record, path);
        if (sent.isUndefined())
            continue;
        const QString kept = ServerDate(sent);
        if (kept.isEmpty())
            return false;
        *record = WithValueAt(*record, path.split(QLatin1Char('.'), Qt::SkipEmptyParts), kept);
    }
    return true;
}

// A save with a date the server cannot read changes nothing.
FakeResponse StandinStore::DatesRefused(const Kind& kind)
{
    return Code(kind.shape.value(QStringLiteral("dates"))
                    .toObject()
                    .value(QStringLiteral("unreadableCode"))
                    .toInt(1));
}

// The rows that list `list` offers to name records from, each group with the key of the case it is filed
// under: a kept kind's rows as stored (whose names are those of the last save, and a deleted record's the
// ones it had last), a fixed answer, or a keyed answer's cases in key order and then its reply to any other
// key (every load-shedding area). `rows` leads from an answer's `info` to its array of rows.
QList<StandinStore::Filed> StandinStore::RowsOf(const QString& list, const QString& rows) const
{
    for (const Kind& kind : m_kinds) {
        if (kind.shape.value(QStringLiteral("list")).toString() != list)
            continue;
        QJsonArray stored;
        for (const QString& key : kind.order)
            stored.append(kind.rows.value(key));
        for (const QJsonObject& row : kind.gone)
            stored.append(row);
        return {{QString(), stored}};
    }
    const auto rowsIn = [&rows](const QJsonValue& answer) {
        const QJsonValue info = answer.toObject().value(QStringLiteral("info"));
        return (rows.isEmpty() ? info : ValueAt(info.toObject(), rows)).toArray();
    };
    const QJsonObject answers = m_data.value(QStringLiteral("answers")).toObject();
    if (answers.contains(list))
        return {{QString(), rowsIn(answers.value(list))}};
    const QJsonObject keyed = m_data.value(QStringLiteral("keyedAnswers")).toObject().value(list).toObject();
    QList<Filed> filed;
    const QJsonObject cases = keyed.value(QStringLiteral("cases")).toObject();
    for (auto it = cases.begin(); it != cases.end(); ++it)
        filed.append({it.key(), rowsIn(it.value())});
    filed.append({QString(), rowsIn(keyed.value(QStringLiteral("otherwise")))});
    return filed;
}

// The name of a related record: the field `field` of the row whose `listId` is `id`, in the list `list`
// (or the first of several lists that holds it). With a case key, only the rows of that case are looked
// in, or the keyed answer's reply to any other key when it has no such case. `caseName` puts the name of
// the record the case is filed under before the name (a device's name before its parameter's). Null when
// no list holds the ID.
QJsonValue StandinStore::NameOf(const QJsonObject& rule, const QJsonValue& id,
                                const std::optional<QString>& caseKey) const
{
    const QJsonValue lists = rule.value(QStringLiteral("list"));
    QStringList names;
    for (const QJsonValue& list : lists.isArray() ? lists.toArray() : QJsonArray{lists})
        names << list.toString();
    const QString listId = rule.value(QStringLiteral("listId")).toString();
    const QString text = IdText(id);
    for (const QString& list : names) {
        const QList<Filed> filed = RowsOf(list, rule.value(QStringLiteral("rows")).toString());
        bool hasCase = false;
        for (const Filed& group : filed)
            hasCase = hasCase || (caseKey && !group.caseKey.isEmpty() && group.caseKey == *caseKey);
        for (const Filed& group : filed) {
            // The rows of the case named, or, for a key without a case of its own, the reply to any key.
            if (caseKey && group.caseKey != (hasCase ? *caseKey : QString()))
                continue;
            for (const QJsonValue& row : group.rows) {
                if (IdText(row.toObject().value(listId)) != text)
                    continue;
                const QJsonValue name = row.toObject().value(rule.value(QStringLiteral("field")).toString());
                const QJsonObject before = rule.value(QStringLiteral("caseName")).toObject();
                if (before.isEmpty() || group.caseKey.isEmpty())
                    return name;
                const QString owner = NameOf(before, group.caseKey).toString();
                return owner.isEmpty()
                           ? name
                           : QJsonValue(owner + before.value(QStringLiteral("separator")).toString() +
                                        name.toString());
            }
        }
    }
    return QJsonValue::Null;
}

// Fills the names of `rule` in `record` and in the items of its arrays along `path`; `around` holds the
// items the record sits in, nearest last, where the key of a case (`case`) may be found.
void StandinStore::NameArray(QJsonObject& record, const QStringList& path, const QJsonObject& rule,
                             QList<QJsonObject> around) const
{
    if (path.isEmpty()) {
        // A record without the ID, or whose related record was never listed, keeps the name it has.
        const QString set = rule.value(QStringLiteral("set")).toString();
        const QJsonValue id = record.value(rule.value(QStringLiteral("id")).toString());
        if (id.isUndefined())
            return;
        std::optional<QString> caseKey;
        if (rule.contains(QStringLiteral("case"))) {
            const QString key = rule.value(QStringLiteral("case")).toString();
            around.append(record);
            caseKey = QString();
            for (int i = around.size() - 1; i >= 0; --i) {
                if (around.at(i).contains(key)) {
                    caseKey = IdText(around.at(i).value(key));
                    break;
                }
            }
        }
        const QJsonValue name = NameOf(rule, id, caseKey);
        if (!name.isNull() || !record.contains(set))
            record.insert(set, name);
        return;
    }
    if (!record.contains(path.first()))
        return;
    around.append(record);
    QJsonArray items = record.value(path.first()).toArray();
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        NameArray(item, path.mid(1), rule, around);
        items.replace(i, item);
    }
    record.insert(path.first(), items);
}
