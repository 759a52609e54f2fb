#pragma once

#include "api/ListWorker.h"

// Every notification band the logged-in user may see, for the notification list and the control band editor.
class GetNotificationsWorker : public ListWorker
{
    Q_OBJECT

public:
    GetNotificationsWorker(QObject* parent, QString jwt);

signals:
    void AllNotificationsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit AllNotificationsReady(status, table); }
};
