// The list road on generated lists, against the plain ways of doing each step: the result table against
// reading every cell by its key, the model against the table, the search and the header sort against the
// stock QSortFilterProxyModel.

#include "api/JsonRead.h"
#include "api/ListWorker.h"
#include "kit/ModelDisposer.h"
#include "kit/ModelFilter.h"
#include "kit/TableHelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const ListColumns kColumns{{QStringLiteral("ID"), ListColumn::Integer},
                           {QStringLiteral("Name"), ListColumn::Text},
                           {QStringLiteral("Enabled"), ListColumn::Flag},
                           {QStringLiteral("Straße"), ListColumn::Text},
                           {QStringLiteral("Count"), ListColumn::Integer},
                           {QStringLiteral("Name"), ListColumn::Text}, // a key listed twice
                           {QStringLiteral("Online"), ListColumn::Flag},
                           {QStringLiteral("Group"), ListColumn::Text}};

// Every cell read by its key, one look-up per cell: the plain reading of a list.
ResultTable PlainTable(const QJsonValue& list, const ListColumns& columns)
{
    ResultTable table = MakeResultTable();
    const QJsonArray elements = list.toArray();
    if (!list.isArray() || elements.isEmpty())
        return table;
    QVector<QString> keys;
    for (const ListColumn& column : columns)
        keys.append(column.key);
    table->append(keys);
    for (const QJsonValue& element : elements) {
        const QJsonObject object = JsonRead::Object(element);
        QVector<QString> row;
        for (const ListColumn& column : columns) {
            const QJsonValue value = object.value(column.key);
            if (column.kind == ListColumn::Integer)
                row.append(JsonRead::IntegerText(value));
            else if (column.kind == ListColumn::Flag)
                row.append(JsonRead::FlagText(value));
            else
                row.append(JsonRead::Text(value));
        }
        table->append(row);
    }
    return table;
}

// A value of any JSON kind, so that each column also meets values of the wrong kind.
QString AnyValue(QRandomGenerator& random, int row)
{
    static const char* const texts[] = {"\"Depot\"",  "\"depot\"",  "\"Zürich\"", "\"東京 North\"",
                                        "\"\"",       "\"Ærø 12\"", "\"a.b\"",    "\"(Pty) Ltd\"",
                                        "\"pump 7\"", "\"Pump 7\"", "\"ZZ top\"", "\"\\u00e9t\\u00e9\""};
    switch (random.bounded(12)) {
    case 0:
        return QStringLiteral("true");
    case 1:
        return QStringLiteral("false");
    case 2:
        return QStringLiteral("null");
    case 3:
        return QString::number(int(random.bounded(2000)) - 1000);
    case 4:
        return QStringLiteral("2.5");
    case 5:
        return QStringLiteral("9007199254740993");
    case 6:
        return QStringLiteral("-4e3");
    case 7:
        return QStringLiteral("{\"x\":1}");
    case 8:
        return QStringLiteral("[1,2]");
    case 9:
        return QStringLiteral("\"%1\"").arg(row % 7);
    default:
        return QLatin1String(texts[random.bounded(12)]);
    }
}

// Elements that mostly share their keys, with members missing, extra, repeated, out of order, of the wrong
// kind, and a few elements that are not objects at all.
QByteArray GeneratedList(int rows, quint32 seed)
{
    QRandomGenerator random(seed);
    const QStringList keys{"ID", "Name", "Enabled", "Straße", "Count", "Online", "Group", "Extra", "name"};
    QString text = QStringLiteral("[");
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            text += QLatin1Char(',');
        if (random.bounded(40) == 0) {
            text += AnyValue(random, row);
            continue;
        }
        // Qt's parser leaks the first of two equal keys when it holds an object or an array: the repeated
        // member here first holds a text.
        const bool repeatName = random.bounded(20) == 0;
        QStringList members;
        for (const QString& key : keys) {
            if (random.bounded(10) == 0)
                continue; // missing
            QString value;
            if (key == QLatin1String("ID") || key == QLatin1String("Count"))
                value = random.bounded(4) ? QString::number(row * 7 - 300) : AnyValue(random, row);
            else if (key == QLatin1String("Enabled") || key == QLatin1String("Online"))
                value = random.bounded(4)
                            ? (random.bounded(2) ? QStringLiteral("true") : QStringLiteral("false"))
                            : AnyValue(random, row);
            else if (key == QLatin1String("Name") && repeatName)
                value = QStringLiteral("\"first %1\"").arg(row);
            else
                value = AnyValue(random, row);
            members << QStringLiteral("\"%1\":%2").arg(key, value);
        }
        if (random.bounded(8) == 0 && !members.isEmpty())
            std::swap(members.first(), members.last());
        if (repeatName)
            members << QStringLiteral("\"Name\":\"repeated %1\"").arg(row);
        text += QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    text += QLatin1Char(']');
    return text.toUtf8();
}

