#pragma once

#include <QPointer>
#include <QRegExp>
#include <QSortFilterProxyModel>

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

private:
    QString filter;
    // The expression last set by SetFilter (the proxy holds the same one).
    QRegExp pattern;
    // The pattern as lower-case ASCII when it is a plain word (see ModelFilter.cpp), else empty.
    QByteArray literal;
    // While SetFilter hands the pattern to the proxy: every row keeps its current state.
    bool holdRows = false;
    // The source model when it is a standard item model, so cells are read without data().
    QPointer<QStandardItemModel> standardSource;
};
