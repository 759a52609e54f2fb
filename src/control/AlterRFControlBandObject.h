/*
 * Builds an RF band's create or edit body; SetRFControlObject stores the record, whose common part
 * and command data form the body.
 */
#pragma once

#include "control/ControlBandObject.h"

// The create/edit body of an RF band.
class AlterRFControlBandObject : public CommandBandObject<stCTRL_RF_OBJECT>
{
    Q_OBJECT

public:
    AlterRFControlBandObject(QObject* parent, bool isUpdate)
        : CommandBandObject<stCTRL_RF_OBJECT>(parent, isUpdate, CTRL_TYPE_RF)
    {
    }

    void SetRFControlObject(const stCTRL_RF_OBJECT& band) { SetRecord(band); }
};
