#include "kit/Validators.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// The validator anchors the pattern at both ends, so only a text that matches as a whole passes;
// a text that could still grow into a match counts as not valid.
bool Matches(const QString& pattern, QRegularExpression::PatternOptions options, const QString& text)
{
    QRegularExpressionValidator validator(QRegularExpression(pattern, options), nullptr);
    QString input = text;
    int position = 0;
    return validator.validate(input, position) == QValidator::Acceptable;
}

} // namespace

bool IsValidPhoneNumber(const QString& text)
{
    return Matches(QStringLiteral("^(0)[1-9][0-9]{8}$"), QRegularExpression::NoPatternOption, text);
}

bool IsValidEmail(const QString& text)
{
    return Matches(QStringLiteral("\\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}\\b"),
                   QRegularExpression::CaseInsensitiveOption, text);
}

bool IsValidName(const QString& text)
{
    // Punctuation, the typographic quotes of word processors, and two Thai symbols.
    return Matches(QStringLiteral("^[^`~@#$%^&*+={}\\[\\]|\\\\/:;\u201C\u2019'\"<,>.\u0E50\u0E3F]*$"),
                   QRegularExpression::NoPatternOption, text);
}

bool IsValidClientNumber(const QString& text)
{
    return Matches(QStringLiteral("(ZPLKN|XXXXX)(-)(\\d+)"), QRegularExpression::NoPatternOption, text);
}
