#pragma once

#include "api/RequestObject.h"

// The body of the hardware-version look-up: the chosen configuration number.
class GetHardwareVesionsObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetHardwareVesionsObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("ConfigNumberID"), parent)
    {
    }

    void SetConfigNumberID(int id) { SetId(id); }
};
