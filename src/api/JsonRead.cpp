#include "api/JsonRead.h"

#include <cmath>
#include <limits>

namespace JsonRead {

qint64 Integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // Outside this range the conversion to a 64-bit integer is undefined, and such IDs do not exist.
    constexpr double limit = 9007199254740992.0; // 2^53
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > limit)
        return 0;
    return static_cast<qint64>(number);
}

int Int32(const QJsonValue& value)
{
    const qint64 number = Integer(value);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

QString IntegerText(const QJsonValue& value)
{
    return QString::number(Integer(value));
}

QString Text(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

bool Flag(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

QString FlagText(const QJsonValue& value)
{
    return Flag(value) ? QStringLiteral("True") : QStringLiteral("False");
}

double Number(const QJsonValue& value)
{
    return value.isDouble() ? value.toDouble() : 0.0;
}

QJsonObject Object(const QJsonValue& value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QString IdText(const QJsonValue& value)
{
    if (!value.isDouble())
        return Text(value);
    const double number = value.toDouble();
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) <= 9007199254740992.0)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number, 'g', 16);
}

} // namespace JsonRead