QJsonValue Parse(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("generated list does not parse: %s", qPrintable(error.errorString()));
    return document.array();
}

// The source rows of a proxy, top to bottom.
QVector<int> Order(const QSortFilterProxyModel& proxy)
{
    QVector<int> rows;
    for (int row = 0; row < proxy.rowCount(); ++row)
        rows.append(proxy.mapToSource(proxy.index(row, 0)).row());
    return rows;
}

QSortFilterProxyModel* StockFilter(QAbstractItemModel* model)
{
    auto* stock = new QSortFilterProxyModel;
    stock->setSourceModel(model);
    stock->setFilterKeyColumn(-1);
    stock->setFilterCaseSensitivity(Qt::CaseInsensitive);
    return stock;
}

// A list of `rows` rows of eight short cells, made as a list screen makes it.
QStandardItemModel* LongModel(int rows)
{
    ResultTable table = MakeResultTable();
    table->append({"ID", "Name", "Enabled", "Straße", "Count", "Name", "Online", "Group"});
    for (int row = 0; row < rows; ++row) {
        const QString number = QString::number(row);
        table->append({number, "Row " + number, "true", "Main Road", number, "Row", "false", "North"});
    }
    return CreateTableModel(table);
}

// Looks at `model` before each turn of the event loop in which `disposer` works, and notes its rows
// (-1 once it is gone).
class DisposerTurns : public QObject
{
public:
    DisposerTurns(QObject* disposer, QStandardItemModel* model) : model(model)
    {
        disposer->installEventFilter(this);
    }

    QList<int> rowsBefore;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            rowsBefore.append(model ? model->rowCount() : -1);
        return false;
    }

private:
    QPointer<QStandardItemModel> model;
};

} // namespace

