/*
 * Turns a details answer into one stOSTRANE_METADATA_OBJECT and emits it. DetailWorker hands
 * EmitDetails the answer's status, payload and message. ReadOstrane, which can also be called on
 * its own, copies each field of the nested OstraneDetails object and then each panel string.
 */
#include "solar/GetOstraneDetailsWorker.h"

#include "api/JsonRead.h"

#include <QJsonArray>

GetOstraneDetailsWorker::GetOstraneDetailsWorker(QObject* parent)
    : DetailWorker(parent, Endpoint::GET_OSTRANE_DETAILS)
{
}

stOSTRANE_METADATA_OBJECT GetOstraneDetailsWorker::ReadOstrane(const QJsonObject& info)
{
    using namespace JsonRead;
    // Every key below is read one level down, as in {"OstraneDetails": {"DeviceID": ...}}; a
    // missing or non-object OstraneDetails leaves every field to what the JsonRead helpers give
    // for an absent key.
    const QJsonObject details = Object(info.value(QLatin1String("OstraneDetails")));
    auto value = [&details](const char* key) { return details.value(QLatin1String(key)); };

    stOSTRANE_METADATA_OBJECT record;
    record.DeviceID = Text(value("DeviceID"));
    record.SerialNumber = Text(value("SerialNumber"));
    record.Name = Text(value("Name"));
    record.OrganisationID = Int32(value("OrganisationID"));
    record.OrganisationName = Text(value("OrganisationName"));
    record.OstraneTypeID = Int32(value("OstraneTypeID"));
    record.OstraneType = Text(value("OstraneType"));
    record.BatteryTypeID = Int32(value("BatteryTypeID"));
    record.BatteryType = Text(value("BatteryType"));
    record.BatteryQTY = Int32(value("BatteryQTY"));
    record.OccupancyLevelID = Int32(value("OccupancyLevelID"));
    record.OccupancyLevel = Text(value("OccupancyLevel"));
    record.SolarWeatherSiteID = Int32(value("SolarWeatherSiteID"));
    record.LoadsheddingAreaID = Text(value("LoadsheddingAreaID"));
    record.LoadsheddingArea = Text(value("LoadsheddingArea"));
    record.Latitude = Number(value("Latitude"));
    record.Longitude = Number(value("Longitude"));

    // toArray gives an empty array when SolarStrings is absent or is not an array, so the record
    // then has no strings. Elements are read in order, so two entries give a SolarStrings list of
    // two.
    const QJsonArray strings = value("SolarStrings").toArray();
    for (const QJsonValue& element : strings) {
        const QJsonObject string = Object(element);
        stOSTRANE_SOLAR_STRING_ITEM item;
        item.SolarStringID = Int32(string.value(QLatin1String("SolarStringID")));
        item.StringDirection = Int32(string.value(QLatin1String("StringDirection")));
        item.StringRating = Int32(string.value(QLatin1String("StringRating")));
        item.Angle = Int32(string.value(QLatin1String("Angle")));
        record.SolarStrings.append(item);
    }
    return record;
}

void GetOstraneDetailsWorker::EmitDetails(bool status, const QJsonObject& info, const QString& message)
{
    // A failed answer still emits, but with a default record (zero numbers, empty texts), so the
    // payload is not read at all.
    emit OstraneDetailsReady(status, status ? ReadOstrane(info) : stOSTRANE_METADATA_OBJECT(), message);
}
