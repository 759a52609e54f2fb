#pragma once

#include <QBitArray>
#include <QHash>
#include <QPointer>
#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QStringView>
#include <QVector>

class QStandardItemModel;

// Keeps a row when any of its cells, hidden columns included, contains a match of the pattern.
class ModelFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ModelFilter(QObject* parent = nullptr);

    // A regular expression, matched case-insensitively. The pattern is set here only: the rows are matched
    // with this pattern, not with one given to the proxy's own setters.
    void SetFilter(QString filter);

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    // The proxy's own order (the same comparison, so the same stable order), on keys read once per sort.
    bool lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const override;

private:
    // Reads the sort column once for the comparisons to come; false when the two cells are not top-level
    // cells of one column, which the proxy then compares as it always does.
    bool SortKeysFor(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const;
    // Whether the keys read for this sort hold the cell. Asked on every comparison of a sort, so it reads
    // nothing but the index: what else the keys depend on is checked once per sort (RecheckSortKeys), and
    // any change of the source drops them.
    bool SortKeysHold(const QModelIndex& index) const
    {
        return index.model() == sortKeysModel && index.column() == sortKeysColumn &&
               index.internalId() == sortKeysParentId && uint(index.row()) < uint(sortKeysRows);
    }
    // Before each sort and after a change of how the proxy sorts: keys of another role are dropped, and
    // the comparison takes the proxy's current case sensitivity and locale setting.
    void RecheckSortKeys();
    void DropSortKeys();
    // The source rows in the order shown.
    QVector<int> ShownRows() const;
    void PlaceRowsAsTheProxyWould(const QVector<int>& shownBefore);

    QString filter;
    // The expression last set by SetFilter (the proxy holds the same one).
    QRegExp pattern;
    // The pattern as lower-case ASCII when it is a plain word (see ModelFilter.cpp), else empty.
    QByteArray literal;
    // While SetFilter hands the pattern to the proxy: every row keeps its current state.
    bool holdRows = false;
    // While a sorted proxy maps its rows for a new pattern: each source row's place from the top, -1 where
    // the row is not shown.
    QVector<int> placedRows;
    // The source model when it is a standard item model, so cells are read without data().
    QPointer<QStandardItemModel> standardSource;

    QStringView SortText(int row) const
    {
        if (sortKeyLong.testBit(row))
            return QStringView(*sortLongText.constFind(row));
        return QStringView(sortText.constData() + sortTextStart.at(row),
                           sortTextStart.at(row + 1) - sortTextStart.at(row));
    }

    // The keys of one source column, valid until the source model changes or is replaced.
    // The texts one after another: a sort compares texts of rows far apart, and texts spread over the
    // whole list would each cost a miss of the processor's caches.
    mutable QString sortText;
    // Per row, where its text starts; one more entry holds where the last text ends.
    mutable QVector<int> sortTextStart;
    // Texts of thousands of characters are not copied: such a text costs more to copy than to compare,
    // and there are few of them. Set where the row's text is kept here, shared with the model.
    mutable QBitArray sortKeyLong;
    mutable QHash<int, QString> sortLongText;
    // Clear where the cell has no data, which the proxy sorts after every text.
    mutable QBitArray sortKeyPresent;
    mutable const QAbstractItemModel* sortKeysModel = nullptr;
    mutable int sortKeysColumn = -1;
    mutable int sortKeysRole = -1;
    mutable int sortKeysRows = 0;
    // What the source's indexes of top-level rows carry (the same for every row of the lists shown here),
    // which tells them from nested rows without asking the model for their parents.
    mutable quintptr sortKeysParentId = 0;
    mutable bool sortKeysUsable = false;
    Qt::CaseSensitivity sortKeysCase = Qt::CaseSensitive;
    bool sortKeysLocaleAware = false;
    QVector<QMetaObject::Connection> sourceWatch;
};
