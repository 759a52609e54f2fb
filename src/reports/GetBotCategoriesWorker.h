/*
 * Declares the bot category list worker, which hands each loaded table on as
 * AllBotCategoriesReady; the report editor holds one to fill its category choice.
 */
#pragma once

#include "api/ListWorker.h"

// The categories that bots are chosen from.
class GetBotCategoriesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetBotCategoriesWorker(QObject* parent);

signals:
    void AllBotCategoriesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllBotCategoriesReady(status, table); }
};
