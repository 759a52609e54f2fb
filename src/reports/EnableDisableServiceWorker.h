#pragma once

#include "api/EnableDisableWorker.h"

// Enables or disables reports; the answer names each report the server left unchanged.
class EnableDisableServiceWorker : public EnableDisableWorker
{
    Q_OBJECT

public:
    explicit EnableDisableServiceWorker(QObject* parent);
};
