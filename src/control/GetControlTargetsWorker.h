#pragma once

#include "api/ListWorker.h"

// What a control band's command can be aimed at (gateway, peripheral, WSN device).
class GetControlTargetsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlTargetsWorker(QObject* parent)
        : ListWorker(parent, Endpoint::GET_CONTROL_TARGETS,
                     {{QStringLiteral("ControlTargetID"), ListColumn::Integer},
                      {QStringLiteral("ControlTarget"), ListColumn::Text}})
    {
    }

signals:
    void AllControlTargetsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllControlTargetsReady(status, table); }
};
