/*
 * Lists the software versions for the hardware version in the request body, as an integer ID and a
 * version text.
 */
#include "devices/GetSoftwareVersionsWorker.h"

GetSoftwareVersionsWorker::GetSoftwareVersionsWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_SOFTWARE_VERSIONS,
                 {{QStringLiteral("SoftwareVersionID"), ListColumn::Integer},
                  {QStringLiteral("Version"), ListColumn::Text}})
{
}
