#pragma once

#include "api/RequestObject.h"

// The body of one enable/disable of several control bands; an empty reason is left out.
class EnableDisableControlBandObject : public AuditedIdListRequestObject
{
    Q_OBJECT

public:
    explicit EnableDisableControlBandObject(QObject* parent = nullptr)
        : AuditedIdListRequestObject(QStringLiteral("ControlBandIDs"), parent)
    {
    }

    void AddControlBandID(int controlBandID) { AddId(controlBandID); }
};
