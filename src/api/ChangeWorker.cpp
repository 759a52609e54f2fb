#include "api/ChangeWorker.h"

#include "api/JsonRead.h"

#include <limits>

ChangeWorker::ChangeWorker(QObject* parent, const QString& location, QString successText,
                           QVector<ResultCodeText> failures, QString jwt)
    : ManagementAPIWorker(parent), location(&location), successText(std::move(successText)),
      failures(std::move(failures)), jwt(std::move(jwt))
{
}

void ChangeWorker::SendRequest()
{
    SendTo(*location, jwt);
}

int ChangeWorker::ResultCode(const QJsonValue& info)
{
    const qint64 code = JsonRead::Integer(JsonRead::Object(info).value(QLatin1String("Status")));
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::min();
    return static_cast<int>(code);
}

bool ChangeWorker::HandleResultCode(int)
{
    return false;
}

void ChangeWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!EnvelopeSucceeded()) {
        EmitResult(false, EnvelopeMessage());
        return;
    }
    const int code = ResultCode(Info);
    if (code == 0) {
        EmitResult(true, successText);
        return;
    }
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
