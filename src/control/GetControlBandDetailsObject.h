#pragma once

#include "api/RequestObject.h"

// The body of a control band detail request.
class GetControlBandDetailsObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetControlBandDetailsObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("ControlBandID"), parent)
    {
    }

    void SetControlBandID(int controlBandID) { SetId(controlBandID); }
};
