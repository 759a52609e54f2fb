/*
 * Sets up the band list request with its endpoint, the ten columns read from each row and their
 * kinds, and the login token passed on to the base worker. Columns are handed to ListWorker in
 * this order. IsEnabled alone is read as a flag, and FirstNotificationTime is kept as text.
 */
#include "notifications/GetNotificationsWorker.h"

GetNotificationsWorker::GetNotificationsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, Endpoint::GET_NOTIFICATIONS,
                 {{QStringLiteral("NotificationBandID"), ListColumn::Integer},
                  {QStringLiteral("Notification"), ListColumn::Text},
                  {QStringLiteral("Message"), ListColumn::Text},
                  {QStringLiteral("Organisation"), ListColumn::Text},
                  {QStringLiteral("Hysteresis"), ListColumn::Integer},
                  {QStringLiteral("Ignore"), ListColumn::Integer},
                  {QStringLiteral("MaxNotifications"), ListColumn::Integer},
                  {QStringLiteral("NotificationType"), ListColumn::Text},
                  {QStringLiteral("FirstNotificationTime"), ListColumn::Text},
                  {QStringLiteral("IsEnabled"), ListColumn::Flag}},
                 std::move(jwt))
{
}
