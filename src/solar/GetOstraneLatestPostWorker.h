#pragma once

#include "api/ListWorker.h"

// The latest settings post of one solar system: each parameter with its formula, latest and desired value.
class GetOstraneLatestPostWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetOstraneLatestPostWorker(QObject* parent);

signals:
    void LatestPostReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit LatestPostReady(status, table); }
};
