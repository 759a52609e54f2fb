#include "kit/ModelFilter.h"

#include <algorithm>

#include <QStandardItem>
#include <QStandardItemModel>

namespace {

// The characters with a meaning of their own in a regular expression; a backslash before one makes it plain.
const QLatin1String kSpecial("$()*+.?[\\]^{|}");

// From this length on, a sort key is the cell's own text rather than a copy in the block of keys.
constexpr int LongSortText = 4096;

inline ushort AsciiLower(ushort c)
{
    return (c >= 'A' && c <= 'Z') ? ushort(c | 0x20) : c;
}

// The pattern as lower-case ASCII text when it is nothing but plain ASCII characters (as a typed word or an
// escaped site name is); otherwise empty.
QByteArray AsciiLiteral(const QString& pattern)
{
    QByteArray literal;
    literal.reserve(pattern.size());
    for (int i = 0; i < pattern.size(); ++i) {
        ushort c = pattern.at(i).unicode();
        if (c >= 0x80)
            return QByteArray();
        if (c == '\\') {
            if (i + 1 >= pattern.size())
                return QByteArray();
            c = pattern.at(++i).unicode();
            if (c >= 0x80 || !kSpecial.contains(QChar(c)))
                return QByteArray();
        } else if (kSpecial.contains(QChar(c))) {
            return QByteArray();
        }
        literal.append(char(AsciiLower(c)));
    }
    return literal;
}

// For ASCII text, a case-insensitive expression of plain ASCII characters matches exactly where the text
// holds the characters with letter case ignored. 1: match, 0: none, -1: the text is not ASCII.
int FindAsciiLiteral(const QString& text, const QByteArray& literal)
{
    const ushort* chars = reinterpret_cast<const ushort*>(text.constData());
    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        if (chars[i] >= 0x80)
            return -1;
    }
    const int size = literal.size();
    const char* wanted = literal.constData();
    for (int start = 0; start + size <= length; ++start) {
        int matched = 0;
        while (matched < size && AsciiLower(chars[start + matched]) == ushort(uchar(wanted[matched])))
            ++matched;
        if (matched == size)
            return 1;
    }
    return 0;
}

} // namespace

ModelFilter::ModelFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    // The proxy announces every sort of its own with a layout change before it compares any rows; a
    // change of role, case sensitivity or locale setting is announced only after the sort it causes.
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, &ModelFilter::RecheckSortKeys);
    connect(this, &QSortFilterProxyModel::sortRoleChanged, this, &ModelFilter::RecheckSortKeys);
    connect(this, &QSortFilterProxyModel::sortCaseSensitivityChanged, this, &ModelFilter::RecheckSortKeys);
    connect(this, &QSortFilterProxyModel::sortLocaleAwareChanged, this, &ModelFilter::RecheckSortKeys);
    RecheckSortKeys();
}

void ModelFilter::SetFilter(QString filter)
{
    this->filter = filter;
    const bool sorted = sortColumn() >= 0 && sourceModel();
    if (isRecursiveFilteringEnabled() || (sorted && !dynamicSortFilter())) {
        pattern = QRegExp(filter, Qt::CaseInsensitive, QRegExp::RegExp);
        literal = AsciiLiteral(filter);
        setFilterCaseSensitivity(Qt::CaseInsensitive);
        setFilterRegExp(filter);
        return;
    }
    // The order the rows stand in under the last pattern, before the new one decides.
    const QVector<int> shownBefore = sorted ? ShownRows() : QVector<int>();
    // The copy that filterAcceptsRow searches with: asking the proxy for its expression copies it, and that
    // would happen once per row.
    pattern = QRegExp(filter, Qt::CaseInsensitive, QRegExp::RegExp);
    literal = AsciiLiteral(filter);
    if (sorted)
        PlaceRowsAsTheProxyWould(shownBefore);

    // The proxy applies a new pattern range by range of rows, and every range it hides or shows costs a pass
    // over its whole map of rows: in a long list, scattered matches made that slower than the search itself.
    // So the proxy takes the pattern with its rows held as they are, and then maps them anew in one layout
    // change, in the order the proxy itself would have given them (see PlaceRowsAsTheProxyWould). The rows,
    // their order and the selection of the rows that stay come out the same.
    holdRows = true;
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterRegExp(filter);
    holdRows = false;
    invalidate();
    if (sorted) {
        // The proxy maps the rows now, while their places are known.
        rowCount();
        placedRows.clear();
    }
}

QVector<int> ModelFilter::ShownRows() const
{
    QVector<int> rows;
    const int count = rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(mapToSource(index(row, 0)).row());
    return rows;
}

