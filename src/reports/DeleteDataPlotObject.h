#pragma once

#include "api/RequestObject.h"

// The body of one data plot delete.
class DeleteDataPlotObject : public AuditedIdRequestObject
{
    Q_OBJECT

public:
    explicit DeleteDataPlotObject(QObject* parent = nullptr)
        : AuditedIdRequestObject(QStringLiteral("DataPlotID"), parent)
    {
    }

    void SetDataPlotID(int dataPlotID) { SetId(dataPlotID); }
};
