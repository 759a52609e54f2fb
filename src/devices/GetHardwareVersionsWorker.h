/*
 * Declares the hardware-version list worker, which passes each table that ListWorker reads, with
 * its status, straight on through its AllHardwareVerReady signal.
 */
#pragma once

#include "api/ListWorker.h"

// The hardware versions of one configuration number.
class GetHardwareVersionsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetHardwareVersionsWorker(QObject* parent);

signals:
    void AllHardwareVerReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllHardwareVerReady(status, table); }
};
