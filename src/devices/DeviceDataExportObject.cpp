/*
 * Holds one export request's device, recipient and period, and writes them as the JSON body;
 * SetExportDetails has to run before the body is written.
 */
#include "devices/DeviceDataExportObject.h"

#include <QLocale>

DeviceDataExportObject::DeviceDataExportObject(QObject* parent) : RequestObject(parent) {}

void DeviceDataExportObject::SetExportDetails(const QString& deviceID, const QString& userEmail,
                                              const QDateTime& start, const QDateTime& end)
{
    DeviceID = deviceID;
    UserEmail = userEmail;
    StartDate = start;
    EndDate = end;
}

// The hh pattern gives 24-hour form because the format has no AP marker, so a quarter past two in
// the afternoon is written as 14:15:00.
QString DeviceDataExportObject::DateText(const QDateTime& dateTime)
{
    // The C locale keeps the digits Western whatever the user's locale is.
    return QLocale::c().toString(dateTime, QStringLiteral("yyyy-MM-ddThh:mm:ss"));
}

QJsonObject DeviceDataExportObject::ToJsonObject() const
{
    return {{QStringLiteral("DeviceID"), DeviceID},
            {QStringLiteral("UserEmail"), UserEmail},
            {QStringLiteral("StartDate"), DateText(StartDate)},
            {QStringLiteral("EndDate"), DateText(EndDate)}};
}
