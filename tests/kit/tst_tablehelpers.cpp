/*
 * Checks the two ways a ResultTable is read. GetTableText runs through every cell of every row,
 * and CreateTableModel turns the first row into header labels and the rest into plain-text items
 * of a model with no parent. The data rows pin the edge cases: empty tables, a key row alone, and
 * data rows wider or narrower than the key row.
 */
#include "kit/TableHelpers.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using Rows = QVector<QVector<QString>>;
// Lets Rows be a QTest data column.
Q_DECLARE_METATYPE(Rows)

namespace {

ResultTable Table(const Rows& rows)
{
    ResultTable table = MakeResultTable();
    *table = rows;
    return table;
}

// Where no header item was set, headerData falls back to the section number counted from 1, which
// the "wider data row" case relies on.
QStringList HeaderLabels(const QStandardItemModel& model)
{
    QStringList labels;
    for (int column = 0; column < model.columnCount(); ++column)
        labels << model.headerData(column, Qt::Horizontal).toString();
    return labels;
}

// Reads through index(), so a cell with no item reads as an empty string.
QList<QStringList> Cells(const QStandardItemModel& model)
{
    QList<QStringList> cells;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(row, column).data().toString();
        cells << texts;
    }
    return cells;
}

} // namespace

class TestTableHelpers : public QObject
{
    Q_OBJECT

private slots:
    void tableText_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty table") << Rows() << QString();
        // Each cell, not each row, ends in CR LF: a row with no cells adds nothing, while an empty
        // cell still adds its line end.
        QTest::newRow("server message") << Rows{{"Access denied."}} << "Access denied.\r\n";
        QTest::newRow("cells and rows alike") << Rows{{"a", "b"}, {"c"}} << "a\r\nb\r\nc\r\n";
        QTest::newRow("empty row adds nothing") << Rows{{}} << QString();
        QTest::newRow("empty cells keep their line ends") << Rows{{"", "x"}} << "\r\nx\r\n";
    }
    void tableText()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, expected);
        QCOMPARE(GetTableText(Table(rows)), expected);
    }

    void tableModel_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QList<QStringList>>("cells");

        QTest::newRow("empty table: no header, no rows") << Rows() << QStringList() << QList<QStringList>();
        QTest::newRow("key row only") << Rows{{"UserID", "Email", "Title"}}
                                      << QStringList{"UserID", "Email", "Title"} << QList<QStringList>();
        QTest::newRow("list") << Rows{{"UserID", "Email"}, {"7", "ann@example.com"}, {"9", "bob@example.com"}}
                              << QStringList{"UserID", "Email"}
                              << QList<QStringList>{{"7", "ann@example.com"}, {"9", "bob@example.com"}};
        // Columns beyond the key row show the view's default section numbers.
        QTest::newRow("wider data row")
            << Rows{{"ID"}, {"1", "extra", "more"}, {"2"}} << QStringList{"ID", "2", "3"}
            << QList<QStringList>{{"1", "extra", "more"}, {"2", "", ""}};
        // A data row shorter than the key row is padded with empty cells up to the key row's
        // width.
        QTest::newRow("narrower data row")
            << Rows{{"A", "B"}, {"only"}} << QStringList{"A", "B"} << QList<QStringList>{{"only", ""}};
    }
    void tableModel()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, header);
        QFETCH(QList<QStringList>, cells);

        std::unique_ptr<QStandardItemModel> model(CreateTableModel(Table(rows)));
        QVERIFY(model);
        // No parent, so the unique_ptr above owns and deletes the model.
        QCOMPARE(model->parent(), nullptr);
        QCOMPARE(HeaderLabels(*model), header);
        QCOMPARE(Cells(*model), cells);
        // Header items exist only for the key row's cells.
        const int keys = rows.isEmpty() ? 0 : rows.first().size();
        for (int column = 0; column < model->columnCount(); ++column)
            QCOMPARE(model->horizontalHeaderItem(column) != nullptr, column < keys);
    }

    void tableModelItemsArePlainText()
    {
        std::unique_ptr<QStandardItemModel> model(CreateTableModel(Table({{"Name"}, {"<b>x</b>"}})));
        const QStandardItem* item = model->item(0, 0);
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("<b>x</b>"));
        // Markup stays literal text, the flags are those of a default item, and no data sits under
        // Qt::UserRole + 1.
        QCOMPARE(item->flags(), QStandardItem().flags());
        QVERIFY(!item->data(Qt::UserRole + 1).isValid());
    }
};

// Only a core application is made, since no widget is shown.
QTEST_GUILESS_MAIN(TestTableHelpers)
#include "tst_tablehelpers.moc"
