/*
 * Builds the device save body. Fields wraps DeviceJson's output under DeviceObject, and DeviceJson
 * writes the device's fields plus one entry per parameter, in list order.
 */
#include "devices/AlterDeviceObject.h"

#include <QJsonArray>

AlterDeviceObject::AlterDeviceObject(QObject* parent, bool isUpdate)
    : AuditedRequestObject(parent), isUpdate(isUpdate)
{
}

QJsonObject AlterDeviceObject::DeviceJson(const stDEVICE_OBJECT& device, bool isUpdate)
{
    // An empty parameter list still sends an empty Parameters array.
    QJsonArray parameters;
    for (const stDEVICE_PARAM_ITEM& item : device.Parameters) {
        QJsonObject parameter{{QStringLiteral("Code"), item.Code},
                              {QStringLiteral("Name"), item.Name},
                              {QStringLiteral("Formula"), item.Formula},
                              {QStringLiteral("UnitOfMeasurementID"), item.UnitOfMeasurementID}};
        if (isUpdate)
            parameter.insert(QStringLiteral("ParameterID"), item.ParameterID);
        parameters.append(parameter);
    }

    // The shown type, config number and version texts are not part of the body; the software
    // version ID and the primary and secondary codes are.
    return {{QStringLiteral("DeviceID"), device.DeviceID},
            {QStringLiteral("SerialNumber"), device.SerialNumber},
            {QStringLiteral("Name"), device.Name},
            {QStringLiteral("PrimaryCode"), device.PrimaryCode},
            {QStringLiteral("SecondaryCode"), device.SecondaryCode},
            {QStringLiteral("PostingTimeInMinutes"), device.PostingTimeInMinutes},
            {QStringLiteral("SoftwareVersionID"), device.SoftwareVersionID},
            {QStringLiteral("OrganisationID"), device.OrganisationID},
            {QStringLiteral("Parameters"), parameters}};
}

QJsonObject AlterDeviceObject::Fields() const
{
    // The edit flag given at construction decides whether parameter IDs are included.
    return {{QStringLiteral("DeviceObject"), DeviceJson(Device, isUpdate)}};
}
