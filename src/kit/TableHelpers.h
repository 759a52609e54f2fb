#pragma once

#include "api/ResultTable.h"

#include <QString>

class QStandardItemModel;

// Row 0 of a list table holds the column names; the later rows hold the records. A new model without
// parent (the caller owns it); a data row wider than row 0 adds columns without header labels.
QStandardItemModel* CreateTableModel(ResultTable table);

// Every cell of every row, each followed by "\r\n": the text of a failure box.
QString GetTableText(ResultTable table);
