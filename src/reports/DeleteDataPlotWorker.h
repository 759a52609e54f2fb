#pragma once

#include "api/ChangeWorker.h"

// Deletes one data plot; the devices' follow-up deletes use it.
class DeleteDataPlotWorker : public ChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteDataPlotWorker(QObject* parent);

signals:
    void DataPlotDeleted(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit DataPlotDeleted(status, message); }
};
