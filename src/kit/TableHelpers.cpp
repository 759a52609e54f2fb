#include "kit/TableHelpers.h"

#include <QHeaderView>
#include <QList>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>

QStandardItemModel* CreateTableModel(ResultTable table)
{
    auto* model = new QStandardItemModel;
    if (!table || table->isEmpty())
        return model;

    const QVector<QVector<QString>>& rows = *table;
    int width = 0;
    for (const QVector<QString>& row : rows)
        width = qMax(width, row.size());

    // The model is new, so no view listens yet. One appendRow per row costs less than an item-by-item
    // setItem, which announces every cell as a change of layout and data.
    model->setColumnCount(width);
    const QVector<QString>& keys = rows.first();
    for (int column = 0; column < keys.size(); ++column)
        model->setHorizontalHeaderItem(column, new QStandardItem(keys.at(column)));

    // One list serves every row (the model copies the pointers out of it), so a row costs no list of its own.
    QList<QStandardItem*> items;
    for (int i = 1; i < rows.size(); ++i) {
        const QVector<QString>& row = rows.at(i);
        if (items.size() != row.size()) {
            items.clear();
            items.reserve(row.size());
            for (int j = 0; j < row.size(); ++j)
                items.append(nullptr);
        }
        for (int j = 0; j < row.size(); ++j)
            items[j] = new QStandardItem(row.at(j));
        model->appendRow(items);
    }
    return model;
}

QString GetTableText(ResultTable table)
{
    QString text;
    if (!table)
        return text;
    const QString lineEnd = QStringLiteral("\r\n");
    for (const QVector<QString>& row : *table) {
        for (const QString& cell : row) {
            text += cell;
            text += lineEnd;
        }
    }
    return text;
}

void ShowArrivalOrder(QWidget* root)
{
    QList<QTableView*> tables = root->findChildren<QTableView*>();
    if (auto* table = qobject_cast<QTableView*>(root))
        tables.prepend(table);
    for (QTableView* table : tables) {
        if (table->isSortingEnabled())
            table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
}
