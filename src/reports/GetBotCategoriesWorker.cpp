/*
 * Sets up the bot category list with an integer id column and a text name column.
 */
#include "reports/GetBotCategoriesWorker.h"

#include "api/Endpoints.h"

GetBotCategoriesWorker::GetBotCategoriesWorker(QObject* parent)
    : ListWorker(parent, Endpoint::GET_BOT_CATEGORIES,
                 {{QStringLiteral("CategoryID"), ListColumn::Integer},
                  {QStringLiteral("Category"), ListColumn::Text}})
{
}
