#pragma once

#include "api/ChangeWorker.h"

// Creates a notification band, or edits one when made for editing; the edit flag picks the endpoint
// and the texts. The editor sends one create per chosen notification type on the same worker.
class AlterNotificationWorker : public ChangeWorker
{
    Q_OBJECT

public:
    AlterNotificationWorker(QObject* parent, bool isUpdate);

signals:
    void NotificationAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit NotificationAltered(status, message); }
};
