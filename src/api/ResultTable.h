#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>
#include <memory>

// Rows of strings delivered by list, look-up and enable/disable workers. Row 0 of a list holds the keys.
using ResultTable = std::shared_ptr<QVector<QVector<QString>>>;

Q_DECLARE_METATYPE(ResultTable)

ResultTable MakeResultTable();
ResultTable MakeMessageTable(const QString& message);

// Registers the result table and the integer vector with the meta-type system; safe to call more than once.
void RegisterResultTableMetaTypes();
