#pragma once

#include "api/EnvelopeChangeWorker.h"

// Sends a new battery capacity setting to one solar system; the answer is only whether it was taken.
class UpdateOstraneBatteryCapWorker : public EnvelopeChangeWorker
{
    Q_OBJECT

public:
    explicit UpdateOstraneBatteryCapWorker(QObject* parent);

signals:
    void BatteryCapacityReady(bool status);

protected:
    void EmitResult(bool status, QString) override { emit BatteryCapacityReady(status); }
};
