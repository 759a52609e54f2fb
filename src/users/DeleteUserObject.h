#pragma once

#include "api/RequestObject.h"

// The body of one user delete. The user ID travels as text, exactly as the user list gives it.
class DeleteUserObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteUserObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("UserID"), parent)
    {
        SetId(QString());
    }

    void SetUserID(const QString& userID) { SetId(userID); }
};
