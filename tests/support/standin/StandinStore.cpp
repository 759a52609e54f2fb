#include "StandinStore.h"

namespace {

// "a.b.c" inside an object; undefined when a step is missing.
QJsonValue ValueAt(const QJsonObject& object, const QString& path)
{
    QJsonValue value = object;
    for (const QString& step : path.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        value = value.toObject().value(step);
    return value;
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
        for (const QString& name : {QStringLiteral("create"), QStringLiteral("edit"),
                                    QStringLiteral("delete"), QStringLiteral("detail")}) {
            if (kind.shape.value(name).toObject().value(QStringLiteral("path")).toString() == path) {
                *operation = name;
                return &kind;
            }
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
    return Detail(*kind, body);
}

QJsonArray StandinStore::Rows(const Kind& kind) const
{
    QJsonArray rows;
    for (const QString& id : kind.order)
        rows.append(kind.rows.value(id));
    return rows;
}

// A view lists the records of a kind whose detail has a flag set, with some of their row fields.
QJsonArray StandinStore::ListRows(const QString& path) const
{
    const QJsonObject view = m_data.value(QStringLiteral("views")).toObject().value(path).toObject();
    QJsonArray rows;
    for (const Kind& kind : m_kinds) {
        if (kind.name != view.value(QStringLiteral("kind")).toString())
            continue;
        const QString flag = view.value(QStringLiteral("whereDetail")).toString();
        const QJsonArray fields = view.value(QStringLiteral("fields")).toArray();
        for (const QString& id : kind.order) {
            if (!flag.isEmpty() && !ValueAt(kind.details.value(id), flag).toBool())
                continue;
            QJsonObject row;
            for (const QJsonValue& field : fields)
                row.insert(field.toString(), kind.rows.value(id).value(field.toString()));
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
    QJsonObject row = kind.shape.value(QStringLiteral("newRow")).toObject();
    QString id;
    if (shape.contains(QStringLiteral("id"))) {
        // The user names the new record (a device's UID); a name in use is refused.
        id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
        if (id.isEmpty() || kind.rows.contains(id))
            return Code(shape.value(QStringLiteral("duplicateCode")).toInt(1));
        row.insert(kind.idKey, id);
    } else {
        qint64 highest = 0;
        for (const QString& known : kind.order)
            highest = qMax(highest, known.toLongLong());
        id = QString::number(highest + 1);
        row.insert(kind.idKey, kind.textIds ? QJsonValue(id) : QJsonValue(highest + 1));
    }
    kind.rows.insert(id, row);
    kind.order.append(id);
    kind.details.insert(id, QJsonObject());
    Apply(kind, id, ValueAt(body, shape.value(QStringLiteral("record")).toString()).toObject());
    return Code(0);
}

FakeResponse StandinStore::Edit(Kind& kind, const QJsonObject& body)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("edit")).toObject();
    const QString id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
    if (!kind.rows.contains(id))
        return Missing(kind, QStringLiteral("edit"));
    Apply(kind, id, ValueAt(body, shape.value(QStringLiteral("record")).toString()).toObject());
    return Code(0);
}

FakeResponse StandinStore::Delete(Kind& kind, const QJsonObject& body)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("delete")).toObject();
    const QString id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
    if (!kind.rows.contains(id))
        return Missing(kind, QStringLiteral("delete"));
    kind.rows.remove(id);
    kind.order.removeAll(id);
    kind.details.remove(id);
    return Code(0);
}

FakeResponse StandinStore::Detail(const Kind& kind, const QJsonObject& body) const
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("detail")).toObject();
    const QString id = IdText(ValueAt(body, shape.value(QStringLiteral("id")).toString()));
    if (!kind.details.contains(id)) {
        const QJsonObject otherwise = m_data.value(QStringLiteral("keyedAnswers"))
                                          .toObject()
                                          .value(shape.value(QStringLiteral("path")).toString())
                                          .toObject()
                                          .value(QStringLiteral("otherwise"))
                                          .toObject();
        return FakeResponse::envelope(otherwise.value(QStringLiteral("status")).toBool(false),
                                      otherwise.value(QStringLiteral("message")).toString(),
                                      otherwise.value(QStringLiteral("info")));
    }
    return FakeResponse::envelope(
        true, QString(),
        QJsonObject{{shape.value(QStringLiteral("wrap")).toString(), kind.details.value(id)}});
}

// A saved record becomes the detail (its fields over the stored ones) and updates the list row.
void StandinStore::Apply(Kind& kind, const QString& id, const QJsonObject& record)
{
    const QJsonObject shape = kind.shape.value(QStringLiteral("detail")).toObject();
    QJsonObject detail = kind.details.value(id);
    for (auto it = record.begin(); it != record.end(); ++it)
        detail.insert(it.key(), it.value());
    const QString detailId = shape.value(QStringLiteral("idKey")).toString();
    if (!detailId.isEmpty())
        detail.insert(detailId, kind.rows.value(id).value(kind.idKey));
    // The request names related records by ID; the detail shows their names too.
    for (const QJsonValue& rule : shape.value(QStringLiteral("names")).toArray()) {
        const QJsonObject r = rule.toObject();
        NameArray(detail,
                  r.value(QStringLiteral("in")).toString().split(QLatin1Char('.'), Qt::SkipEmptyParts), r);
    }
    kind.details.insert(id, detail);

    QJsonObject row = kind.rows.value(id);
    const QJsonObject fields = kind.shape.value(QStringLiteral("row")).toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().isString()) {
            const QJsonValue value = ValueAt(detail, it.value().toString());
            if (!value.isUndefined())
                row.insert(it.key(), value);
        } else {
            const QJsonObject rule = it.value().toObject();
            row.insert(it.key(),
                       NameOf(rule, ValueAt(detail, rule.value(QStringLiteral("from")).toString())));
        }
    }
    kind.rows.insert(id, row);
}

// The name of a related record: the field `field` of the row of list `list` whose `listId` is `id`.
QJsonValue StandinStore::NameOf(const QJsonObject& rule, const QJsonValue& id) const
{
    const QString list = rule.value(QStringLiteral("list")).toString();
    const QString listId = rule.value(QStringLiteral("listId")).toString();
    QJsonArray rows;
    bool stored = false;
    for (const Kind& kind : m_kinds) {
        if (kind.shape.value(QStringLiteral("list")).toString() == list) {
            rows = Rows(kind);
            stored = true;
        }
    }
    if (!stored)
        rows = ValueAt(m_data.value(QStringLiteral("answers")).toObject().value(list).toObject(),
                       QStringLiteral("info"))
                   .toArray();
    for (const QJsonValue& row : rows) {
        if (IdText(row.toObject().value(listId)) == IdText(id))
            return row.toObject().value(rule.value(QStringLiteral("field")).toString());
    }
    return QJsonValue::Null;
}

void StandinStore::NameArray(QJsonObject& record, const QStringList& path, const QJsonObject& rule) const
{
    if (path.isEmpty()) {
        const QString set = rule.value(QStringLiteral("set")).toString();
        record.insert(set, NameOf(rule, record.value(rule.value(QStringLiteral("id")).toString())));
        return;
    }
    QJsonArray items = record.value(path.first()).toArray();
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        NameArray(item, path.mid(1), rule);
        items.replace(i, item);
    }
    record.insert(path.first(), items);
}
