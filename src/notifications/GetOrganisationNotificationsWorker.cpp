/*
 * Sets up the per-site band list with five columns, reading Hysteresis and Ignore as integers.
 * Unlike GetNotificationsWorker, it passes no token to the base worker.
 */
#include "notifications/GetOrganisationNotificationsWorker.h"

GetOrganisationNotificationsWorker::GetOrganisationNotificationsWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_ORGANISATION_NOTIFICATIONS,
                 {{QStringLiteral("NotificationBandID"), ListColumn::Integer},
                  {QStringLiteral("Notification"), ListColumn::Text},
                  {QStringLiteral("Hysteresis"), ListColumn::Integer},
                  {QStringLiteral("Ignore"), ListColumn::Integer},
                  {QStringLiteral("NotificationType"), ListColumn::Text}})
{
}
