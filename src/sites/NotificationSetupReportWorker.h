#pragma once

#include "api/ManagementAPIWorker.h"

// Asks the server to send the notification setup report of one site; the answer is the server's text.
class NotificationSetupReportWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    explicit NotificationSetupReportWorker(QObject* parent);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void NotificationSetupReport(bool Status, QString message);
};
