/*
 * Lists load-shedding areas from the search endpoint as ID, name and region, all as text.
 */
#include "solar/LoadsheddingAreaOstraneWorker.h"

#include "api/Endpoints.h"

LoadsheddingAreaOstraneWorker::LoadsheddingAreaOstraneWorker(QObject* parent)
    : ListWorker(parent, Endpoint::SEARCH_LOADSHEDDING_AREAS,
                 {{QStringLiteral("ID"), ListColumn::Text},
                  {QStringLiteral("Name"), ListColumn::Text},
                  {QStringLiteral("Region"), ListColumn::Text}})
{
}
