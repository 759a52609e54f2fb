/*
 * Serves the fake management API server's answers from one sample-data JSON object. LoadData reads
 * a main file and merges in per-kind part files, and InstallOn hands the server the fixed answers
 * and a fallback, then installs a copy of this responder as its handler. For each request, Respond
 * checks the ApiKey header first, then handles login, then the shared store, then answers keyed on
 * a body value, then rules on the path's last segment. AnswerFrom turns each answer description
 * into a response.
 */
#include "StandinResponder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUuid>

namespace {

const QString kLoginPath = QStringLiteral("/UserAuthenticate");

QString lastSegment(const QString& path)
{
    // With no slash, lastIndexOf gives -1, so the whole path is returned; "/a/Get" gives "Get".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A body key's value as the text under which its sample answer is filed.
QString keyText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // Numbers print without decimals, so a body value of 42 or 42.0 is filed under "42"; booleans,
    // nulls and absent keys give an empty text.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    return QString();
}

} // namespace

// The store is built from the same data, and the shared pointer lets every copy of this responder
// see the same kept records.
StandinResponder::StandinResponder(const QString& apiKey, const QJsonObject& data)
    : m_apiKey(apiKey), m_data(data), m_store(std::make_shared<StandinStore>(data))
{
}

namespace {

QJsonObject ReadObject(const QString& fileName, QString* error)
{
    QFile file(fileName);
    // On failure the error text is written and an empty object returned, which callers read as the
    // failure signal.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
        return QJsonObject();
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(fileName, parseError.errorString());
        return QJsonObject();
    }
    return doc.object();
}

} // namespace

QJsonObject StandinResponder::LoadData(const QString& fileName, QString* error)
{
    QJsonObject data = ReadObject(fileName, error);
    if (data.isEmpty())
        return data;
    // Each record kind keeps its answers in a file of its own in the folder "sample-data" beside the main
    // file; their sections join those of the main file.
    const QFileInfo main(fileName);
    const QDir parts(main.absolutePath() + QStringLiteral("/") + main.completeBaseName());
    // Sorted by name, so where two parts give the same key in a section, the later file's entry
    // wins.
    const QStringList names = parts.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QJsonObject part = ReadObject(parts.filePath(name), error);
        // One unreadable part fails the whole load, leaving that part's error text.
        if (part.isEmpty())
            return QJsonObject();
        for (const QString& section : {QStringLiteral("answers"), QStringLiteral("keyedAnswers"),
                                       QStringLiteral("records"), QStringLiteral("views")}) {
            // insert replaces existing keys, so a part overrides the main file; other sections
            // come from the main file alone.
            QJsonObject merged = data.value(section).toObject();
            const QJsonObject extra = part.value(section).toObject();
            for (auto it = extra.begin(); it != extra.end(); ++it)
                merged.insert(it.key(), it.value());
            data.insert(section, merged);
        }
    }
    return data;
}

QString StandinResponder::StartWithSampleData(GuiFixture& gui, QJsonObject* data)
{
    // If the server fails to start, `data` is left untouched.
    if (!gui.Start())
        return QStringLiteral("the fake server did not start");
    QString error;
    *data = LoadData(QStringLiteral(KELVRA_STANDIN_SOURCE_DATA), &error);
    return data->isEmpty() ? error : QString();
}

void StandinResponder::ResetWith(GuiFixture& gui, const QJsonObject& data)
{
    // Reset comes first; the new responder builds a fresh store, so no records carry over.
    gui.Reset();
    // The key the fixture points the endpoints at.
    StandinResponder(QStringLiteral("test-api-key"), data).InstallOn(gui.server);
}

void StandinResponder::InstallOn(FakeApiServer& server) const
{
    const QJsonObject answers = m_data.value(QStringLiteral("answers")).toObject();
    // Fixed answers are keyed by API path.
    for (auto it = answers.begin(); it != answers.end(); ++it)
        server.setResponse(it.key(), AnswerFrom(it.value()));
    server.setFallback(AnswerFrom(m_data.value(QStringLiteral("fallback"))));
    // The responder is copied into the handler, so it may go out of scope.
    const StandinResponder self = *this;
    server.setHandler([self](const RecordedRequest& request) { return self.Respond(request); });
}

