#pragma once

#include "api/ListWorker.h"

// The parameters of one device, for the editors that let the user pick a parameter. The caller sets the
// body from a GetDeviceParametersObject before each send.
class GetDeviceParametersWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetDeviceParametersWorker(QObject* parent);

signals:
    void AllDeviceParametersReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllDeviceParametersReady(status, table); }
    // This endpoint wraps its list: {"Info": {"Parameters": [...]}}.
    QJsonValue ListPayload() const override;
};
