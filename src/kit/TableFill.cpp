#include "kit/TableFill.h"

#include "kit/ShownText.h"
#include "kit/TableHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStandardItemModel>

namespace TableFill {
namespace {

// Deletes a replaced model once nothing can be inside one of its signals any more.
void DropReplaced(QObject* replaced, const QObject* owner)
{
    if (replaced && replaced->parent() == owner)
        replaced->deleteLater();
}

} // namespace

QStandardItemModel* IntoComboBox(QComboBox* comboBox, ResultTable table, int column, Current current)
{
    QPointer<QAbstractItemModel> replaced = comboBox->model();
    QStandardItemModel* model = CreateTableModel(table);
    model->setParent(comboBox);
    // The box shows the names capped; the other columns (IDs, codes) stay as they came.
    ShownText::CapColumn(model, column);
    // What the user types into an editable box never becomes an item.
    if (comboBox->isEditable())
        comboBox->setInsertPolicy(QComboBox::NoInsert);
    comboBox->setModel(model);
    comboBox->setModelColumn(column);
    if (current == Current::None)
        comboBox->setCurrentIndex(-1);
    DropReplaced(replaced, comboBox);
    return model;
}

QStandardItemModel* IntoView(QAbstractItemView* view, ResultTable table)
{
    QStandardItemModel* model = CreateTableModel(table);
    IntoView(view, model);
    return model;
}

void IntoView(QAbstractItemView* view, QStandardItemModel* model)
{
    QPointer<QAbstractItemModel> replaced = view->model();
    QPointer<QItemSelectionModel> replacedSelection = view->selectionModel();
    model->setParent(view);
    ShownText::CapCells(view);
    view->setModel(model);
    // The view makes a new selection model for every model and leaves the old one to its owner.
    if (replacedSelection && replacedSelection != view->selectionModel())
        replacedSelection->deleteLater();
    DropReplaced(replaced, view);
}

} // namespace TableFill
