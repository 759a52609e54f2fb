#pragma once

#include "api/ListWorker.h"

// The configuration numbers of one device type, with the parameter codes a new device takes from them.
class GetConfigNumbersWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetConfigNumbersWorker(QObject* parent);

signals:
    void AllConfigNumbersReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllConfigNumbersReady(status, table); }
};
