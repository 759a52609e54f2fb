/*
 * Checks how TableFill turns a result table, whose first row holds the column keys, into a model
 * for a combo box or a table view. Each call installs a new model and returns it. The model it
 * replaces, and for a view its selection model, is deleted, but a model the widget got elsewhere
 * is neither filled nor deleted.
 */
#include "kit/TableFill.h"

#include <QComboBox>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

ResultTable Table(const QVector<QVector<QString>>& rows)
{
    ResultTable table = MakeResultTable();
    *table = rows;
    return table;
}

// A key row and two data rows, so a filled box shows two items.
const QVector<QVector<QString>> kSites{{"OrganisationID", "Name"}, {"1", "North"}, {"2", "South"}};

} // namespace

class TestTableFill : public QObject
{
    Q_OBJECT

private slots:
    void comboBox_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("index");
        QTest::newRow("no current item") << int(TableFill::Current::None) << -1;
        QTest::newRow("first row") << int(TableFill::Current::FirstRow) << 0;
    }
    void comboBox()
    {
        QFETCH(int, current);
        QFETCH(int, index);

        QComboBox box;
        QStandardItemModel* first =
            TableFill::IntoComboBox(&box, Table(kSites), 1, static_cast<TableFill::Current>(current));
        QCOMPARE(box.model(), first);
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.itemText(1), QStringLiteral("South"));
        QCOMPARE(box.currentIndex(), index);

        QPointer<QStandardItemModel> replaced = first;
        QStandardItemModel* second =
            TableFill::IntoComboBox(&box, Table({{"OrganisationID", "Name"}, {"3", "East"}}));
        QCOMPARE(box.model(), second);
        QCOMPARE(second->index(0, 0).data().toString(), QStringLiteral("3"));
        // QTRY_VERIFY keeps the event loop running, so a deletion deferred through it is still
        // seen.
        QTRY_VERIFY(replaced.isNull());
    }

    void viewDropsReplacedModelAndSelection()
    {
        QTableView view;
        TableFill::IntoView(&view, Table(kSites));
        QPointer<QAbstractItemModel> replaced = view.model();
        QPointer<QItemSelectionModel> replacedSelection = view.selectionModel();
        QStandardItemModel* model = TableFill::IntoView(&view, Table(kSites));
        QCOMPARE(view.model(), model);
        QCOMPARE(model->rowCount(), 2);
        QTRY_VERIFY(replaced.isNull());
        QTRY_VERIFY(replacedSelection.isNull());
    }

    // A model the widget did not get from here is its owner's to delete.
    void foreignModelIsLeftAlone()
    {
        QStandardItemModel foreign;
        QComboBox box;
        box.setModel(&foreign);
        TableFill::IntoComboBox(&box, Table(kSites));
        // Lets deferred deletions run; the rows must go into the new model, not into this one.
        QTest::qWait(10);
        QCOMPARE(foreign.rowCount(), 0);
    }
};

QTEST_MAIN(TestTableFill)
#include "tst_tablefill.moc"
