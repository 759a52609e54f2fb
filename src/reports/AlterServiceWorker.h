#pragma once

#include "api/ChangeWorker.h"

// Creates a report, or edits one when made for editing; the report editor sends one request per chosen
// run schedule.
class AlterServiceWorker : public ChangeWorker
{
    Q_OBJECT

public:
    AlterServiceWorker(QObject* parent, bool isUpdate);

    bool IsUpdate() const { return isUpdate; }

signals:
    void ServiceAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit ServiceAltered(status, message); }

private:
    bool isUpdate;
};
