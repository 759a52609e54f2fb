#pragma once

#include "api/ChangeWorker.h"

// Deletes one report attachment (service); the devices' follow-up deletes use it.
class DeleteServiceWorker : public ChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteServiceWorker(QObject* parent);

signals:
    void ServiceDeleted(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit ServiceDeleted(status, message); }
};
