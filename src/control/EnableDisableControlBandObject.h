#pragma once

#include "api/RequestObject.h"

#include <QList>

// The body of one enable/disable of several control bands; an empty reason is left out.
class EnableDisableControlBandObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    explicit EnableDisableControlBandObject(QObject* parent = nullptr) : AuditedRequestObject(parent) {}

    // IDs keep the order of the calls, repeats included.
    void AddControlBandID(int controlBandID) { ControlBandIDs.append(controlBandID); }

protected:
    QJsonObject Fields() const override;
    QJsonObject ToJsonObject() const override;

private:
    QList<int> ControlBandIDs;
};
