/*
 * Builds an inverter band's create or edit body for the SunSynk/Deye type; SetSunSynkControlObject
 * stores the record, whose common part and command data form the body.
 */
#pragma once

#include "control/ControlBandObject.h"

// The create/edit body of an inverter band.
class AlterSunSynkDeyeControlBandObject : public CommandBandObject<stCTRL_SUNSYNCDEYE_OBJECT>
{
    Q_OBJECT

public:
    AlterSunSynkDeyeControlBandObject(QObject* parent, bool isUpdate)
        : CommandBandObject<stCTRL_SUNSYNCDEYE_OBJECT>(parent, isUpdate, CTRL_TYPE_SUNSYNK_DEYE)
    {
    }

    void SetSunSynkControlObject(const stCTRL_SUNSYNCDEYE_OBJECT& band) { SetRecord(band); }
};
