#pragma once

#include <QObject>

class QWidget;

// A style sheet that sets a text colour paints placeholder text in that same colour, so a hint such as
// "0XXXXXXXXX" reads like typed text, and Qt 5 style sheets cannot name the placeholder colour. While a
// style sheet applies, this gives every text field a placeholder colour halfway between its own text
// and background colours, per colour group, whatever the theme.
class PlaceholderTint : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application from now on; a second call adds nothing.
    static void Install();

    // The placeholder colour for a text colour on a background colour.
    static QColor Between(const QColor& text, const QColor& background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PlaceholderTint(QObject* parent);
    static void Tint(QWidget* field);
};
