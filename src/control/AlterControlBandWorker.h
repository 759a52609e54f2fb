#pragma once

#include "api/EnvelopeChangeWorker.h"
#include "control/stCTRL_OBJECT.h"

// Creates or edits control bands of one command kind; the edit flag, fixed for the worker's life, picks
// the endpoint and the success text.
class AlterControlBandWorker : public EnvelopeChangeWorker
{
    Q_OBJECT

public:
    bool IsUpdate() const { return isUpdate; }
    int ControlTypeID() const { return controlTypeID; }

protected:
    AlterControlBandWorker(QObject* parent, bool isUpdate, int controlTypeID);

private:
    bool isUpdate;
    int controlTypeID;
};
