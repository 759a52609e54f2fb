/*
 * Sets up the bots-in-category list with an integer id column and a text name column.
 */
#include "reports/GetBotsInCategoryWorker.h"

#include "api/Endpoints.h"

GetBotsInCategoryWorker::GetBotsInCategoryWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_BOTS_IN_CATEGORY,
                 {{QStringLiteral("BotID"), ListColumn::Integer}, {QStringLiteral("Bot"), ListColumn::Text}})
{
}
