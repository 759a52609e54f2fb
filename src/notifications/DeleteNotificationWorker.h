#pragma once

#include "api/ChangeWorker.h"

// Deletes one notification band; the notification list and the users' and devices' follow-up deletes
// use it.
class DeleteNotificationWorker : public ChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteNotificationWorker(QObject* parent);

signals:
    void NotificationDeleted(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit NotificationDeleted(status, message); }
};
