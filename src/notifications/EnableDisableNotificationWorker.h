#pragma once

#include "api/EnableDisableWorker.h"

// Enables or disables notification bands, all chosen bands in one request; the answer names each band
// that the server did not change.
class EnableDisableNotificationWorker : public EnableDisableWorker
{
    Q_OBJECT

public:
    explicit EnableDisableNotificationWorker(QObject* parent);
};
