#include "kit/CappedTextDelegate.h"

#include "kit/ShownText.h"

#include <QApplication>
#include <QStyle>

CappedTextDelegate::CappedTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString CappedTextDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    // Cut before the base class copies the text to replace its line breaks.
    if (value.userType() == QMetaType::QString)
        return QStyledItemDelegate::displayText(ShownText::Cell(value.toString()), locale);
    return QStyledItemDelegate::displayText(value, locale);
}

QSize CappedTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameVMargin, &option, widget) + 1);
    const int highest = ShownText::MaxLines * option.fontMetrics.lineSpacing() + margins;
    size.setHeight(qMin(size.height(), qMax(highest, option.decorationSize.height() + margins)));
    return size;
}
