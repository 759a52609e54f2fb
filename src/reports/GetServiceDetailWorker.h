#pragma once

#include "api/DetailWorker.h"
#include "reports/stSERV_OBJECT.h"

// One report with its recipients and its attachments of bots and data plots, for the report editor.
class GetServiceDetailWorker : public DetailWorker
{
    Q_OBJECT

public:
    explicit GetServiceDetailWorker(QObject* parent);

    // The record held in a details payload ({"ReportDetails": {...}}); missing or mistyped parts read as
    // empty, and every element of a list yields an item, in the server's order.
    static stSERV_OBJECT ReadReport(const QJsonObject& info);

signals:
    void ServcieDetailsReady(bool Status, stSERV_OBJECT service, QString msg);

protected:
    void EmitDetails(bool status, const QJsonObject& info, const QString& message) override;
};
