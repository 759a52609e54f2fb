#pragma once

#include "api/RequestObject.h"

// The body of a load-shedding area search; the server spells its one key in lower case.
class LoadsheddingAreaSearchObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit LoadsheddingAreaSearchObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("area"), parent)
    {
        SetId(QString());
    }

    void SetArea(const QString& area) { SetId(area); }
};
