// Feeds arbitrary bytes, as the body of a status-200 reply, to every kind of reply handling of the API
// client core: a list worker, a list worker whose list sits under Info.Parameters, a create/edit/delete
// worker, a detail read, an enable/disable worker and the login request. Besides crashes and sanitizer
// reports it stops on a broken reply rule: one result per reply, and tables of the promised shape.
//
// The same bytes also go through the transport's body handling: the first three bytes choose a content
// coding (none, gzip or deflate made here from the rest, or the rest taken as compressed bytes as they
// are), a size limit, a chunk size and whether the body is cut short; the rest is the body. It stops
// when a body passes its limit, when a whole body does not come back as sent, or when a cut-off
// compressed body passes for a whole one. A list worker given the body as bytes must read it as it
// reads the body's text.
#include "api/ChangeWorker.h"
#include "api/EnableDisableWorker.h"
#include "api/Endpoints.h"
#include "api/JsonRead.h"
#include "api/ListWorker.h"
#include "api/ReplyBody.h"
#include "api/TextBytes.h"
#include "api/UserAuthenticate.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <zlib.h>

namespace {

void Require(bool condition, const char* rule)
{
    if (!condition) {
        std::fprintf(stderr, "reply rule broken: %s\n", rule);
        std::abort();
    }
}

const ListColumns kColumns{{QStringLiteral("ID"), ListColumn::Integer},
                           {QStringLiteral("Name"), ListColumn::Text},
                           {QStringLiteral("Active"), ListColumn::Flag},
                           {QStringLiteral("Count"), ListColumn::Integer}};

class FuzzListWorker : public ListWorker
{
public:
    explicit FuzzListWorker(bool underParameters)
        : ListWorker(nullptr, Endpoint::GET_DEVICE_TYPES, kColumns), underParameters(underParameters)
    {
    }

    int emitted = 0;
    bool status = false;
    ResultTable table;

protected:
    void EmitList(bool newStatus, ResultTable newTable) override
    {
        ++emitted;
        status = newStatus;
        table = std::move(newTable);
    }
    QJsonValue ListPayload() const override
    {
        return underParameters ? InfoObject().value(QLatin1String("Parameters")) : Info;
    }

private:
    bool underParameters;
};

class FuzzChangeWorker : public ChangeWorker
{
public:
    FuzzChangeWorker()
        : ChangeWorker(nullptr, Endpoint::CREATE_DEVICE, QStringLiteral("Created."),
                       {{1, QStringLiteral("In use.")}, {2, QStringLiteral("Missing.")}})
    {
    }

    int emitted = 0;
    bool status = false;
    QString message;

protected:
    void EmitResult(bool newStatus, QString newMessage) override
    {
        ++emitted;
        status = newStatus;
        message = std::move(newMessage);
    }
};

// A detail read: the record's members taken from Info with the shared conversions.
class FuzzDetailWorker : public ManagementAPIWorker
{
public:
    FuzzDetailWorker() : ManagementAPIWorker(nullptr) {}

    void ProcessReply(QString reply) override
    {
        ManagementAPIWorker::ProcessReply(reply);
        ++emitted;
        if (!EnvelopeSucceeded()) {
            message = EnvelopeMessage();
            return;
        }
        const QJsonObject info = InfoObject();
        id = JsonRead::Integer(info.value(QLatin1String("ID")));
        name = JsonRead::Text(info.value(QLatin1String("Name")));
        active = JsonRead::FlagText(info.value(QLatin1String("Active")));
        ratio = JsonRead::Number(info.value(QLatin1String("Ratio")));
        const QJsonObject nested = JsonRead::Object(info.value(QLatin1String("Nested")));
        nestedText = JsonRead::IntegerText(nested.value(QLatin1String("X")));
        items.clear();
        const QJsonArray list = info.value(QLatin1String("Items")).toArray();
        for (const QJsonValue& item : list)
            items.append(JsonRead::Integer(JsonRead::Object(item).value(QLatin1String("X"))));
    }

