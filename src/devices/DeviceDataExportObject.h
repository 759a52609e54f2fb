#pragma once

#include "api/RequestObject.h"

#include <QDateTime>

// The body that asks the server to export one device's data for a period. The export goes to the user
// named here, so there is no placeholder address: the caller always sets the real one.
class DeviceDataExportObject : public RequestObject
{
    Q_OBJECT

public:
    explicit DeviceDataExportObject(QObject* parent = nullptr);

    void SetExportDetails(const QString& deviceID, const QString& userEmail, const QDateTime& start,
                          const QDateTime& end);

    // Local time as the editors hold it, without milliseconds or zone, in digits only.
    static QString DateText(const QDateTime& dateTime);

protected:
    QJsonObject ToJsonObject() const override;

private:
    QString DeviceID;
    QDateTime StartDate;
    QDateTime EndDate;
    QString UserEmail;
};
