/*
 * A worker for the time control type; EmitResult passes each outcome's status and message on as
 * TimeControlBandAltered, the signal a listener connects to for time bands.
 */
#pragma once

#include "control/AlterControlBandWorker.h"

// Creates or edits time control bands.
class AlterTimeControlBandWorker : public AlterControlBandWorker
{
    Q_OBJECT

public:
    AlterTimeControlBandWorker(QObject* parent, bool isUpdate)
        : AlterControlBandWorker(parent, isUpdate, CTRL_TYPE_TIME)
    {
    }

signals:
    void TimeControlBandAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit TimeControlBandAltered(status, message); }
};
