#pragma once

#include "api/RequestObject.h"

// The body of the user details request.
class GetUserDetailObject : public RequestObject
{
    Q_OBJECT

public:
    explicit GetUserDetailObject(QObject* parent = nullptr);

    void SetUserID(const QString& userID) { UserID = userID; }

protected:
    QJsonObject ToJsonObject() const override;

private:
    QString UserID;
};
