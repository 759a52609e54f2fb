#include "ProbeListWorker.h"

ProbeListWorker::ProbeListWorker(QObject* parent, const QString& location, ListColumns columns, QString jwt)
    : ListWorker(parent, location, std::move(columns), std::move(jwt))
{
}

void ProbeListWorker::EmitList(bool status, ResultTable table)
{
    emit ListReady(status, table);
}
