#pragma once

#include "api/RequestObject.h"

// The body of the template-parameter look-up: the chosen software version.
class GetTemplateParametersObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetTemplateParametersObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("SoftwareVersionID"), parent)
    {
    }

    void SetSoftwareVersionID(int id) { SetId(id); }
};