    int emitted = 0;
    qint64 id = 0;
    QString name;
    QString active;
    double ratio = 0;
    QString nestedText;
    QString message;
    QVector<qint64> items;
};

class FuzzEnableDisableWorker : public EnableDisableWorker
{
public:
    FuzzEnableDisableWorker()
        : EnableDisableWorker(nullptr, Endpoint::ENABLE_DISABLE_NOTIFICATIONS, QStringLiteral("Item"),
                              QStringLiteral("ItemID"), QStringLiteral(" was not changed."))
    {
    }
};

struct Harness
{
    FuzzListWorker list{false};
    FuzzListWorker parameters{true};
    FuzzChangeWorker change;
    FuzzDetailWorker detail;
    FuzzEnableDisableWorker enableDisable;
    UserAuthenticate login;

    int enableDisableEmitted = 0;
    bool enableDisableStatus = false;
    ResultTable enableDisableTable;
    int loginComplete = 0;
    int loginErrors = 0;
    QString loginToken;

    Harness()
    {
        QObject::connect(&enableDisable, &ManagementAPIWorker::EnableDisableDone,
                         [this](bool status, ResultTable table) {
                             ++enableDisableEmitted;
                             enableDisableStatus = status;
                             enableDisableTable = std::move(table);
                         });
        QObject::connect(&login, &UserAuthenticate::AuthenticationComplete,
                         [this](const QString&, const QString& jwt, bool) {
                             ++loginComplete;
                             loginToken = jwt;
                         });
        QObject::connect(&login, &UserAuthenticate::AuthenticateError,
                         [this](const QString&) { ++loginErrors; });
    }

    static void CheckList(const FuzzListWorker& worker)
    {
        Require(worker.emitted == 1, "a list reply gives exactly one result");
        Require(worker.table != nullptr, "a result table is never null");
        const auto& rows = *worker.table;
        if (!worker.status) {
            Require(rows.size() == 1 && rows.at(0).size() == 1,
                    "a failed list holds one row with the message");
            return;
        }
        if (rows.isEmpty())
            return;
        Require(rows.size() >= 2, "the key row comes with the first element");
        for (int i = 0; i < kColumns.size(); ++i)
            Require(rows.at(0).at(i) == kColumns.at(i).key, "row 0 holds the column keys");
        for (int r = 0; r < rows.size(); ++r) {
            Require(rows.at(r).size() == kColumns.size(), "every row has one cell per column");
            if (r > 0)
                Require(rows.at(r).at(2) == QLatin1String("True") ||
                            rows.at(r).at(2) == QLatin1String("False"),
                        "a flag reads True or False");
        }
    }

    // The list workers take the body as the bytes that came: the same result as from the body's text.
    void CompareRoads(const QByteArray& body)
    {
        list.emitted = 0;
        list.ProcessReplyBody(body);
        CheckList(list);
        const bool bytesStatus = list.status;
        const ResultTable bytesTable = list.table;
        list.emitted = 0;
        list.ProcessReply(QString::fromUtf8(body));
        CheckList(list);
        Require(list.status == bytesStatus && *list.table == *bytesTable,
                "a body as bytes reads as its text");
    }

