#pragma once

#include "api/RequestObject.h"

// The body of the software-version look-up: the chosen hardware version.
class GetSoftwareVersionsObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetSoftwareVersionsObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("HardwareVersionID"), parent)
    {
    }

    void SetHardwareVersionID(int id) { SetId(id); }
};
