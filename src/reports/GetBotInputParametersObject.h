#pragma once

#include "api/RequestObject.h"

// The body that asks for one kind of input parameters of a bot; every kind takes the same body.
class GetBotInputParametersObject : public IdRequestObject
{
    Q_OBJECT

public:
    explicit GetBotInputParametersObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("BotID"), parent)
    {
    }

    void SetBotID(int botID) { SetId(botID); }
};
