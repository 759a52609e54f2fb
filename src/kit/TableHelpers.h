#pragma once

#include "api/ResultTable.h"

#include <QString>

class QStandardItemModel;
class QWidget;

// Row 0 of a list table holds the column names; the later rows hold the records. A new model without
// parent (the caller owns it); a data row wider than row 0 adds columns without header labels.
QStandardItemModel* CreateTableModel(ResultTable table);

// Every cell of every row, each followed by "\r\n": the text of a failure box.
QString GetTableText(ResultTable table);

// Rows come in the server's order, and a sortable table shows them so until the user clicks a column:
// clears the sort indicator that enabling sorting puts on column 0 of every sortable table in `root`.
void ShowArrivalOrder(QWidget* root);
