/*
 * Lists the parameters of one device as an integer ID and a name, reading the rows from inside the
 * Info object.
 */
#include "devices/GetDeviceParametersWorker.h"

GetDeviceParametersWorker::GetDeviceParametersWorker(QObject* parent)
    : ListWorker(
          parent, Endpoint::GET_DEVICE_PARAMETERS,
          {{QStringLiteral("ParameterID"), ListColumn::Integer}, {QStringLiteral("Name"), ListColumn::Text}})
{
}

QJsonValue GetDeviceParametersWorker::ListPayload() const
{
    return InfoObject().value(QLatin1String("Parameters"));
}
