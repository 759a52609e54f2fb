/*
 * Builds the enable/disable body: the user's email plus every chosen report id, gathered into one
 * JSON array.
 */
#include "reports/EnableDisableServiceObject.h"

#include <QJsonArray>

// The email starts from PlaceholderEmail(), so a body sent before SetUserEmail still carries a
// value.
EnableDisableServiceObject::EnableDisableServiceObject(QObject* parent)
    : RequestObject(parent), UserEmail(PlaceholderEmail())
{
}

QJsonObject EnableDisableServiceObject::ToJsonObject() const
{
    QJsonArray ids;
    for (int id : ServiceGroupIDs)
        ids.append(id);
    QJsonObject body{{QStringLiteral("UserEmail"), UserEmail}, {QStringLiteral("ServiceGroupIDs"), ids}};
    if (!Reason.isEmpty())
        body.insert(QStringLiteral("Reason"), Reason);
    return body;
}
