/*
 * Sets the type list's columns, the integer NotificationTypeID and the Type text, read into a
 * ResultTable in that order.
 */
#include "notifications/GetNotificationTypesWorker.h"

GetNotificationTypesWorker::GetNotificationTypesWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_NOTIFICATION_TYPES,
                 {{QStringLiteral("NotificationTypeID"), ListColumn::Integer},
                  {QStringLiteral("Type"), ListColumn::Text}})
{
}
