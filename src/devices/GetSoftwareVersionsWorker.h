/*
 * Declares the software-version list worker, which passes each table that ListWorker reads, with
 * its status, straight on through its AllSoftwareVerReady signal.
 */
#pragma once

#include "api/ListWorker.h"

// The software versions of one hardware version.
class GetSoftwareVersionsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetSoftwareVersionsWorker(QObject* parent);

signals:
    void AllSoftwareVerReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllSoftwareVerReady(status, table); }
};
