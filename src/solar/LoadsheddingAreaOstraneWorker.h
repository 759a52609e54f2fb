#pragma once

#include "api/ListWorker.h"

// The load-shedding areas whose names match a search text.
class LoadsheddingAreaOstraneWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit LoadsheddingAreaOstraneWorker(QObject* parent);

signals:
    void Loadsheddingarearetrieved(bool Status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit Loadsheddingarearetrieved(status, table); }
};
