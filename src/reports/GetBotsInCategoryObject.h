#pragma once

#include "api/RequestObject.h"

// The body that asks for the bots of one category.
class GetBotsInCategoryObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetBotsInCategoryObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("CategoryID"), parent)
    {
    }

    void SetCategoryID(int categoryID) { SetId(categoryID); }
};