std::optional<FakeResponse> StandinResponder::Respond(const RecordedRequest& request) const
{
    // A missing or wrong key is refused with 401 before anything else, login included.
    if (!request.hasHeader("ApiKey") || request.header("ApiKey") != m_apiKey.toUtf8())
        return FakeResponse::raw(401, "Invalid API key.");

    const QString path = request.apiPath();
    if (path == kLoginPath)
        return Login(request);
    // Records the store keeps take precedence over keyed and rule answers.
    if (std::optional<FakeResponse> kept = m_store->Respond(request))
        return kept;

    const QJsonObject keyed = m_data.value(QStringLiteral("keyedAnswers")).toObject().value(path).toObject();
    if (!keyed.isEmpty()) {
        // The keyed entry names a body field. For example, {"key":"Id","cases":{"7":...}} with
        // body {"Id":7} gives "7" and picks that case, while an unmatched value picks "otherwise".
        const QString key = keyText(request.json().value(keyed.value(QStringLiteral("key")).toString()));
        const QJsonObject cases = keyed.value(QStringLiteral("cases")).toObject();
        return AnswerFrom(cases.contains(key) ? cases.value(key) : keyed.value(QStringLiteral("otherwise")));
    }

    // Paths with a preloaded answer are left to the server.
    if (m_data.value(QStringLiteral("answers")).toObject().contains(path))
        return std::nullopt;

    const QString segment = lastSegment(path);
    // Rules are tried in array order, and the first matching prefix wins; rules with an empty
    // prefix are skipped.
    for (const QJsonValue& rule : m_data.value(QStringLiteral("lastSegmentRules")).toArray()) {
        const QString prefix = rule.toObject().value(QStringLiteral("startsWith")).toString();
        if (!prefix.isEmpty() && segment.startsWith(prefix))
            return AnswerFrom(rule.toObject().value(QStringLiteral("answer")));
    }
    // Returning nullopt hands the request back to the server.
    return std::nullopt;
}

FakeResponse StandinResponder::Login(const RecordedRequest& request) const
{
    const QJsonObject body = request.json();
    const QString email = body.value(QStringLiteral("Email")).toString();
    const QString password = body.value(QStringLiteral("Password")).toString();
    for (const QJsonValue& entry : m_data.value(QStringLiteral("logins")).toArray()) {
        const QJsonObject login = entry.toObject();
        // Email matches without regard to case, but the password must match exactly.
        if (login.value(QStringLiteral("Email")).toString().compare(email, Qt::CaseInsensitive) == 0 &&
            login.value(QStringLiteral("Password")).toString() == password) {
            const QString token =
                QStringLiteral("standin.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            return FakeResponse::json(QJsonObject{
                {QStringLiteral("FullName"), login.value(QStringLiteral("FullName"))},
                {QStringLiteral("JWT"), token},
                {QStringLiteral("IsKelvraAdmin"), login.value(QStringLiteral("IsKelvraAdmin")).toBool()}});
        }
    }
    // When no login matches, the reply is 401 with the data's loginFailure text, which is empty
    // when absent.
    return FakeResponse::raw(401, m_data.value(QStringLiteral("loginFailure")).toString().toUtf8());
}

FakeResponse StandinResponder::AnswerFrom(const QJsonValue& answer)
{
    const QJsonObject o = answer.toObject();
    // The checks run in order: resultCode first, then httpStatus with its body, otherwise an
    // envelope. A non-object answer becomes an envelope with status true.
    if (o.contains(QStringLiteral("resultCode")))
        return FakeResponse::resultCode(o.value(QStringLiteral("resultCode")).toInt());
    if (o.contains(QStringLiteral("httpStatus")))
        return FakeResponse::json(o.value(QStringLiteral("body")),
                                  o.value(QStringLiteral("httpStatus")).toInt());
    return FakeResponse::envelope(o.value(QStringLiteral("status")).toBool(true),
                                  o.value(QStringLiteral("message")).toString(),
                                  o.value(QStringLiteral("info")));
}
