#pragma once

#include "api/ListWorker.h"

// The bots of one category; the body names the category.
class GetBotsInCategoryWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetBotsInCategoryWorker(QObject* parent);

signals:
    void AllBotsInCategoryReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllBotsInCategoryReady(status, table); }
};
