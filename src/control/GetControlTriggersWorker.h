/*
 * Requests the trigger types and reports them through AllControlTriggersReady, with the trigger
 * type ID in column 0 and its name in column 1.
 */
#pragma once

#include "api/ListWorker.h"

// The trigger types of control bands.
class GetControlTriggersWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlTriggersWorker(QObject* parent)
        : ListWorker(parent, Endpoint::GET_CONTROL_TRIGGERS,
                     {{QStringLiteral("TriggerTypeID"), ListColumn::Integer},
                      {QStringLiteral("TriggerType"), ListColumn::Text}})
    {
    }

signals:
    void AllControlTriggersReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllControlTriggersReady(status, table); }
};
