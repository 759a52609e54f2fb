/*
 * Requests the command templates and passes the table on through AllControlCommandsReady, with the
 * template ID in column 0 and its name in column 1.
 */
#pragma once

#include "api/ListWorker.h"

// The command templates for one target and control type (body: GetControlCommandsObject).
class GetControlCommandsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlCommandsWorker(QObject* parent)
        : ListWorker(parent, Endpoint::GET_TEMPLATE_COMMANDS,
                     {{QStringLiteral("ControlCommandID"), ListColumn::Integer},
                      {QStringLiteral("ControlCommand"), ListColumn::Text}})
    {
    }

signals:
    void AllControlCommandsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllControlCommandsReady(status, table); }
};
