#pragma once

#include "api/RequestObject.h"
#include "reports/stSERV_OBJECT.h"

// The body of a report create or edit. Server IDs go out only when editing: a new report, and the parts
// added to it, have none yet.
class AlterServiceObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    AlterServiceObject(QObject* parent, bool isUpdate);

    void SetReportObject(const stSERV_OBJECT& report) { this->report = report; }

protected:
    QJsonObject Fields() const override;

private:
    QJsonObject ReportObject() const;
    QJsonObject ServiceObject(const stSERV_SERVICE_ITEM& service) const;
    QJsonObject BotObject(const stSERV_BOT_ITEM& bot) const;
    QJsonObject DataPlotObject(const stSERV_DATA_PLOT_ITEM& plot) const;

    bool isUpdate;
    stSERV_OBJECT report;
};
