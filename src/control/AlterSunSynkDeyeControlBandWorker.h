/*
 * A worker for the SunSynk/Deye control type; EmitResult passes each outcome's status and message
 * on as SunSynkDeyeControlBandAltered, the signal a listener connects to for inverter bands.
 */
#pragma once

#include "control/AlterControlBandWorker.h"

// Creates or edits SunSynk/Deye inverter control bands.
class AlterSunSynkDeyeControlBandWorker : public AlterControlBandWorker
{
    Q_OBJECT

public:
    AlterSunSynkDeyeControlBandWorker(QObject* parent, bool isUpdate)
        : AlterControlBandWorker(parent, isUpdate, CTRL_TYPE_SUNSYNK_DEYE)
    {
    }

signals:
    void SunSynkDeyeControlBandAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override
    {
        emit SunSynkDeyeControlBandAltered(status, message);
    }
};
