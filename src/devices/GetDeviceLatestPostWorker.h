#pragma once

#include "api/ListWorker.h"

// The latest post of one device: per parameter its unit, formula, latest value and time, all as text.
class GetDeviceLatestPostWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetDeviceLatestPostWorker(QObject* parent);

signals:
    void LatestPostReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit LatestPostReady(status, table); }
};
