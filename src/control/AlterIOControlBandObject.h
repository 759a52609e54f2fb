/*
 * Builds an IO band's create or edit body; SetIOControlObject stores the record, whose common part
 * and IO command keys form the body.
 */
#pragma once

#include "control/ControlBandObject.h"

// The create/edit body of an IO band.
class AlterIOControlBandObject : public CommandBandObject<stCTRL_IO_OBJECT>
{
    Q_OBJECT

public:
    AlterIOControlBandObject(QObject* parent, bool isUpdate)
        : CommandBandObject<stCTRL_IO_OBJECT>(parent, isUpdate, CTRL_TYPE_IO)
    {
    }

    void SetIOControlObject(const stCTRL_IO_OBJECT& band) { SetRecord(band); }
};
