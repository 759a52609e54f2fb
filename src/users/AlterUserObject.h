#pragma once

#include "api/RequestObject.h"
#include "users/stUSR_OBJECT.h"

// The body of a user create or edit: the user with the roles per site, the logged-in user and the reason.
class AlterUserObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    AlterUserObject(QObject* parent, bool isUpdate);

    void SetUserObject(const stUSR_OBJECT& user) { User = user; }

    // The "UserObject" member: UserID only for an edit; site and role names are never sent.
    static QJsonObject UserJson(const stUSR_OBJECT& user, bool isUpdate);

protected:
    QJsonObject Fields() const override;

private:
    bool isUpdate;
    stUSR_OBJECT User;
};
