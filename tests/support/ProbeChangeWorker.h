#pragma once

#include "api/ChangeWorker.h"

// A change worker for tests that probe the change base: the caller picks the endpoint, the success text
// and the failure texts, and the result arrives as one signal.
class ProbeChangeWorker : public ChangeWorker
{
    Q_OBJECT

public:
    ProbeChangeWorker(QObject* parent, Endpoint endpoint, QString successText,
                      QVector<ResultCodeText> failures, QString jwt = QString());

signals:
    void ChangeDone(bool status, QString message);

protected:
    void EmitResult(bool status, QString message) override;
};
