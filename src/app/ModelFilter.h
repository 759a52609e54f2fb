#pragma once

#include <QSortFilterProxyModel>

// Keeps a row when any of its cells, hidden columns included, contains a match of the pattern.
class ModelFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ModelFilter(QObject* parent = nullptr);

    // A regular expression, matched case-insensitively.
    void SetFilter(QString filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString filter;
};
