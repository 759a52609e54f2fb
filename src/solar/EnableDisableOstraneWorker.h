#pragma once

#include "api/EnableDisableWorker.h"

// Enables or disables several solar systems in one request. The server answers for the request as a
// whole, so a success carries no per-system texts.
class EnableDisableOstraneWorker : public EnableDisableWorker
{
    Q_OBJECT

public:
    explicit EnableDisableOstraneWorker(QObject* parent)
        : EnableDisableWorker(parent, Endpoint::ENABLE_DISABLE_OSTRANE, QString(), QString(), QString(),
                              false)
    {
    }
};
