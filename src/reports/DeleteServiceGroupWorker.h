#pragma once

#include "api/ChangeWorker.h"

// Deletes one report (service group); the report list and the users' and devices' follow-up deletes use it.
class DeleteServiceGroupWorker : public ChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteServiceGroupWorker(QObject* parent);

signals:
    void ServiceGroupDeleted(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit ServiceGroupDeleted(status, message); }
};
