/*
 * Checks ModelFilter, a proxy over item models, against fixed site rows and against a
 * QSortFilterProxyModel set to filter every column case-insensitively by the same pattern. Each
 * case builds a QStandardItemModel with Model, sets it as the source and calls SetFilter. It then
 * compares the rows shown, either as column-0 texts through Shown or as mapped source indexes.
 * Further cases cover edits to the source, a replaced or destroyed source, child rows, selections
 * kept through a new pattern, and QAbstractItemModelTester's checks on the proxy's signals.
 */
#include "kit/ModelFilter.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <QRegExp>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include <memory>

using Rows = QList<QStringList>;
// Registers Rows with the meta-type system, so a Rows value can be held in a QVariant.
Q_DECLARE_METATYPE(Rows)

namespace {

// Rows shorter than the column count leave their trailing cells without items. For example, {"8",
// "Old Depot"} in a 2-column model fills both cells, but the same row in a 3-column model leaves
// column 2 empty.
std::unique_ptr<QStandardItemModel> Model(const Rows& rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows.size(), columns);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size(); ++column)
            model->setItem(row, column, new QStandardItem(rows.at(row).at(column)));
    }
    return model;
}

// Column 0 of the rows that the filter shows, in source order.
QStringList Shown(const ModelFilter& filter)
{
    QStringList ids;
    for (int row = 0; row < filter.rowCount(); ++row)
        ids << filter.index(row, 0).data().toString();
    return ids;
}

// Row 4 holds the same parenthesised text in two columns, and ID 57 has digits that appear in no
// other cell. This lets single patterns pick out exactly one row.
const Rows kSites{{"1", "Site A Offices", "Durban"},
                  {"2", "Warehouse", "Cape Town"},
                  {"3", "Block 1x2", "Pretoria"},
                  {"4", "Acme (Pty) Ltd", "Acme (Pty) Ltd"},
                  {"57", "Depot", "Kimberley"}};

} // namespace

class TestModelFilter : public QObject
{
    Q_OBJECT

private slots:
    void filter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("shown");

