/*
 * Builds empty and one-cell result tables, and registers the table and integer-vector types with
 * the meta-type system under the names given.
 */
#include "api/ResultTable.h"

ResultTable MakeResultTable()
{
    return std::make_shared<QVector<QVector<QString>>>();
}

ResultTable MakeMessageTable(const QString& message)
{
    ResultTable table = MakeResultTable();
    table->append(QVector<QString>{message});
    return table;
}

void RegisterResultTableMetaTypes()
{
    qRegisterMetaType<QVector<int>>("QVector");
    qRegisterMetaType<ResultTable>("shared_ptr<QVector<QVector<QString>>>");
}
