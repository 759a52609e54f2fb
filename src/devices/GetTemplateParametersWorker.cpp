/*
 * Lists the template parameters of one software version in six columns. The unit comes both as
 * text and as its integer ID, and IsUsed is read as a flag.
 */
#include "devices/GetTemplateParametersWorker.h"

GetTemplateParametersWorker::GetTemplateParametersWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_TEMPLATE_PARAMETERS,
                 {{QStringLiteral("Code"), ListColumn::Text},
                  {QStringLiteral("Name"), ListColumn::Text},
                  {QStringLiteral("Unit"), ListColumn::Text},
                  {QStringLiteral("UnitOfMeasurementID"), ListColumn::Integer},
                  {QStringLiteral("Formula"), ListColumn::Text},
                  {QStringLiteral("IsUsed"), ListColumn::Flag}})
{
}
