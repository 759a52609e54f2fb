#pragma once

#include "api/DetailWorker.h"
#include "users/stUSR_OBJECT.h"

// One user with the user's roles per site, for the user editor.
class GetUserDetailWorker : public DetailWorker
{
    Q_OBJECT

public:
    explicit GetUserDetailWorker(QObject* parent);

    // The record held in a details payload ({"UserDetails": {...}}); missing parts read as empty.
    static stUSR_OBJECT ReadUser(const QJsonObject& info);

signals:
    void UserDetailsReady(bool Status, stUSR_OBJECT user, QString msg);

protected:
    void EmitDetails(bool status, const QJsonObject& info, const QString& message) override;
};
