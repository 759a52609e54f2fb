#pragma once

#include "api/ListWorker.h"

// The devices the logged-in user may see, for the device list. Every column is read as text.
class GetDevicesWorker : public ListWorker
{
    Q_OBJECT

public:
    GetDevicesWorker(QObject* parent, QString jwt);

signals:
    void AllDevicesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllDevicesReady(status, table); }
};
