#pragma once

#include "api/ListWorker.h"

// A list worker for tests that probe the list base: the caller picks the endpoint and the columns, and
// the result arrives as one signal.
class ProbeListWorker : public ListWorker
{
    Q_OBJECT

public:
    ProbeListWorker(QObject* parent, Endpoint endpoint, ListColumns columns, QString jwt = QString());

signals:
    void ListReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override;
};
