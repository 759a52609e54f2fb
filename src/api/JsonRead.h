#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The conversions every reply reader uses. The conversion is chosen by the caller, never by the JSON type
// of the value at hand: a value of another type reads as 0, empty or false.
namespace JsonRead {

qint64 Integer(const QJsonValue& value); // whole JSON numbers only, else 0
// Integer() when it fits in 32 bits, else 0: no identifier is that large.
int Int32(const QJsonValue& value);
QString IntegerText(const QJsonValue& value); // Integer() in decimal
QString Text(const QJsonValue& value);        // JSON strings only, else empty
// An identifier as text, whether the JSON holds it as a string or a number; empty for other types.
QString IdText(const QJsonValue& value);
bool Flag(const QJsonValue& value);          // JSON true only
QString FlagText(const QJsonValue& value);   // "True" or "False"
double Number(const QJsonValue& value);      // any JSON number, else 0
QJsonObject Object(const QJsonValue& value); // JSON objects only, else empty

} // namespace JsonRead
