#pragma once

#include "api/DetailWorker.h"
#include "notifications/stNOTIF_OBJECT.h"

// One notification band with its trigger zones and severities, for the band editor.
class GetNotificationDetailWorker : public DetailWorker
{
    Q_OBJECT

public:
    explicit GetNotificationDetailWorker(QObject* parent);

    // The record held in a details payload ({"NotificationDetails": {...}}); missing parts read as empty.
    static stNOTIF_OBJECT ReadNotification(const QJsonObject& info);

signals:
    void NotificationDetailsReady(bool Status, stNOTIF_OBJECT notification, QString msg);

protected:
    void EmitDetails(bool status, const QJsonObject& info, const QString& message) override;
};
