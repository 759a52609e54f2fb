/*
 * Builds the JSON body of a solar system create or update from the system that was set. The body
 * is nested under OstraneMetaDataObject, and each panel string goes as its own object in
 * SolarStrings.
 */
#include "solar/AlterOstraneObject.h"

#include <QJsonArray>

AlterOstraneObject::AlterOstraneObject(QObject* parent, bool isUpdate)
    : AuditedRequestObject(parent), isUpdate(isUpdate)
{
}

QJsonObject AlterOstraneObject::Fields() const
{
    QJsonArray strings;
    for (const stOSTRANE_SOLAR_STRING_ITEM& item : System.SolarStrings) {
        QJsonObject string{{QStringLiteral("StringDirection"), item.StringDirection},
                           {QStringLiteral("StringRating"), item.StringRating},
                           {QStringLiteral("Angle"), item.Angle}};
        // Only an update sends each string's stored ID. A string added during an edit has no
        // stored ID and goes as 0.
        if (isUpdate)
            string.insert(QStringLiteral("SolarStringID"), item.SolarStringID);
        strings.append(string);
    }

    QJsonObject system{{QStringLiteral("DeviceID"), System.DeviceID},
                       {QStringLiteral("OrganisationID"), System.OrganisationID},
                       {QStringLiteral("OstraneTypeID"), System.OstraneTypeID},
                       {QStringLiteral("BatteryTypeID"), System.BatteryTypeID},
                       {QStringLiteral("BatteryQTY"), System.BatteryQTY},
                       {QStringLiteral("LoadsheddingAreaID"), System.LoadsheddingAreaID},
                       {QStringLiteral("Latitude"), System.Latitude},
                       {QStringLiteral("Longitude"), System.Longitude},
                       {QStringLiteral("SolarStrings"), strings}};
    // Weather site and occupancy level go only with an update; a create leaves these keys out
    // rather than sending 0.
    if (isUpdate) {
        system.insert(QStringLiteral("SolarWeatherSiteID"), System.SolarWeatherSiteID);
        system.insert(QStringLiteral("OccupancyLevelID"), System.OccupancyLevelID);
    }
    return {{QStringLiteral("OstraneMetaDataObject"), system}};
}
