#pragma once

#include "api/ListWorker.h"

// The reports of the sites the user may see, for the report list.
class GetServicesWorker : public ListWorker
{
    Q_OBJECT

public:
    GetServicesWorker(QObject* parent, QString jwt);

signals:
    void AllServicesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllServicesReady(status, table); }
};
