#pragma once

#include "api/ListWorker.h"
#include "reports/stSERV_OBJECT.h"

// One kind of input parameters of a bot: its default, time or other parameters, each from an endpoint of
// its own. A reply carries no sign of the kind it answers and is labelled with the kind set when it
// arrives, so a screen that wants several kinds at once keeps one worker per kind.
class GetBotInputParametersWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetBotInputParametersWorker(QObject* parent);

    // A value outside the three kinds is refused: nothing is sent until a valid kind is set.
    void SetParameterType(enSERV_BOT_PARAM_TYPES type);
    enSERV_BOT_PARAM_TYPES ParameterType() const { return parameterType; }

    void SendRequest() override;

signals:
    void AllBotsInputParametersReady(bool status, ResultTable data, enSERV_BOT_PARAM_TYPES ParameterType);

protected:
    void EmitList(bool status, ResultTable table) override;

private:
    enSERV_BOT_PARAM_TYPES parameterType = SERV_BOT_PARAM_DEFAULT;
    bool validType = true;
};