    void Feed(const QString& reply)
    {
        list.emitted = parameters.emitted = change.emitted = detail.emitted = 0;
        enableDisableEmitted = loginComplete = loginErrors = 0;

        list.ProcessReply(reply);
        CheckList(list);
        parameters.ProcessReply(reply);
        CheckList(parameters);

        change.ProcessReply(reply);
        Require(change.emitted == 1, "a create/edit/delete reply always gives one result");
        Require(!change.status || change.message == QLatin1String("Created."),
                "success carries the success text");

        detail.ProcessReply(reply);
        Require(detail.emitted == 1, "a detail reply is read once");

        enableDisable.ProcessReply(reply);
        Require(enableDisableEmitted == 1, "an enable/disable reply gives exactly one result");
        Require(enableDisableTable != nullptr, "a result table is never null");
        Require(enableDisableStatus ? enableDisableTable->size() <= 1 : enableDisableTable->size() == 1,
                "an enable/disable table holds at most one row");

        login.ProcessReply(reply);
        Require(loginComplete + loginErrors == 1, "a login reply gives exactly one outcome");
        Require(loginComplete == 0 || !loginToken.isEmpty(), "a completed login carries a token");
    }
};

Harness* harness = nullptr;

// `plain` compressed with a gzip (windowBits 31) or a zlib (15) wrapper.
QByteArray Compressed(const QByteArray& plain, int windowBits, int level)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    QByteArray out(int(deflateBound(&stream, uLong(plain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    Require(deflate(&stream, Z_FINISH) == Z_STREAM_END, "the harness compresses in one step");
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The transport's reply body: decoding, the size limit and cut-off bodies. Returns the text the
// transport would hand on, or a null string when the body is not whole.
QString FeedBody(const QByteArray& input)
{
    if (input.size() < 3)
        return QString();
    const auto control = [&input](int i) { return static_cast<unsigned char>(input.at(i)); };
    const QByteArray payload = input.mid(3);
    const int coding = control(0) & 3; // 0 none, 1 gzip, 2 deflate, 3 compressed bytes as they are
    const bool cut = (control(0) & 4) != 0;
    const qint64 limit = control(1) == 0xff ? qint64(512) * 1024 * 1024 : 1 + qint64(control(1)) * 257;
    const int chunk = 1 + (control(2) & 0x3f) * 97;

    QByteArray encoded = payload;
    QByteArray encoding;
    if (coding == 1 || coding == 3)
        encoding = "gzip";
    if (coding == 1)
        encoded = Compressed(payload, MAX_WBITS + 16, (control(1) % 9) + 1);
    if (coding == 2) {
        encoding = "deflate";
        encoded = Compressed(payload, MAX_WBITS, (control(1) % 9) + 1);
    }
    const int fullSize = encoded.size();
    if (cut)
        encoded.truncate(int(qint64(control(2)) * fullSize / 256));

    ReplyBody body(limit);
    body.SetContentEncoding(encoding);
    for (int at = 0; at < encoded.size(); at += chunk) {
        if (!body.Append(encoded.mid(at, chunk)))
            break;
    }
    const ReplyBody::State state = body.Finish();
    Require(body.Bytes().size() <= limit, "a body never grows past its limit");

    const bool whole = encoded.size() == fullSize;
    if (coding != 3 && whole) {
        if (payload.size() <= limit && fullSize <= limit)
            Require(state == ReplyBody::State::Complete && body.Bytes() == payload,
                    "a whole body within the limit comes back as sent");
        if (payload.size() > limit)
            Require(state == ReplyBody::State::TooLarge, "a body past the limit is too large");
    }
    if ((coding == 1 || coding == 2) && !whole && !encoded.isEmpty())
        Require(state != ReplyBody::State::Complete, "a cut-off compressed body is not whole");
    if (state != ReplyBody::State::Complete)
        return QString();
    return QString::fromUtf8(TextBytes::UpToZero(body.Bytes()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    static Harness instance;
    harness = &instance;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    // The transport hands over the body as UTF-8 text up to the first zero byte.
    const int zero = bytes.indexOf('\0');
    harness->Feed(QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero)));
    harness->CompareRoads(zero < 0 ? bytes : bytes.left(zero));
    // ProcessReply is public: text with zero characters in it must be safe too.
    if (zero >= 0)
        harness->Feed(QString::fromUtf8(bytes));
    const QString text = FeedBody(bytes);
    if (!text.isNull())
        harness->Feed(text);
    return 0;
}
