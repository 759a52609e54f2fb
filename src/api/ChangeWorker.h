#pragma once

#include "api/ManagementAPIWorker.h"

#include <QVector>

struct ResultCodeText
{
    int code;
    QString text;
};

// Base of the create, edit and delete workers: posts the request body to one endpoint and reads the
// result code in Info.Status. Code 0 is success; every other code ends in a failure text, so the screen
// that waits for the answer always gets one.
class ChangeWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    void SendRequest() override;
    void ProcessReply(QString reply) override;

    // Info taken as an object, its Status as a whole number; anything else reads as 0.
    static int ResultCode(const QJsonValue& info);
    // True for a whole number outside the range of result codes.
    static bool IsOutOfRangeCode(const QJsonValue& info);
    // True when Info or its code is there but not of its type: a code given as text, as a fraction or
    // as an object, or an Info that is not an object. A missing (or null) Info or code is not mistyped.
    static bool IsMistypedCode(const QJsonValue& info);

protected:
    ChangeWorker(QObject* parent, Endpoint endpoint, QString successText, QVector<ResultCodeText> failures,
                 QString jwt = QString());

    // Emits the worker's own result signal.
    virtual void EmitResult(bool status, QString message) = 0;
    // Lets a worker answer codes of its own (such as a follow-up question); true when it did.
    virtual bool HandleResultCode(int code);

    Endpoint endpoint;
    QString successText;
    QVector<ResultCodeText> failures;
    QString jwt;
};
