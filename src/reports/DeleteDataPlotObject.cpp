/*
 * Builds a data plot delete body whose one field is DataPlotID.
 */
#include "reports/DeleteDataPlotObject.h"

DeleteDataPlotObject::DeleteDataPlotObject(QObject* parent) : AuditedRequestObject(parent) {}

QJsonObject DeleteDataPlotObject::Fields() const
{
    return {{QStringLiteral("DataPlotID"), DataPlotID}};
}
