/*
 * Requests the peripherals and reports them through AllControlPeriphReady as a two-column table,
 * peripheral ID first and its name second.
 */
#pragma once

#include "api/ListWorker.h"

// The peripherals a gateway can switch.
class GetControlPeripheralsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlPeripheralsWorker(QObject* parent)
        : ListWorker(parent, Endpoint::GET_CONTROL_PERIPHERALS,
                     {{QStringLiteral("ControlPeripheralID"), ListColumn::Integer},
                      {QStringLiteral("Peripheral"), ListColumn::Text}})
    {
    }

signals:
    void AllControlPeriphReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllControlPeriphReady(status, table); }
};