void ModelFilter::PlaceRowsAsTheProxyWould(const QVector<int>& shownBefore)
{
    // A sorted proxy given a new pattern keeps the rows that still match in their order, sorts the rows that
    // now match (stably, from source order) and inserts them batch by batch where a binary search by the
    // sort column puts each batch's first row. That order depends on the order before, so it is worked out
    // here and handed to the proxy's own sort as the place of each row.
    const QAbstractItemModel* source = sourceModel();
    const int rows = source->rowCount();
    // The filter shows every column, so the proxy's sort column is the source's.
    const int column = sortColumn();
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    auto less = [&](int left, int right) {
        return lessThan(source->index(left, column), source->index(right, column));
    };
    // Ascending: the first row goes before the second; descending: the proxy swaps the comparison.
    auto before = [&](int left, int right) { return ascending ? less(left, right) : less(right, left); };

    QBitArray matches(rows);
    for (int row = 0; row < rows; ++row) {
        if (filterAcceptsRow(row, QModelIndex()))
            matches.setBit(row);
    }
    QBitArray wasShown(rows);
    QVector<int> staying;
    staying.reserve(shownBefore.size());
    for (int row : shownBefore) {
        wasShown.setBit(row);
        if (matches.testBit(row))
            staying.append(row);
    }
    QVector<int> arriving;
    for (int row = 0; row < rows; ++row) {
        if (matches.testBit(row) && !wasShown.testBit(row))
            arriving.append(row);
    }
    std::stable_sort(arriving.begin(), arriving.end(), before);

    QVector<int> order;
    order.reserve(staying.size() + arriving.size());
    int low = 0;
    int copied = 0;
    int next = 0;
    while (next < arriving.size()) {
        const int first = arriving.at(next++);
        int high = staying.size() - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            if (before(first, staying.at(middle)))
                high = middle - 1;
            else
                low = middle + 1;
        }
        const int place = low;
        while (copied < place)
            order.append(staying.at(copied++));
        order.append(first);
        if (place >= staying.size()) {
            while (next < arriving.size())
                order.append(arriving.at(next++));
        } else {
            // The batch goes on while a row does not belong after the row it is inserted before.
            while (next < arriving.size() && !before(staying.at(place), arriving.at(next)))
                order.append(arriving.at(next++));
        }
    }
    while (copied < staying.size())
        order.append(staying.at(copied++));

    placedRows.fill(-1, rows);
    for (int place = 0; place < order.size(); ++place)
        placedRows[order.at(place)] = place;
}

void ModelFilter::setSourceModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : qAsConst(sourceWatch))
        disconnect(connection);
    sourceWatch.clear();
    DropSortKeys();
    standardSource = qobject_cast<QStandardItemModel*>(model);
    // Connected before the proxy connects its own handlers, so that any change of the source drops the
    // keys before the proxy sorts the changed rows again.
    if (model) {
        auto drop = [this] { DropSortKeys(); };
        sourceWatch << connect(model, &QAbstractItemModel::dataChanged, this, drop)
                    << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, drop)
                    << connect(model, &QAbstractItemModel::rowsInserted, this, drop)
                    << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop)
                    << connect(model, &QAbstractItemModel::rowsRemoved, this, drop)
                    << connect(model, &QAbstractItemModel::rowsMoved, this, drop)
                    << connect(model, &QAbstractItemModel::columnsInserted, this, drop)
                    << connect(model, &QAbstractItemModel::columnsRemoved, this, drop)
                    << connect(model, &QAbstractItemModel::columnsMoved, this, drop)
                    << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, drop)
                    << connect(model, &QAbstractItemModel::layoutChanged, this, drop)
                    << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, drop)
                    << connect(model, &QAbstractItemModel::modelReset, this, drop)
                    << connect(model, &QObject::destroyed, this, drop);
    }
    QSortFilterProxyModel::setSourceModel(model);
}

void ModelFilter::RecheckSortKeys()
{
    if (sortKeysModel && sortKeysRole != sortRole())
        DropSortKeys();
    sortKeysCase = sortCaseSensitivity();
    sortKeysLocaleAware = isSortLocaleAware();
}

void ModelFilter::DropSortKeys()
{
    sortText.clear();
    sortText.squeeze();
    sortTextStart.clear();
    sortTextStart.squeeze();
    sortKeyPresent.clear();
    sortKeyLong.clear();
    sortLongText.clear();
    sortKeysModel = nullptr;
    sortKeysColumn = -1;
    sortKeysRole = -1;
    sortKeysRows = 0;
    sortKeysParentId = 0;
    sortKeysUsable = false;
}

