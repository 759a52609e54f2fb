#pragma once

#include "api/RequestObject.h"
#include "control/ControlKind.h"
#include "control/stCTRL_OBJECT.h"

// Base of the create/edit bodies of the five command kinds: {<kind's key>: {common part and command
// keys}, "UserEmail", "Reason"}. The edit flag decides whether server IDs are written.
class ControlBandObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    bool IsUpdate() const { return isUpdate; }

    // Replaces the stored common part with a copy, lists included.
    void SetControlObject(const stCTRL_OBJECT& controlObject) { common = controlObject; }
    const stCTRL_OBJECT& ControlObject() const { return common; }

    // The common object of the stored common part: title, trigger with its notification bands or
    // schedules, gateway, target with its header, and the server IDs when editing.
    QJsonObject CommonJsonObject() const { return CommonJsonObject(common, isUpdate); }
    static QJsonObject CommonJsonObject(const stCTRL_OBJECT& band, bool isUpdate);

protected:
    ControlBandObject(QObject* parent, bool isUpdate, int controlTypeID);

    // The band of the last record set: its common part and its kind's command keys.
    virtual stCTRL_OBJECT CommandBand() const = 0;
    virtual QJsonObject CommandKeys() const = 0;
    QJsonObject Fields() const override;

private:
    bool isUpdate;
    QString bodyKey;
    stCTRL_OBJECT common;
};

// The create/edit body of one command kind, holding that kind's command record.
template <typename Record> class CommandBandObject : public ControlBandObject
{
public:
    const Record& Command() const { return record; }

protected:
    CommandBandObject(QObject* parent, bool isUpdate, int controlTypeID)
        : ControlBandObject(parent, isUpdate, controlTypeID)
    {
    }

    // The common part follows the record, so the body always describes the record set last.
    void SetRecord(const Record& band)
    {
        record = band;
        SetControlObject(band);
    }
    stCTRL_OBJECT CommandBand() const override { return record; }
    QJsonObject CommandKeys() const override { return ::CommandKeys(record); }

private:
    Record record;
};
