/*
 * Fixes the command band request to the configuration type, so that one configuration record can
 * be handed over through SetConfigControlObject.
 */
#pragma once

#include "control/ControlBandObject.h"

// The create/edit body of a configuration band.
class AlterConfigControlBandObject : public CommandBandObject<stCTRL_CONF_OBJECT>
{
    Q_OBJECT

public:
    AlterConfigControlBandObject(QObject* parent, bool isUpdate)
        : CommandBandObject<stCTRL_CONF_OBJECT>(parent, isUpdate, CTRL_TYPE_CONFIG)
    {
    }

    void SetConfigControlObject(const stCTRL_CONF_OBJECT& band) { SetRecord(band); }
};
