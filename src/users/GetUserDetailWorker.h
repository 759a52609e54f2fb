#pragma once

#include "api/ManagementAPIWorker.h"
#include "users/stUSR_OBJECT.h"

// One user with the user's roles per site, for the user editor.
class GetUserDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    explicit GetUserDetailWorker(QObject* parent);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

    // The record held in a details payload ({"UserDetails": {...}}); missing parts read as empty.
    static stUSR_OBJECT ReadUser(const QJsonObject& info);

signals:
    void UserDetailsReady(bool Status, stUSR_OBJECT user, QString msg);
};
