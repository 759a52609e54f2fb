#pragma once

#include "api/EnableDisableWorker.h"

// Enables or disables several control bands in one request; each band the server did not change
// gets a failure text.
class EnableDisableControlBandWorker : public EnableDisableWorker
{
    Q_OBJECT

public:
    explicit EnableDisableControlBandWorker(QObject* parent)
        : EnableDisableWorker(parent, Endpoint::ENABLE_DISABLE_CONTROL_BAND, QStringLiteral("Control band"),
                              QStringLiteral("ControlBandID"),
                              QStringLiteral(" could not be enabled/disabled."))
    {
    }
};
