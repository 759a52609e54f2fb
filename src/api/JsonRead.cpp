/*
 * Reads each JSON value by the type the caller asks for and falls back to 0, empty or false. Every
 * integer reader goes through WholeNumber, which accepts only finite whole numbers no larger than
 * 2^53 in magnitude.
 */
#include "api/JsonRead.h"

#include <cmath>
#include <limits>

namespace JsonRead {
namespace {

// A JSON number that is whole and converts exactly. Outside this range the conversion to a 64-bit
// integer is undefined, and such IDs do not exist.
bool WholeNumber(const QJsonValue& value, qint64* whole)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    constexpr double limit = 9007199254740992.0; // 2^53
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > limit)
        return false;
    *whole = static_cast<qint64>(number);
    return true;
}

} // namespace

qint64 Integer(const QJsonValue& value)
{
    qint64 whole = 0;
    return WholeNumber(value, &whole) ? whole : 0;
}

int Int32(const QJsonValue& value)
{
    const qint64 number = Integer(value);
    // A whole number such as 3000000000 passes Integer but exceeds the int maximum of 2147483647,
    // so it reads as 0.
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
    // A string ID stays as sent, and a bool or null reads as empty through Text.
    if (!value.isDouble())
        return Text(value);
    qint64 whole = 0;
    if (WholeNumber(value, &whole))
        return QString::number(whole);
    // A number that is not whole or is too large, such as 1.5 or 1e20, keeps up to 16 significant
    // digits instead of reading as 0 as Integer would.
    return QString::number(value.toDouble(), 'g', 16);
}

} // namespace JsonRead
