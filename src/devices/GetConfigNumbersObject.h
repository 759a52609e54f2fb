#pragma once

#include "api/RequestObject.h"

// The body of the configuration-number look-up: the chosen device type.
class GetConfigNumbersObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetConfigNumbersObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DeviceTypeID"), parent)
    {
    }

    void SetDeviceTypeID(int id) { SetId(id); }
};
