#pragma once

#include "api/ListWorker.h"

// The list of all sites the logged-in user may see.
class GetOrganisationsWorker : public ListWorker
{
    Q_OBJECT

public:
    GetOrganisationsWorker(QObject* parent, QString jwt);

signals:
    void AllOrganisationsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllOrganisationsReady(status, table); }
};
