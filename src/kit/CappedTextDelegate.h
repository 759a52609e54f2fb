#pragma once

#include <QStyledItemDelegate>

// Paints and measures a cell with its shown text (ShownText::Cell) instead of the whole text, and keeps a
// row at most ShownText::MaxLines lines high: word-wrapped cells whose rows fit their contents otherwise
// lay out every character of a megabyte text on each paint. The model keeps the whole text.
class CappedTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CappedTextDelegate(QObject* parent);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
