#pragma once

#include "api/ChangeWorker.h"

// Deletes one user. When the user is the only recipient of a notification band or a report, the server
// keeps the user and names that record instead (codes 4 and 5), so that the screen can offer to delete it.
class DeleteUserWorker : public ChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteUserWorker(QObject* parent);

signals:
    void UserDeleted(bool Status, QString message);
    void SoleUserInNotification(int notificationBandID, QString message);
    void SoleUserInService(int serviceGroupID, QString msg);

protected:
    void EmitResult(bool status, QString message) override { emit UserDeleted(status, message); }
    bool HandleResultCode(int code) override;
};
