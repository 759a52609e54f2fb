/*
 * Sets up the shared enable/disable worker for notification bands: its endpoint, the band ID key,
 * and the texts placed around each band reported as not changed.
 */
#include "notifications/EnableDisableNotificationWorker.h"

#include "api/JsonRead.h"

EnableDisableNotificationWorker::EnableDisableNotificationWorker(QObject* parent)
    : EnableDisableWorker(parent, Endpoint::ENABLE_DISABLE_NOTIFICATIONS, tr("Notification"),
                          QStringLiteral("NotificationBandID"), tr(" could not be enabled/disabled."))
{
}
