/*
 * Builds a time band's create or edit body; SetTimeControlObject stores the record, whose common
 * part, IO command keys and Timestamp form the body.
 */
#pragma once

#include "control/ControlBandObject.h"

// The create/edit body of a time band.
class AlterTimeControlBandObject : public CommandBandObject<stCTRL_TIME_OBJECT>
{
    Q_OBJECT

public:
    AlterTimeControlBandObject(QObject* parent, bool isUpdate)
        : CommandBandObject<stCTRL_TIME_OBJECT>(parent, isUpdate, CTRL_TYPE_TIME)
    {
    }

    void SetTimeControlObject(const stCTRL_TIME_OBJECT& band) { SetRecord(band); }
};
