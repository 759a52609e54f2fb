#pragma once

#include "api/ChangeWorker.h"

// Base of the control band change workers: the control endpoints answer with the envelope alone, so
// success is its Status and a refusal carries the server's message; Info is not read.
class ControlChangeWorker : public ChangeWorker
{
    Q_OBJECT

public:
    void ProcessReply(QString reply) override;

protected:
    ControlChangeWorker(QObject* parent, Endpoint endpoint, QString successText);
};
