#pragma once

#include "api/ListWorker.h"

// The template parameters of one software version, in the columns of the device editor's parameter table.
class GetTemplateParametersWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetTemplateParametersWorker(QObject* parent);

signals:
    void AllTemplateParamsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllTemplateParamsReady(status, table); }
};
