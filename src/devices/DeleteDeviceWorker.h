#pragma once

#include "api/ChangeWorker.h"

// Deletes one device. When the device is the only device of a notification band, a data plot, a report
// attachment or a report, the server keeps the device and names that record instead (codes 4 to 7), so
// that the screen can offer to delete it first.
class DeleteDeviceWorker : public ChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteDeviceWorker(QObject* parent);

signals:
    void DeviceDeleted(bool Status, QString message);
    void SoleDeviceInNotification(int notificationBandID, QString message);
    void SoleDeviceInPlot(int dataPlotID, QString msg);
    void SoleDeviceInService(int serviceID, QString msg);
    void SoleDeviceInServiceGroup(int serviceGroupID, QString msg);

protected:
    void EmitResult(bool status, QString message) override { emit DeviceDeleted(status, message); }
    bool HandleResultCode(int code) override;
};
