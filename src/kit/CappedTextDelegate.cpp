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

void CappedTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Laying out a text costs by its length, and a cell is painted and measured again and again. No glyph
    // that takes room is narrower than a pixel, so a cell of known width shows no more characters than it
    // has pixels on its lines; the rest would be elided anyway.
    const int width = option->rect.width();
    if (width <= 0 || !(option->features & QStyleOptionViewItem::HasDisplay))
        return;
    const int lines = option->features & QStyleOptionViewItem::WrapText ? ShownText::MaxLines : 1;
    if (option->text.size() > lines * width)
        option->text = ShownText::Cell(option->text, lines * width);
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
