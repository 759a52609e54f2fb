/*
 * Requests the control band list and reports it through AllControlBandsReady. The column list
 * fixes the table's order: the band ID is column 0, and the control type is column 1, which
 * ControlWindow hides and reads back to pick the editor's kind. IsEnabled comes last as a flag.
 */
#pragma once

#include "api/ListWorker.h"

// The control band list; unlike the other lists it is asked for without the login token.
class GetControlBandsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetControlBandsWorker(QObject* parent)
        : ListWorker(parent, Endpoint::GET_CONTROL_BANDS,
                     {{QStringLiteral("ControlBandID"), ListColumn::Integer},
                      {QStringLiteral("ControlTypeID"), ListColumn::Integer},
                      {QStringLiteral("ControlBand"), ListColumn::Text},
                      {QStringLiteral("Organisation"), ListColumn::Text},
                      {QStringLiteral("TargetDevice"), ListColumn::Text},
                      {QStringLiteral("SerialNumber"), ListColumn::Text},
                      {QStringLiteral("TargetType"), ListColumn::Text},
                      {QStringLiteral("ControlType"), ListColumn::Text},
                      {QStringLiteral("TriggerType"), ListColumn::Text},
                      {QStringLiteral("IsEnabled"), ListColumn::Flag}})
    {
    }

signals:
    void AllControlBandsReady(bool status, ResultTable data);

protected:
    // The ListWorker hook only passes the finished table on under this class's signal.
    void EmitList(bool status, ResultTable table) override { emit AllControlBandsReady(status, table); }
};
