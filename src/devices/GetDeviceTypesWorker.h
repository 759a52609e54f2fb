#pragma once

#include "api/ListWorker.h"

// The device types, first level of the device editor's cascade.
class GetDeviceTypesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetDeviceTypesWorker(QObject* parent);

signals:
    void AllDeviceTypesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllDeviceTypesReady(status, table); }
};
