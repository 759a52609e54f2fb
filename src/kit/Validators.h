#pragma once

#include <QString>

// Client-side forms of the formats the server enforces. Each answers whether the whole text matches.

// Ten digits: 0, then 1 to 9, then eight more.
bool IsValidPhoneNumber(const QString& text);
// A conventional e-mail address; letter case is ignored.
bool IsValidEmail(const QString& text);
// Any number of characters, none of them punctuation the server refuses in names.
bool IsValidName(const QString& text);
// "ZPLKN-" or the placeholder "XXXXX-", then one or more digits.
bool IsValidClientNumber(const QString& text);
