/*
 * Caps what fields, combo boxes and list cells show of a text at MaxCharacters, and cells also at
 * MaxLines lines, with "…" where the text was cut, while the whole text stays reachable. A line
 * edit keeps both the whole and the capped text as dynamic properties, and Kept compares the
 * field's current text with the capped one to tell whether the user has edited it. Combo box items
 * and model items keep a cut text under FullTextRole, which Full reads back, falling back to the
 * display text. CapCells and CapViews give views a CappedTextDelegate.
 */
#include "kit/ShownText.h"

#include "kit/CappedTextDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QModelIndex>
#include <QStandardItemModel>
#include <QVariant>

namespace ShownText {
namespace {

// A field that was never capped, or was last shown a short text, has neither property.
const char* const KeptProperty = "kelvraKeptText";
const char* const ShownProperty = "kelvraShownText";

// For a 4,005-character text, CutAt(text, 4000) gives 4000 characters plus "…", or 3999 plus "…"
// when index 3999 holds a high surrogate.
QString CutAt(const QString& text, int end)
{
    // Never cut a character in two.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

bool IsLineBreak(QChar character)
{
    return character == QLatin1Char('\n') || character == QChar::LineSeparator ||
           character == QChar::ParagraphSeparator;
}

} // namespace

QString Capped(const QString& text)
{
    return text.size() <= MaxCharacters ? text : CutAt(text, MaxCharacters);
}

QString Cell(const QString& text, int maxCharacters)
{
    // Zero or a negative count still shows one character; a count above MaxCharacters is held at
    // MaxCharacters.
    const int limit = qBound(1, maxCharacters, MaxCharacters);
    const int end = qMin(text.size(), limit);
    int lines = 1;
    for (int i = 0; i < end; ++i) {
        if (IsLineBreak(text.at(i)) && ++lines > MaxLines)
            return CutAt(text, i);
    }
    return text.size() <= limit ? text : CutAt(text, limit);
}

void Show(QLineEdit* edit, const QString& text)
{
    if (text.size() <= MaxCharacters) {
        // Clearing both properties keeps Kept from returning the whole text of an earlier long
        // text.
        edit->setProperty(KeptProperty, QVariant());
        edit->setProperty(ShownProperty, QVariant());
        edit->setText(text);
        return;
    }
    const QString shown = Capped(text);
    edit->setProperty(KeptProperty, text);
    edit->setProperty(ShownProperty, shown);
    edit->setText(shown);
    // Shows the capped text from its start rather than from its end.
    edit->setCursorPosition(0);
}

QString Kept(const QLineEdit* edit)
{
    const QString text = edit->text();
    const QVariant shown = edit->property(ShownProperty);
    // Once the user changes a cut text, what the field shows is what the user wants.
    if (shown.isValid() && shown.toString() == text)
        return edit->property(KeptProperty).toString();
    return text;
}

void Show(QComboBox* comboBox, const QString& text)
{
    if (QLineEdit* edit = comboBox->lineEdit())
        Show(edit, text);
    else
        comboBox->setCurrentText(Capped(text));
}

QString Kept(const QComboBox* comboBox)
{
    const int row = comboBox->currentIndex();
    // currentIndex() is -1 when there is no current item, which gives an invalid index here.
    const QModelIndex item = row < 0 ? QModelIndex() : comboBox->model()->index(row, comboBox->modelColumn());
    const QLineEdit* edit = comboBox->lineEdit();
    // A field that shows the current item stands for the item.
    if (!edit || (item.isValid() && edit->text() == item.data(Qt::DisplayRole).toString()))
        return item.isValid() ? Full(item) : QString();
    return Kept(edit);
}

void AddItem(QComboBox* comboBox, const QString& text)
{
    comboBox->addItem(Capped(text));
    if (text.size() > MaxCharacters)
        comboBox->setItemData(comboBox->count() - 1, text, FullTextRole);
}

void CapColumn(QStandardItemModel* model, int column)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* item = model->item(row, column);
        if (!item || item->text().size() <= MaxCharacters)
            continue;
        const QString text = item->text();
        item->setData(text, FullTextRole);
        item->setText(Capped(text));
    }
}

QString Full(const QModelIndex& index)
{
    const QVariant full = index.data(FullTextRole);
    return full.isValid() ? full.toString() : index.data(Qt::DisplayRole).toString();
}

void CapCells(QAbstractItemView* view)
{
    // Views that already have the delegate are skipped, so repeated calls add no second delegate.
    if (!qobject_cast<CappedTextDelegate*>(view->itemDelegate()))
        view->setItemDelegate(new CappedTextDelegate(view));
}

void CapViews(QWidget* widget)
{
    for (QAbstractItemView* view : widget->findChildren<QAbstractItemView*>())
        CapCells(view);
}

} // namespace ShownText
