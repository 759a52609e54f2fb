/*
 * A worker for the RF control type; EmitResult passes each outcome's status and message on as
 * RFControlBandAltered, the signal a listener connects to for RF bands.
 */
#pragma once

#include "control/AlterControlBandWorker.h"

// Creates or edits RF control bands.
class AlterRFControlBandWorker : public AlterControlBandWorker
{
    Q_OBJECT

public:
    AlterRFControlBandWorker(QObject* parent, bool isUpdate)
        : AlterControlBandWorker(parent, isUpdate, CTRL_TYPE_RF)
    {
    }

signals:
    void RFControlBandAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit RFControlBandAltered(status, message); }
};
