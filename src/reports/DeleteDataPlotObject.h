#pragma once

#include "api/RequestObject.h"

// The body of one data plot delete.
class DeleteDataPlotObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit DeleteDataPlotObject(QObject* parent = nullptr);

    void SetDataPlotID(int dataPlotID) { DataPlotID = dataPlotID; }

protected:
    QJsonObject Fields() const override;

private:
    qint32 DataPlotID = 0;
};
