#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One parameter of a device. ParameterID is 0 for a parameter created together with its device.
struct stDEVICE_PARAM_ITEM
{
    QString Code;
    QString Name;
    QString Formula;
    int UnitOfMeasurementID = 0;
    QString UnitOfMeasurement;
    int ParameterID = 0;
};

// One device with its parameters, as the details arrive and as the editor saves it. Description,
// ConfigNumber, the version texts and the site's name come with the details and are never sent.
struct stDEVICE_OBJECT
{
    QString DeviceID;
    QString SerialNumber;
    QString Name;
    QString Description;
    QString ConfigNumber;
    QString PrimaryCode;
    QString SecondaryCode;
    int PostingTimeInMinutes = 0;
    int SoftwareVersionID = 0;
    QString SoftwareVersion;
    QString HardwareVersion;
    int OrganisationID = 0;
    QString Organisation;
    QList<stDEVICE_PARAM_ITEM> Parameters;
};

Q_DECLARE_METATYPE(stDEVICE_OBJECT)
