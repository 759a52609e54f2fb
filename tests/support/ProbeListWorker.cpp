/*
 * Forwards the list base's result table as ListReady, passing the constructor's arguments straight
 * to ListWorker.
 */
#include "ProbeListWorker.h"

ProbeListWorker::ProbeListWorker(QObject* parent, Endpoint endpoint, ListColumns columns, QString jwt)
    : ListWorker(parent, endpoint, std::move(columns), std::move(jwt))
{
}

void ProbeListWorker::EmitList(bool status, ResultTable table)
{
    emit ListReady(status, table);
}
