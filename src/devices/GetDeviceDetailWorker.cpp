/*
 * Fetches one device with all its parameters and turns the details payload into an stDEVICE_OBJECT
 * for the device editor. DetailWorker sends the request and hands its outcome to EmitDetails, the
 * override through which the result leaves this worker. ReadDevice is static, so it reads a
 * details payload without needing a worker.
 */
#include "devices/GetDeviceDetailWorker.h"

#include "api/JsonRead.h"

#include <QJsonArray>

GetDeviceDetailWorker::GetDeviceDetailWorker(QObject* parent)
    : DetailWorker(parent, Endpoint::GET_DEVICE_DETAIL)
{
}

stDEVICE_OBJECT GetDeviceDetailWorker::ReadDevice(const QJsonObject& info)
{
    using namespace JsonRead;
    const QJsonObject details = Object(info.value(QLatin1String("DeviceDetails")));

    stDEVICE_OBJECT device;
    device.DeviceID = Text(details.value(QLatin1String("DeviceID")));
    device.SerialNumber = Text(details.value(QLatin1String("SerialNumber")));
    device.Name = Text(details.value(QLatin1String("Name")));
    device.Description = Text(details.value(QLatin1String("Description")));
    device.ConfigNumber = Text(details.value(QLatin1String("ConfigNumber")));
    device.PrimaryCode = Text(details.value(QLatin1String("PrimaryCode")));
    device.SecondaryCode = Text(details.value(QLatin1String("SecondaryCode")));
    device.PostingTimeInMinutes = Int32(details.value(QLatin1String("PostingTimeInMinutes")));
    device.SoftwareVersionID = Int32(details.value(QLatin1String("SoftwareVersionID")));
    device.SoftwareVersion = Text(details.value(QLatin1String("SoftwareVersion")));
    device.HardwareVersion = Text(details.value(QLatin1String("HardwareVersion")));
    device.OrganisationID = Int32(details.value(QLatin1String("OrganisationID")));
    device.Organisation = Text(details.value(QLatin1String("Organisation")));

    // toArray gives an empty array when Parameters is missing or not an array, so such a device
    // comes out with no parameters.
    const QJsonArray parameters = details.value(QLatin1String("Parameters")).toArray();
    device.Parameters.reserve(parameters.size());
    for (const QJsonValue& value : parameters) {
        // An entry that is not an object still appends an item, with its fields read from whatever
        // Object returns for it.
        const QJsonObject parameter = Object(value);
        stDEVICE_PARAM_ITEM item;
        item.Code = Text(parameter.value(QLatin1String("Code")));
        item.Name = Text(parameter.value(QLatin1String("Name")));
        item.Formula = Text(parameter.value(QLatin1String("Formula")));
        item.UnitOfMeasurementID = Int32(parameter.value(QLatin1String("UnitOfMeasurementID")));
        item.UnitOfMeasurement = Text(parameter.value(QLatin1String("UnitOfMeasurement")));
        item.ParameterID = Int32(parameter.value(QLatin1String("ParameterID")));
        device.Parameters.append(item);
    }
    return device;
}

void GetDeviceDetailWorker::EmitDetails(bool status, const QJsonObject& info, const QString& message)
{
    // On failure the payload is not read: listeners get a default stDEVICE_OBJECT (empty texts,
    // zero numbers, no parameters) together with the message.
    emit DeviceDetailsReady(status, status ? ReadDevice(info) : stDEVICE_OBJECT(), message);
}