        // A null pattern makes filter() skip SetFilter. This row therefore checks the proxy before
        // any pattern is set: all rows shown, with case-sensitive matching.
        QTest::newRow("initially everything") << QString() << QStringList{"1", "2", "3", "4", "57"};
        QTest::newRow("empty pattern") << "" << QStringList{"1", "2", "3", "4", "57"};
        QTest::newRow("case-insensitive substring") << "site a" << QStringList{"1"};
        QTest::newRow("any column") << "cape" << QStringList{"2"};
        QTest::newRow("dot is a wildcard") << "1.2" << QStringList{"3"};
        QTest::newRow("hidden ID column takes part") << "57" << QStringList{"57"};
        // A lone "(" is an invalid expression, and the filter is expected to hide every row rather
        // than show them all.
        QTest::newRow("lone parenthesis matches nothing") << "(" << QStringList();
        // Unescaped, "(Pty)" is a group that matches "Pty". The pattern then needs the text "Acme
        // Pty Ltd", which row 4's "Acme (Pty) Ltd" does not contain.
        QTest::newRow("unescaped parentheses group") << "Acme (Pty) Ltd" << QStringList();
        QTest::newRow("escaped site name keeps its rows")
            << QRegExp::escape("Acme (Pty) Ltd") << QStringList{"4"};
        QTest::newRow("alternation") << "durban|kimberley" << QStringList{"1", "57"};
        QTest::newRow("no match") << "zzz" << QStringList();
    }
    void filter()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, shown);

        const auto source = Model(kSites, 3);
        ModelFilter filter;
        filter.setSourceModel(source.get());
        if (!pattern.isNull())
            filter.SetFilter(pattern);
        QCOMPARE(Shown(filter), shown);
        // Expects the default Qt::CaseSensitive until SetFilter runs, and Qt::CaseInsensitive once
        // it has.
        QCOMPARE(filter.filterCaseSensitivity(), pattern.isNull() ? Qt::CaseSensitive : Qt::CaseInsensitive);

        // Other models take the same road through data() and give the same rows.
        QStringListModel other;
        QStringList lines;
        // Each site becomes one tab-joined line in a single column. For these patterns, a match in
        // any cell is still a match in the line, and the ID is read back as the text before the
        // first tab.
        for (const QStringList& row : kSites)
            lines << row.join(QLatin1Char('\t'));
        other.setStringList(lines);
        ModelFilter otherFilter;
        otherFilter.setSourceModel(&other);
        if (!pattern.isNull())
            otherFilter.SetFilter(pattern);
        QStringList otherShown;
        for (int row = 0; row < otherFilter.rowCount(); ++row)
            otherShown << otherFilter.index(row, 0).data().toString().section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(otherShown, shown);
    }

    // The filter must keep to what the stock proxy does over all columns, on texts that stress case folding.
    void sameRowsAsStockProxy_data()
    {
        QTest::addColumn<QString>("pattern");
        // The patterns mix plain words with escapes, anchors, quantifiers and unfinished
        // expressions such as "a\" and "{". Each row is named by its pattern.
        for (const char* pattern :
             {"i",    "ss",      "k",    "\\d+",      "^$",  "s$",   "[a-c]", "x*",   ".",
              "é",    "\\s",     "\\b",  "\\a",       "\\k", "a\\",  "\\(",   "\\\\", "{",
              "a{2}", "\\{2\\}", "k\\.", "ends with", "TAB", "s\\$", "\\|",   "a|b"})
            QTest::newRow(pattern) << QString::fromUtf8(pattern);
    }
    void sameRowsAsStockProxy()
    {
        QFETCH(QString, pattern);
        // These texts stress case folding: dotted capital I, sharp s, the Kelvin sign and long s.
        // There is also an empty row, a tab, a newline, and texts made of expression characters.
        // Model leaves the third column without items.
        const Rows rows{{"İstanbul", "a"},    {"Straße", "b"},   {"\u212A", "c"},
                        {"ſ", "d"},           {"", ""},          {"123", "456"},
                        {"ÉCOLE", "x"},       {"tab\tend", ""},  {"ends with s", "z"},
                        {"line\nbreak", "q"}, {"a\\s(k)", "aa"}, {"{2} k. s$", "a|b"}};
        const auto source = Model(rows, 3);
        ModelFilter filter;
        filter.setSourceModel(source.get());
        filter.SetFilter(pattern);
        QSortFilterProxyModel stock;
        stock.setSourceModel(source.get());
        stock.setFilterKeyColumn(-1);
        stock.setFilterCaseSensitivity(Qt::CaseInsensitive);
        stock.setFilterRegExp(pattern);
        // Rows are compared as mapped source indexes, so both the order and the count must match.
        QCOMPARE(filter.rowCount(), stock.rowCount());
        for (int row = 0; row < stock.rowCount(); ++row)
            QCOMPARE(filter.mapToSource(filter.index(row, 0)), stock.mapToSource(stock.index(row, 0)));
    }

    // Plain words take a shorter road than other expressions; both must keep to the stock proxy's rows.
    void randomPatternsKeepToStockProxy()
    {
        // The four characters appended last are non-ASCII. When asciiOnly is set, randomText draws
        // only from the characters before them, which is why the bound is alphabet.size() - 4.
        const QString alphabet = QStringLiteral("aAbBkKsSiI  .()[]\\{}|^$*+?-_09") + QChar(0xE9) +
                                 QChar(0x212A) + QChar(0x17F) + QChar(0x130);
        // A fixed seed draws the same rows and patterns on every run, so the pattern named in a
        // failure message can be tried again.
        QRandomGenerator random(20240611);
        auto randomText = [&](int maxLength, bool asciiOnly) {
            QString text;
            const int length = random.bounded(maxLength + 1);
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(asciiOnly ? alphabet.size() - 4 : alphabet.size()));
            return text;
        };
        Rows rows;
        // Column 0 holds the row number, which is what the comparison reads. Column 1 is ASCII in
        // two rows of three, and column 2 in four rows of five.
        for (int row = 0; row < 120; ++row)
            rows << QStringList{QString::number(row), randomText(8, row % 3 != 0),
                                randomText(8, row % 5 != 0)};
        const auto source = Model(rows, 3);

        for (int round = 0; round < 1500; ++round) {
            const QString word = randomText(4, round % 4 != 0);
            // Odd rounds escape the word so it is matched literally. Even rounds pass it raw, so
            // it may be a special or invalid expression. One round in four may include non-ASCII
            // characters.
            const QString pattern = round % 2 ? QRegExp::escape(word) : word;
            // A new filter and a new stock proxy are made each round, so no state carries over
            // from the previous pattern.
            ModelFilter filter;
            filter.setSourceModel(source.get());
            filter.SetFilter(pattern);
            QSortFilterProxyModel stock;
            stock.setSourceModel(source.get());
            stock.setFilterKeyColumn(-1);
            stock.setFilterCaseSensitivity(Qt::CaseInsensitive);
            stock.setFilterRegExp(pattern);
            QStringList ours, theirs;
            for (int row = 0; row < filter.rowCount(); ++row)
                ours << filter.index(row, 0).data().toString();
            for (int row = 0; row < stock.rowCount(); ++row)
                theirs << stock.index(row, 0).data().toString();
            QVERIFY2(ours == theirs, qPrintable(QStringLiteral("pattern \"%1\"").arg(pattern)));
        }
    }

    void noColumnsShowsNoRows()
    {
        // Four rows with zero columns have no cell that could match. No rows are expected, with or
        // without a pattern.
        QStandardItemModel source(4, 0);
        ModelFilter filter;
        filter.setSourceModel(&source);
        QCOMPARE(filter.rowCount(), 0);
        filter.SetFilter(QString());
        QCOMPARE(filter.rowCount(), 0);
    }

    void followsSourceChanges()
    {
        auto source = Model(kSites, 3);
        ModelFilter filter;
        filter.setSourceModel(source.get());
        filter.SetFilter(QStringLiteral("depot"));
        QCOMPARE(Shown(filter), QStringList{"57"});

        // Editing a cell so it matches brings row 2 in without another SetFilter call. The
        // appended row 60 then matches through its second column.
        source->item(1, 1)->setText(QStringLiteral("Depot North"));
        QCOMPARE(Shown(filter), (QStringList{"2", "57"}));
        source->appendRow(
            {new QStandardItem(QStringLiteral("60")), new QStandardItem(QStringLiteral("depot"))});
        QCOMPARE(Shown(filter), (QStringList{"2", "57", "60"}));

        // A replaced source model is filtered by the pattern in force.
        auto replacement = Model({{"8", "Old Depot"}, {"9", "Shop"}}, 2);
        filter.setSourceModel(replacement.get());
        QCOMPARE(Shown(filter), QStringList{"8"});
        // A source that is destroyed leaves an empty filter, not a dangling one.
        replacement.reset();
        QCOMPARE(filter.rowCount(), 0);
        filter.SetFilter(QString());
        QCOMPARE(filter.rowCount(), 0);
    }

    void childRowsUseTheTopLevelColumnCount()
    {
        QStandardItemModel source(1, 2);
        source.setItem(0, 0, new QStandardItem(QStringLiteral("parent")));
        source.setItem(0, 1, new QStandardItem(QStringLiteral("p")));
        QStandardItem* parent = source.item(0, 0);
        parent->appendRow({new QStandardItem(QStringLiteral("child")), new QStandardItem(QStringLiteral("x")),
                           new QStandardItem(QStringLiteral("needle"))});
        ModelFilter filter;
        // With recursive filtering off, a child's match cannot keep its parent, so the parent row
        // must match on its own texts.
        filter.setRecursiveFilteringEnabled(false);
        filter.setSourceModel(&source);
        // "parent" keeps the top row, and "x" in the child's second column keeps the child.
        filter.SetFilter(QStringLiteral("parent|x"));
        const QModelIndex parentIndex = filter.index(0, 0);
        QVERIFY(parentIndex.isValid());
        QCOMPARE(filter.rowCount(parentIndex), 1);
        // The third cell of the child lies beyond the top level's two columns and takes no part.
        filter.SetFilter(QStringLiteral("parent|needle"));
        QCOMPARE(filter.rowCount(filter.index(0, 0)), 0);
    }

    void modelContract()
    {
        const auto source = Model(kSites, 3);
        ModelFilter filter;
        filter.setSourceModel(source.get());
        // The tester watches every signal the proxy sends in the steps below and reports broken
        // model rules as QtTest failures. The calls after the selection checks have no checks of
        // their own.
        QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Selected rows that the new pattern keeps stay selected; the others leave the selection.
        QItemSelectionModel selection(&filter);
        for (int row : {0, 1, 3})
            selection.select(filter.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Filter row 3 is site "4", whose column 1 reads "Acme (Pty) Ltd". It survives
        // "acme|site", so this persistent index must still point at it afterwards.
        const QPersistentModelIndex kept = filter.index(3, 1);
        filter.SetFilter(QStringLiteral("acme|site"));
        QStringList selected;
        for (const QModelIndex& index : selection.selectedRows(0))
            selected << index.data().toString();
        selected.sort();
        // Of the selected IDs 1, 2 and 4, only 1 ("Site A") and 4 ("Acme") match the new pattern,
        // so 2 must leave the selection.
        QCOMPARE(selected, (QStringList{"1", "4"}));
        QCOMPARE(kept.data().toString(), QStringLiteral("Acme (Pty) Ltd"));
        filter.SetFilter(QStringLiteral("a"));
        filter.sort(1);
        filter.SetFilter(QStringLiteral("("));
        filter.SetFilter(QString());
        source->removeRow(0);
        // Appends a row with a single cell in a three-column model, after the filter has been
        // reset to show everything.
        source->appendRow(new QStandardItem(QStringLiteral("70")));
    }
};

QTEST_GUILESS_MAIN(TestModelFilter)
#include "tst_modelfilter.moc"
