/*
 * Sends the notification setup report request and turns the reply into one signal: success with
 * the text read from Info, or failure with the envelope's message.
 */
#include "sites/NotificationSetupReportWorker.h"

#include "api/Endpoints.h"
#include "api/JsonRead.h"

NotificationSetupReportWorker::NotificationSetupReportWorker(QObject* parent) : ManagementAPIWorker(parent) {}

void NotificationSetupReportWorker::SendRequest()
{
    SendTo(Endpoint::NOTIFICATION_SETUP_REPORT);
}

void NotificationSetupReportWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (EnvelopeSucceeded())
        emit NotificationSetupReport(true, JsonRead::Text(Info));
    else
        emit NotificationSetupReport(false, EnvelopeMessage());
}
