/*
 * Turns one create/edit/delete reply into exactly one result: success with the given text, or
 * failure with a message. ProcessReply checks the envelope first, then rejects a Status that is
 * not a whole number or lies outside int, then maps code 0 to success and listed codes to their
 * texts. Other codes go to HandleResultCode, then fall back to the envelope message or a generic
 * text.
 */
#include "api/ChangeWorker.h"

#include "api/JsonRead.h"

#include <cmath>
#include <limits>

ChangeWorker::ChangeWorker(QObject* parent, Endpoint endpoint, QString successText,
                           QVector<ResultCodeText> failures, QString jwt)
    : ManagementAPIWorker(parent), endpoint(endpoint), successText(std::move(successText)),
      failures(std::move(failures)), jwt(std::move(jwt))
{
}

void ChangeWorker::SendRequest()
{
    SendTo(endpoint, jwt);
}

int ChangeWorker::ResultCode(const QJsonValue& info)
{
    const qint64 code = JsonRead::Integer(JsonRead::Object(info).value(QLatin1String("Status")));
    // In ProcessReply such whole numbers are already rejected by IsOutOfRangeCode, so this 0 never
    // reads as success there.
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(code);
}

bool ChangeWorker::IsOutOfRangeCode(const QJsonValue& info)
{
    // A whole number no result code can be must never read as success.
    const QJsonValue status = JsonRead::Object(info).value(QLatin1String("Status"));
    if (!status.isDouble())
        return false;
    const double number = status.toDouble();
    return std::isfinite(number) && std::trunc(number) == number &&
           (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max());
}

bool ChangeWorker::IsMistypedCode(const QJsonValue& info)
{
    // An absent Info or Status is not mistyped, so ProcessReply goes on to ResultCode.
    if (info.isUndefined() || info.isNull())
        return false;
    if (!info.isObject())
        return true;
    const QJsonValue status = info.toObject().value(QLatin1String("Status"));
    if (status.isUndefined() || status.isNull())
        return false;
    if (!status.isDouble())
        return true;
    const double number = status.toDouble();
    // A Status of 2.5 is mistyped; 2.0 passes on as code 2.
    return !std::isfinite(number) || std::trunc(number) != number;
}

bool ChangeWorker::HandleResultCode(int)
{
    // Returning true stops ProcessReply from emitting; here it always returns false, so unlisted
    // codes fall through to the generic message.
    return false;
}

void ChangeWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!EnvelopeSucceeded()) {
        EmitResult(false, EnvelopeMessage());
        return;
    }
    // Read as 0, such a code would report success for a change the server may have refused.
    if (IsMistypedCode(Info)) {
        EmitResult(false, tr("Unexpected reply from the server."));
        return;
    }
    if (IsOutOfRangeCode(Info)) {
        const QString message = EnvelopeMessage();
        // Fifteen significant digits print 3000000000 as "3000000000", not "3e+09".
        const QString code = QString::number(InfoObject().value(QLatin1String("Status")).toDouble(), 'g', 15);
        EmitResult(false, message.isEmpty() ? tr("Unexpected result code %1.").arg(code) : message);
        return;
    }
    const int code = ResultCode(Info);
    if (code == 0) {
        EmitResult(true, successText);
        return;
    }
    // The first entry with a matching code gives the text.
    for (const ResultCodeText& failure : qAsConst(failures)) {
        if (failure.code == code) {
            EmitResult(false, failure.text);
            return;
        }
    }
    if (HandleResultCode(code))
        return;
    const QString message = EnvelopeMessage();
    EmitResult(false, message.isEmpty() ? tr("Unexpected result code %1.").arg(code) : message);
}
