#pragma once

#include "api/RequestObject.h"

// The body of the command template list: the templates depend on the band's target and control type.
class GetControlCommandsObject : public RequestObject
{
    Q_OBJECT

public:
    explicit GetControlCommandsObject(QObject* parent = nullptr) : RequestObject(parent) {}

    void SetTargetAndType(int controlTargetID, int controlTypeID)
    {
        ControlTargetID = controlTargetID;
        ControlTypeID = controlTypeID;
    }

protected:
    QJsonObject ToJsonObject() const override
    {
        return {{QStringLiteral("ControlTargetID"), ControlTargetID},
                {QStringLiteral("ControlTypeID"), ControlTypeID}};
    }

private:
    int ControlTargetID = 0;
    int ControlTypeID = 0;
};
