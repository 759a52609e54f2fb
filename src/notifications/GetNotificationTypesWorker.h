#pragma once

#include "api/ListWorker.h"

// The notification types a band can be made for.
class GetNotificationTypesWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetNotificationTypesWorker(QObject* parent);

signals:
    void AllNotificationTypesReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllNotificationTypesReady(status, table); }
};
