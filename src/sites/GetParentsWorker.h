#pragma once

#include "api/ListWorker.h"

// The parent sites: the site list's filter and the site and report editors' parent choice.
class GetParentsWorker : public ListWorker
{
    Q_OBJECT

public:
    GetParentsWorker(QObject* parent, QString jwt);

signals:
    void AllParentsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllParentsReady(status, table); }
};
