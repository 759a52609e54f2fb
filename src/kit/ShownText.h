#pragma once

#include <QString>
#include <Qt>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QWidget;

// What the program shows of a text, never what it keeps. Server texts can be megabytes long, and laying
// out such a text freezes the window for seconds: a box, a cell, a field or a combo box shows at most
// MaxCharacters of it, and "…" where the rest was left out. The whole text stays in the model or with the
// field, so the search filter matches it and a save sends it back uncut.
namespace ShownText {

constexpr int MaxCharacters = 4000;
// A list row fits at most this many lines of its cells.
constexpr int MaxLines = 4;
// Where a model item whose shown text was cut keeps its whole text.
constexpr int FullTextRole = Qt::UserRole + 0x4b51;

// The text cut after MaxCharacters, never inside a character, with "…" where it was cut.
QString Capped(const QString& text);
// The same, also cut after MaxLines lines: the text of a list cell. A cell that has room for fewer
// characters shows at most `maxCharacters` of them.
QString Cell(const QString& text, int maxCharacters = MaxCharacters);

// Shows a text in a field. When it is too long to show, the field shows it capped and keeps the whole
// text; Kept() gives it back as long as the user has not changed what is shown.
void Show(QLineEdit* edit, const QString& text);
// The text of a field: what the user typed, or the whole text that Show() put there.
QString Kept(const QLineEdit* edit);
// The same for the field of an editable combo box. Kept() gives the whole text of the current item when
// the box shows that item (always, for a box without a field).
void Show(QComboBox* comboBox, const QString& text);
QString Kept(const QComboBox* comboBox);
// Adds an item that shows the text capped and keeps it whole.
void AddItem(QComboBox* comboBox, const QString& text);

// Caps the shown texts of one column of a model (a combo box's list); a cut text keeps its whole text
// under FullTextRole.
void CapColumn(QStandardItemModel* model, int column);
// The whole text of an item that CapColumn() may have cut.
QString Full(const QModelIndex& index);

// The view shows its cells capped (CappedTextDelegate); the same for every view under `widget`.
void CapCells(QAbstractItemView* view);
void CapViews(QWidget* widget);

} // namespace ShownText
