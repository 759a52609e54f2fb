#pragma once

#include "api/RequestObject.h"

// The body of one user delete. The user ID travels as text, exactly as the user list gives it.
class DeleteUserObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit DeleteUserObject(QObject* parent = nullptr);

    void SetUserID(const QString& userID) { UserID = userID; }

protected:
    QJsonObject Fields() const override;

private:
    QString UserID;
};
