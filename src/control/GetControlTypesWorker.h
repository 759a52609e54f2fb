/*
 * Requests the control types and reports them through AllControlTypesReady, with the control type
 * ID in column 0 and its name in column 1.
 */
#pragma once

#include "api/ListWorker.h"

// The command kinds of control bands.
class GetControlTypesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlTypesWorker(QObject* parent)
        : ListWorker(parent, Endpoint::GET_CONTROL_TYPES,
                     {{QStringLiteral("ControlTypeID"), ListColumn::Integer},
                      {QStringLiteral("ControlType"), ListColumn::Text}})
    {
    }

signals:
    void AllControlTypesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllControlTypesReady(status, table); }
};
