#pragma once

#include "api/ResultTable.h"

class QAbstractItemView;
class QComboBox;
class QStandardItemModel;

// Puts a look-up's result table into a combo box or a view. The new model is a child of the widget, and
// the model it replaces is deleted when this helper put it there (with the view's old selection model),
// so repeated look-ups leave nothing behind. Both return the new model; column 0 holds the record IDs.
namespace TableFill {

// Which row a filled combo box starts on.
enum class Current
{
    None,    // no current item: the user must choose
    FirstRow // the first row, as a combo box does by itself
};

// Shows model column `column` (the name).
QStandardItemModel* IntoComboBox(QComboBox* comboBox, ResultTable table, int column = 1,
                                 Current current = Current::None);
QStandardItemModel* IntoView(QAbstractItemView* view, ResultTable table);
// The same for a model made elsewhere: the view's widget takes it over.
void IntoView(QAbstractItemView* view, QStandardItemModel* model);

} // namespace TableFill
