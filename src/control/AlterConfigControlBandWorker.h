/*
 * Ties the shared create-or-edit band worker to the configuration type and forwards its result as
 * ConfControlBandAltered, the signal a window connects to.
 */
#pragma once

#include "control/AlterControlBandWorker.h"

// Creates or edits configuration control bands.
class AlterConfigControlBandWorker : public AlterControlBandWorker
{
    Q_OBJECT

public:
    AlterConfigControlBandWorker(QObject* parent, bool isUpdate)
        : AlterControlBandWorker(parent, isUpdate, CTRL_TYPE_CONFIG)
    {
    }

signals:
    void ConfControlBandAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit ConfControlBandAltered(status, message); }
};
