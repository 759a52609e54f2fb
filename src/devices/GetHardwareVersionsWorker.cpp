/*
 * Lists the hardware versions for the configuration number in the request body, as an integer ID
 * and a version text.
 */
#include "devices/GetHardwareVersionsWorker.h"

GetHardwareVersionsWorker::GetHardwareVersionsWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_HARDWARE_VERSIONS,
                 {{QStringLiteral("HardwareVersionID"), ListColumn::Integer},
                  {QStringLiteral("Version"), ListColumn::Text}})
{
}
