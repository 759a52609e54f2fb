#pragma once

#include "api/RequestObject.h"

// The body of a control band delete: the band, the user and the reason, always all three.
class DeleteControlBandObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteControlBandObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("ControlBandID"), parent)
    {
    }

    void SetControlBandID(int controlBandID) { SetId(controlBandID); }
};
