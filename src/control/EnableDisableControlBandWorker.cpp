/*
 * Turns a reply's band ID, numeric or text, into its shown text.
 */
#include "control/EnableDisableControlBandWorker.h"

#include "api/JsonRead.h"

QString EnableDisableControlBandWorker::ItemIdText(const QJsonValue& id) const
{
    return id.isDouble() ? JsonRead::IntegerText(id) : JsonRead::Text(id);
}
