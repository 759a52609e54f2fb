#pragma once

#include "api/RequestObject.h"

// The body of the user details request.
class GetUserDetailObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetUserDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("UserID"), parent)
    {
        SetId(QString());
    }

    void SetUserID(const QString& userID) { SetId(userID); }
};
