#pragma once

#include "api/ChangeWorker.h"

// Creates a user, or edits one when made with the edit flag.
class AlterUserWorker : public ChangeWorker
{
    Q_OBJECT

public:
    AlterUserWorker(QObject* parent, bool isUpdate);

signals:
    void UserAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit UserAltered(status, message); }

private:
    bool isUpdate;
};
