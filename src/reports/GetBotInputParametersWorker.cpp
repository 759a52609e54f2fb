/*
 * Fetches one kind of bot parameters and switches its endpoint by kind. The stored kind travels
 * with each emitted list, and an unknown kind blocks sending.
 */
#include "reports/GetBotInputParametersWorker.h"

#include "api/Endpoints.h"

// The worker starts on the default-parameter endpoint, which matches the kind's initial value; all
// three kinds share these five columns.
GetBotInputParametersWorker::GetBotInputParametersWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_BOT_DEFAULT_PARAMETERS,
                 {{QStringLiteral("ParameterCode"), ListColumn::Text},
                  {QStringLiteral("Name"), ListColumn::Text},
                  {QStringLiteral("IsRequired"), ListColumn::Text},
                  {QStringLiteral("DefaultValue"), ListColumn::Text},
                  {QStringLiteral("UnitOfMeasurementID"), ListColumn::Integer}})
{
}

void GetBotInputParametersWorker::SetParameterType(enSERV_BOT_PARAM_TYPES type)
{
    parameterType = type;
    switch (type) {
    case SERV_BOT_PARAM_DEFAULT:
        endpoint = Endpoint::GET_BOT_DEFAULT_PARAMETERS;
        break;
    case SERV_BOT_PARAM_TIME:
        endpoint = Endpoint::GET_BOT_TIME_PARAMETERS;
        break;
    case SERV_BOT_PARAM_OTHER:
        endpoint = Endpoint::GET_BOT_OTHER_PARAMETERS;
        break;
    // An unknown kind is still stored, but the previous endpoint stays in place; only the cleared
    // flag stops SendRequest.
    default:
        validType = false;
        return;
    }
    validType = true;
}

void GetBotInputParametersWorker::SendRequest()
{
    if (validType)
        ListWorker::SendRequest();
}

void GetBotInputParametersWorker::EmitList(bool status, ResultTable table)
{
    emit AllBotsInputParametersReady(status, table, parameterType);
}
