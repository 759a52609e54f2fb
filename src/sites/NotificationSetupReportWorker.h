#pragma once

#include "api/InfoTextWorker.h"

// Asks the server to send the notification setup report of one site; the answer is the server's text.
class NotificationSetupReportWorker : public InfoTextWorker
{
    Q_OBJECT

public:
    explicit NotificationSetupReportWorker(QObject* parent)
        : InfoTextWorker(parent, Endpoint::NOTIFICATION_SETUP_REPORT)
    {
    }

signals:
    void NotificationSetupReport(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit NotificationSetupReport(status, message); }
};
