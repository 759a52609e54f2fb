#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One string of solar panels on a system.
struct stOSTRANE_SOLAR_STRING_ITEM
{
    int SolarStringID = 0;   // the server's ID; 0 for a string not yet stored
    int StringDirection = 0; // compass direction in degrees, 0 facing south
    int StringRating = 0;    // watts
    int Angle = 0;           // degrees
};

// The set-up of one solar system as it travels between the server, the set-up window and the
// create/update request. Every number starts at zero, so a field that was never filled is never sent
// as whatever happened to be in memory.
struct stOSTRANE_METADATA_OBJECT
{
    QString DeviceID;
    QString SerialNumber;
    QString Name;
    int OrganisationID = 0;
    QString OrganisationName;
    int OstraneTypeID = 0;
    QString OstraneType;
    int BatteryTypeID = 0;
    QString BatteryType;
    int BatteryQTY = 0;
    int OccupancyLevelID = 0;
    QString OccupancyLevel;
    QList<stOSTRANE_SOLAR_STRING_ITEM> SolarStrings;
    QString LoadsheddingAreaID;
    QString LoadsheddingArea;
    int SolarWeatherSiteID = 0;
    double Latitude = 0.0;
    double Longitude = 0.0;
};

Q_DECLARE_METATYPE(stOSTRANE_METADATA_OBJECT)
