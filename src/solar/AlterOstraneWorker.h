#pragma once

#include "api/EnvelopeChangeWorker.h"

// Creates a solar system's set-up, or updates it when made for editing.
class AlterOstraneWorker : public EnvelopeChangeWorker
{
    Q_OBJECT

public:
    AlterOstraneWorker(QObject* parent, bool isUpdate);

signals:
    void OstraneAlter(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit OstraneAlter(status, message); }

private:
    bool isUpdate;
};