class TestListRoad : public QObject
{
    Q_OBJECT

private slots:
    void tableMatchesReadingEachCellByKey_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("generated list") << GeneratedList(3000, 7);
        QTest::newRow("another seed") << GeneratedList(500, 99);
        QTest::newRow("empty list") << QByteArray("[]");
        QTest::newRow("only non-objects") << QByteArray("[1, \"x\", null, [], true]");
        QTest::newRow("empty objects") << QByteArray("[{}, {}]");
        QTest::newRow("changing keys") << QByteArray(
            "[{\"ID\":1,\"Name\":\"a\"},{\"Name\":\"b\",\"Other\":2},{\"ID\":3},{\"Straße\":\"s\","
            "\"ID\":4},{\"ID\":\"5\",\"Name\":6}]");
    }
    void tableMatchesReadingEachCellByKey()
    {
        QFETCH(QByteArray, json);
        const QJsonValue list = Parse(json);
        const ResultTable table = ListWorker::BuildTable(list, kColumns);
        const ResultTable plain = PlainTable(list, kColumns);
        QCOMPARE(table->size(), plain->size());
        for (int row = 0; row < plain->size(); ++row)
            QCOMPARE(table->at(row), plain->at(row));
    }

    void tableOfSomethingElse()
    {
        QVERIFY(ListWorker::BuildTable(QJsonValue(QJsonObject{{"ID", 1}}), kColumns)->isEmpty());
        QVERIFY(ListWorker::BuildTable(QJsonValue(), kColumns)->isEmpty());
        QVERIFY(ListWorker::BuildTable(QJsonValue(QStringLiteral("[]")), kColumns)->isEmpty());
    }

    void modelHoldsTheCells()
    {
        const ResultTable table = ListWorker::BuildTable(Parse(GeneratedList(800, 3)), kColumns);
        std::unique_ptr<QStandardItemModel> model(CreateTableModel(table));
        QCOMPARE(model->rowCount(), table->size() - 1);
        QCOMPARE(model->columnCount(), kColumns.size());
        for (int column = 0; column < kColumns.size(); ++column)
            QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), kColumns.at(column).key);
        for (int row = 1; row < table->size(); ++row) {
            for (int column = 0; column < kColumns.size(); ++column)
                QCOMPARE(model->item(row - 1, column)->text(), table->at(row).at(column));
        }
    }

    void searchMatchesTheStockFilter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty") << QString();
        QTest::newRow("word") << "depot";
        QTest::newRow("upper case") << "PUMP 7";
        QTest::newRow("non-ASCII") << "zürich";
        QTest::newRow("non-ASCII upper case") << "ÆRØ";
        QTest::newRow("wildcard") << "a.b";
        QTest::newRow("alternatives") << "true|東京";
        QTest::newRow("anchored") << "^-?1";
        QTest::newRow("invalid expression") << "(";
        QTest::newRow("escaped site name") << QRegExp::escape("(Pty) Ltd");
    }
    void searchMatchesTheStockFilter()
    {
        QFETCH(QString, pattern);
        std::unique_ptr<QStandardItemModel> model(
            CreateTableModel(ListWorker::BuildTable(Parse(GeneratedList(2000, 11)), kColumns)));
        ModelFilter filter;
        filter.setSourceModel(model.get());
        std::unique_ptr<QSortFilterProxyModel> stock(StockFilter(model.get()));
        filter.SetFilter(pattern);
        stock->setFilterRegExp(pattern);
        QCOMPARE(Order(filter), Order(*stock));
    }

    // Header clicks in a row: each sort starts from the order the previous one left, so the order of
    // equal cells shows whether the comparison and the stable sort are the stock proxy's.
    void sortMatchesTheStockSort_data()
    {
        QTest::addColumn<bool>("withGaps");
        QTest::addColumn<bool>("withLongTexts");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("full rows") << false << false << QString();
        QTest::newRow("rows with cells missing") << true << false << QString();
        QTest::newRow("while filtered") << false << false << "e";
        QTest::newRow("long texts among short ones") << true << true << QString();
    }
    void sortMatchesTheStockSort()
    {
        QFETCH(bool, withGaps);
        QFETCH(bool, withLongTexts);
        QFETCH(QString, pattern);
        ResultTable table = ListWorker::BuildTable(Parse(GeneratedList(1500, 5)), kColumns);
        if (withLongTexts) {
            // Texts of thousands of characters, some alike up to their last ones, some the same.
            for (int row = 1; row < table->size(); row += 5) {
                for (int column = 0; column < kColumns.size(); ++column) {
                    QString& cell = (*table)[row][column];
                    cell = cell.repeated(5000 / (cell.size() + 1) + 1) + QString::number(row % 4);
                }
            }
        }
        if (withGaps) {
            // Shorter rows leave cells without items, which the proxy sorts after every text.
            for (int row = 1; row < table->size(); row += 3)
                (*table)[row].resize(row % kColumns.size());
        }
        std::unique_ptr<QStandardItemModel> model(CreateTableModel(table));
        ModelFilter filter;
        filter.setSourceModel(model.get());
        std::unique_ptr<QSortFilterProxyModel> stock(StockFilter(model.get()));
        filter.SetFilter(pattern);
        stock->setFilterRegExp(pattern);

        const QVector<QPair<int, Qt::SortOrder>> clicks{
            {2, Qt::AscendingOrder},  {6, Qt::DescendingOrder}, {1, Qt::AscendingOrder},
            {1, Qt::DescendingOrder}, {3, Qt::AscendingOrder},  {0, Qt::AscendingOrder},
            {4, Qt::DescendingOrder}, {7, Qt::AscendingOrder},  {5, Qt::DescendingOrder}};
        for (const auto& click : clicks) {
            filter.sort(click.first, click.second);
            stock->sort(click.first, click.second);
            QCOMPARE(Order(filter), Order(*stock));
        }
        // Case-insensitive and locale-aware sorts compare as the proxy does too.
        filter.setSortCaseSensitivity(Qt::CaseInsensitive);
        stock->setSortCaseSensitivity(Qt::CaseInsensitive);
        filter.sort(1, Qt::AscendingOrder);
        stock->sort(1, Qt::AscendingOrder);
        QCOMPARE(Order(filter), Order(*stock));
        filter.setSortLocaleAware(true);
        stock->setSortLocaleAware(true);
        filter.sort(3, Qt::DescendingOrder);
        stock->sort(3, Qt::DescendingOrder);
        QCOMPARE(Order(filter), Order(*stock));

        // A new search keeps the order of the rows that stay and places the rows that join, as the stock
        // proxy does: descending, then ascending.
        const QStringList searches{"o", "o|t", "", "(", "e", "depot", "^-?1", ""};
        for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
            if (order == Qt::AscendingOrder) {
                filter.sort(2, order);
                stock->sort(2, order);
            }
            for (const QString& next : searches) {
                filter.SetFilter(next);
                stock->setFilterRegExp(next);
                QCOMPARE(Order(filter), Order(*stock));
            }
        }
    }

    // Changed cells are sorted by their new texts: keys read before the change are not used again.
    void sortFollowsChangedCells()
    {
        std::unique_ptr<QStandardItemModel> model(
            CreateTableModel(ListWorker::BuildTable(Parse(GeneratedList(300, 21)), kColumns)));
        ModelFilter filter;
        filter.setSourceModel(model.get());
        std::unique_ptr<QSortFilterProxyModel> stock(StockFilter(model.get()));
        filter.sort(1);
        stock->sort(1);
        QCOMPARE(Order(filter), Order(*stock));

        model->item(0, 1)->setText(QStringLiteral("~ last"));
        model->item(7, 1)->setText(QStringLiteral("!first"));
        QCOMPARE(Order(filter), Order(*stock));
        model->insertRow(3, {new QStandardItem("9"), new QStandardItem("middle")});
        QCOMPARE(Order(filter), Order(*stock));
        model->removeRows(10, 20);
        QCOMPARE(Order(filter), Order(*stock));
        // A new sort role sorts by that role's data, right after a sort by the texts shown.
        for (int row = 0; row < model->rowCount(); row += 4)
            model->item(row, 2)->setData(QString::number(row % 9), Qt::UserRole);
        filter.sort(2, Qt::AscendingOrder);
        stock->sort(2, Qt::AscendingOrder);
        filter.setSortRole(Qt::UserRole);
        stock->setSortRole(Qt::UserRole);
        QCOMPARE(Order(filter), Order(*stock));
        filter.setSortRole(Qt::DisplayRole);
        stock->setSortRole(Qt::DisplayRole);
        QCOMPARE(Order(filter), Order(*stock));

        // Cells that hold numbers are compared as numbers, as the proxy does.
        model->item(4, 1)->setData(5, Qt::DisplayRole);
        model->item(5, 1)->setData(40, Qt::DisplayRole);
        filter.sort(1, Qt::DescendingOrder);
        stock->sort(1, Qt::DescendingOrder);
        QCOMPARE(Order(filter), Order(*stock));

        // A new list in place of the old one.
        std::unique_ptr<QStandardItemModel> next(
            CreateTableModel(ListWorker::BuildTable(Parse(GeneratedList(200, 22)), kColumns)));
        filter.setSourceModel(next.get());
        stock->setSourceModel(next.get());
        QCOMPARE(Order(filter), Order(*stock));
        QTest::qWait(0);
        filter.sort(2, Qt::AscendingOrder);
        stock->sort(2, Qt::AscendingOrder);
        QCOMPARE(Order(filter), Order(*stock));
    }

    void replacedListsAreFreedFromTheEventLoop()
    {
        QObject owner;
        QPointer<QStandardItemModel> first(
            CreateTableModel(ListWorker::BuildTable(Parse(GeneratedList(3000, 1)), kColumns)));
        QPointer<QStandardItemModel> second(
            CreateTableModel(ListWorker::BuildTable(Parse(GeneratedList(10, 2)), kColumns)));
        ModelDisposer::DisposeFor(&owner, first);
        ModelDisposer::DisposeFor(&owner, second);
        ModelDisposer::DisposeFor(&owner, nullptr);
        QCOMPARE(owner.findChildren<ModelDisposer*>().size(), 1);
        QVERIFY(first);
        QTRY_VERIFY(first.isNull() && second.isNull());
        QVERIFY(owner.findChild<ModelDisposer*>()->IsIdle());

        // A long list is freed over several turns of the event loop: between them it is seen partly freed.
        QPointer<QStandardItemModel> longList(LongModel(60000));
        const int longRows = longList->rowCount();
        DisposerTurns turns(owner.findChild<ModelDisposer*>(), longList);
        ModelDisposer::DisposeFor(&owner, longList);
        QTRY_VERIFY(longList.isNull());
        const auto partlyFreed = std::count_if(turns.rowsBefore.cbegin(), turns.rowsBefore.cend(),
                                               [longRows](int rows) { return rows > 0 && rows < longRows; });
        QStringList seen;
        for (int rows : qAsConst(turns.rowsBefore))
            seen << QString::number(rows);
        QVERIFY2(partlyFreed >= 2, qPrintable(QStringLiteral("rows before each turn: ") + seen.join(' ')));

        // The table a list was made from: freed there once nothing else holds it, and left to whoever
        // still holds it.
        ResultTable table = ListWorker::BuildTable(Parse(GeneratedList(3000, 4)), kColumns);
        const std::weak_ptr<QVector<QVector<QString>>> tableWatch = table;
        const ResultTable kept = ListWorker::BuildTable(Parse(GeneratedList(600, 5)), kColumns);
        const QVector<QVector<QString>> keptRows = *kept;
        ModelDisposer::DisposeFor(&owner, table);
        ModelDisposer::DisposeFor(&owner, kept);
        ModelDisposer::DisposeFor(&owner, ResultTable());
        table.reset();
        QVERIFY(!tableWatch.expired());
        QTRY_VERIFY(tableWatch.expired());
        QTRY_VERIFY(owner.findChild<ModelDisposer*>()->IsIdle());
        QCOMPARE(*kept, keptRows);

        // A model deleted elsewhere while it waits is forgotten, and one that its parent holds is neither
        // emptied nor freed here.
        QPointer<QStandardItemModel> gone(
            CreateTableModel(ListWorker::BuildTable(Parse(GeneratedList(600, 7)), kColumns)));
        QObject holder;
        QPointer<QStandardItemModel> held(
            CreateTableModel(ListWorker::BuildTable(Parse(GeneratedList(600, 8)), kColumns)));
        held->setParent(&holder);
        const int heldRows = held->rowCount();
        ModelDisposer::DisposeFor(&owner, gone);
        ModelDisposer::DisposeFor(&owner, held);
        delete gone;
        QTRY_VERIFY(owner.findChild<ModelDisposer*>()->IsIdle());
        QVERIFY(held);
        QCOMPARE(held->rowCount(), heldRows);

        // Models still waiting when their owner goes are freed with it.
        auto* leaving = new QObject;
        QPointer<QStandardItemModel> third(
            CreateTableModel(ListWorker::BuildTable(Parse(GeneratedList(3000, 3)), kColumns)));
        ModelDisposer::DisposeFor(leaving, third);
        ResultTable leavingTable = ListWorker::BuildTable(Parse(GeneratedList(3000, 6)), kColumns);
        const std::weak_ptr<QVector<QVector<QString>>> leavingWatch = leavingTable;
        ModelDisposer::DisposeFor(leaving, std::move(leavingTable));
        delete leaving;
        QVERIFY(third.isNull());
        QVERIFY(leavingWatch.expired());
    }
};

QTEST_MAIN(TestListRoad)
#include "tst_listroad.moc"
