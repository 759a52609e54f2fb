/*
 * A worker for the IO control type; EmitResult passes each outcome's status and message on as
 * IOControlBandAltered, the signal a listener connects to for IO bands.
 */
#pragma once

#include "control/AlterControlBandWorker.h"

// Creates or edits IO control bands.
class AlterIOControlBandWorker : public AlterControlBandWorker
{
    Q_OBJECT

public:
    AlterIOControlBandWorker(QObject* parent, bool isUpdate)
        : AlterControlBandWorker(parent, isUpdate, CTRL_TYPE_IO)
    {
    }

signals:
    void IOControlBandAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit IOControlBandAltered(status, message); }
};
