/*
 * Builds the enable/disable body: the band IDs as a JSON array beside the audited fields, with
 * Reason removed when it is empty.
 */
#include "control/EnableDisableControlBandObject.h"

#include <QJsonArray>

QJsonObject EnableDisableControlBandObject::Fields() const
{
    QJsonArray ids;
    for (int id : ControlBandIDs)
        ids.append(id);
    return {{QStringLiteral("ControlBandIDs"), ids}};
}

QJsonObject EnableDisableControlBandObject::ToJsonObject() const
{
    QJsonObject body = AuditedRequestObject::ToJsonObject();
    if (Reason.isEmpty())
        body.remove(QStringLiteral("Reason"));
    return body;
}
