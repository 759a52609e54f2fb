#include "app/PlaceholderTint.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const char kInstanceName[] = "PlaceholderTint";

bool ShowsPlaceholder(QObject* object)
{
    return qobject_cast<QLineEdit*>(object) || qobject_cast<QPlainTextEdit*>(object) ||
           qobject_cast<QTextEdit*>(object);
}

} // namespace

PlaceholderTint::PlaceholderTint(QObject* parent) : QObject(parent)
{
    setObjectName(QLatin1String(kInstanceName));
}

void PlaceholderTint::Install()
{
    if (!qApp || qApp->findChild<PlaceholderTint*>(QLatin1String(kInstanceName), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new PlaceholderTint(qApp));
}

QColor PlaceholderTint::Between(const QColor& text, const QColor& background)
{
    return QColor((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
                  (text.blue() + background.blue()) / 2);
}

// The style sheet sets a field's palette when it polishes the field, again whenever the sheet changes,
// and each time announces it with a palette change: the tint follows it there.
bool PlaceholderTint::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::PaletteChange) && ShowsPlaceholder(watched) &&
        !qApp->styleSheet().isEmpty())
        Tint(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void PlaceholderTint::Tint(QWidget* field)
{
    QPalette palette = field->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText,
                         Between(palette.color(group, QPalette::Text), palette.color(group, QPalette::Base)));
    // Setting the same colours again would announce a palette change without end.
    if (palette.resolve() != field->palette().resolve() || palette != field->palette())
        field->setPalette(palette);
}
