/*
 * Asks the server for the configuration numbers of one device type and reads each row as an
 * integer ID and three text columns.
 */
#include "devices/GetConfigNumbersWorker.h"

GetConfigNumbersWorker::GetConfigNumbersWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_CONFIG_NUMBERS,
                 {{QStringLiteral("ConfigNumberID"), ListColumn::Integer},
                  {QStringLiteral("ConfigNumber"), ListColumn::Text},
                  {QStringLiteral("PrimaryParameterCode"), ListColumn::Text},
                  {QStringLiteral("SecondaryParameterCode"), ListColumn::Text}})
{
}