bool ModelFilter::SortKeysFor(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source || sourceLeft.model() != source || sourceRight.model() != source ||
        sourceLeft.parent().isValid() || sourceRight.parent().isValid() ||
        sourceLeft.column() != sourceRight.column())
        return false;
    const int column = sourceLeft.column();
    const int role = sortRole();
    const int rows = source->rowCount();
    if (sortKeysModel == source && sortKeysColumn == column && sortKeysRole == role &&
        sortTextStart.size() == rows + 1)
        return sortKeysUsable;

    // The keys serve the comparisons of this turn of the event loop (one click may sort more than once);
    // they are read afresh for the next sort, so they never outlive the cells they were read from.
    if (!sortKeysModel) {
        auto* self = const_cast<ModelFilter*>(this);
        QMetaObject::invokeMethod(
            self, [self] { self->DropSortKeys(); }, Qt::QueuedConnection);
    }
    sortKeysModel = source;
    sortKeysColumn = column;
    sortKeysRole = role;
    sortKeysRows = rows;
    sortKeysParentId = sourceLeft.internalId();
    sortKeysUsable = true;
    sortText.clear();
    sortTextStart.clear();
    sortTextStart.reserve(rows + 1);
    sortKeyPresent.fill(false, rows);
    sortKeyLong.fill(false, rows);
    sortLongText.clear();
    for (int row = 0; row < rows; ++row) {
        sortTextStart.append(sortText.size());
        const QModelIndex index = source->index(row, column);
        // Rows told apart only by asking for their parents are compared as the proxy compares them.
        if (index.internalId() != sortKeysParentId) {
            sortKeysUsable = false;
            break;
        }
        const QVariant value = source->data(index, role);
        if (!value.isValid())
            continue;
        // The proxy compares other kinds of data by their own rules: it does so here too.
        if (value.userType() != QMetaType::QString) {
            sortKeysUsable = false;
            break;
        }
        const QString text = value.toString();
        if (text.size() < LongSortText) {
            sortText.append(text);
        } else {
            sortLongText.insert(row, text);
            sortKeyLong.setBit(row);
        }
        sortKeyPresent.setBit(row);
    }
    if (!sortKeysUsable) {
        // Only the count of rows is kept, so that the comparisons of this sort do not read the column again.
        sortText.clear();
        sortLongText.clear();
        sortKeyLong.fill(false, rows);
        sortTextStart.fill(0, rows + 1);
        return false;
    }
    sortTextStart.append(sortText.size());
    return true;
}

bool ModelFilter::lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const
{
    if (!placedRows.isEmpty() && !sourceLeft.parent().isValid() && !sourceRight.parent().isValid() &&
        sourceLeft.row() < placedRows.size() && sourceRight.row() < placedRows.size()) {
        // Places count from the top: for a descending sort the proxy asks the other way round.
        const bool leftFirst = placedRows.at(sourceLeft.row()) < placedRows.at(sourceRight.row());
        return sortOrder() == Qt::AscendingOrder ? leftFirst : !leftFirst;
    }
    if (!(SortKeysHold(sourceLeft) && SortKeysHold(sourceRight)) && !SortKeysFor(sourceLeft, sourceRight))
        return QSortFilterProxyModel::lessThan(sourceLeft, sourceRight);
    if (!sortKeysUsable)
        return QSortFilterProxyModel::lessThan(sourceLeft, sourceRight);
    // The proxy's comparison: a cell without data is never less, and every other cell is less than it;
    // texts compare as the proxy compares them.
    const int leftRow = sourceLeft.row();
    const int rightRow = sourceRight.row();
    if (!sortKeyPresent.testBit(leftRow))
        return false;
    if (!sortKeyPresent.testBit(rightRow))
        return true;
    const QStringView left = SortText(leftRow);
    const QStringView right = SortText(rightRow);
    if (sortKeysLocaleAware) {
        return QString::fromRawData(left.data(), left.size())
                   .localeAwareCompare(QString::fromRawData(right.data(), right.size())) < 0;
    }
    // What QString::compare does with the same texts.
    return left.compare(right, sortKeysCase) < 0;
}

bool ModelFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    if (holdRows)
        return mapFromSource(source->index(sourceRow, 0, sourceParent)).isValid();
    if (!placedRows.isEmpty() && !sourceParent.isValid() && sourceRow < placedRows.size())
        return placedRows.at(sourceRow) >= 0;

    const int columns = source->columnCount(QModelIndex());
    if (columns <= 0)
        return false;
    // An empty expression matches every text; an invalid one matches none.
    if (pattern.isEmpty())
        return true;
    if (!pattern.isValid())
        return false;

    // A plain word is searched for directly; the expression decides for other patterns and texts.
    auto matches = [this](const QString& text) {
        if (!literal.isEmpty()) {
            const int found = FindAsciiLiteral(text, literal);
            if (found >= 0)
                return found == 1;
        }
        return pattern.indexIn(text) != -1;
    };

    // Reading the items of a standard model directly skips an index and a virtual data() call per cell,
    // which is most of the cost of a keystroke over a long list. The source pointer is compared on every
    // call because the proxy drops a source model that is destroyed without telling this class.
    if (standardSource && standardSource == source) {
        const QStandardItem* parentItem = sourceParent.isValid() ? standardSource->itemFromIndex(sourceParent)
                                                                 : standardSource->invisibleRootItem();
        if (!parentItem)
            return false;
        for (int column = 0; column < columns; ++column) {
            const QStandardItem* item = parentItem->child(sourceRow, column);
            // A cell without an item reads as the empty text, as data() gives for it.
            if (matches(item ? item->text() : QString()))
                return true;
        }
        return false;
    }

    for (int column = 0; column < columns; ++column) {
        const QModelIndex index = source->index(sourceRow, column, sourceParent);
        if (matches(source->data(index, Qt::DisplayRole).toString()))
            return true;
    }
    return false;
}
