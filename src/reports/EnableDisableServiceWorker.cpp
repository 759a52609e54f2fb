/*
 * Sets up the report enable/disable worker with its endpoint, its item noun, the id key and the
 * text placed after each report that failed.
 */
#include "reports/EnableDisableServiceWorker.h"

#include "api/Endpoints.h"
#include "api/JsonRead.h"

EnableDisableServiceWorker::EnableDisableServiceWorker(QObject* parent)
    : EnableDisableWorker(parent, Endpoint::ENABLE_DISABLE_REPORTS, tr("Report"),
                          QStringLiteral("ServiceGroupID"), tr(" could not be enabled/disabled."))
{
}
