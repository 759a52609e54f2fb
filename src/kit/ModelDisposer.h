#pragma once

#include "api/ResultTable.h"

#include <QObject>
#include <QPointer>
#include <QVector>

class QStandardItemModel;

// Frees replaced item models, and the result tables they were made from, a slice of rows at a time from the
// event loop: freeing a long list at once would hold up the list that replaces it, and the window after
// it. What is still waiting is freed with the disposer.
class ModelDisposer : public QObject
{
    Q_OBJECT

public:
    explicit ModelDisposer(QObject* parent);
    ~ModelDisposer() override;

    // Takes the model over; nothing may show or read it any more. A model that has a parent is its
    // parent's to free, and one deleted elsewhere while it waits is forgotten: both are left alone.
    void Dispose(QStandardItemModel* model);
    // Takes a reference to the table; the table is freed here once nothing else holds it.
    void Dispose(ResultTable table);
    // Hands the model or table to the disposer of `owner`, made as its child on first use.
    static void DisposeFor(QObject* owner, QStandardItemModel* model);
    static void DisposeFor(QObject* owner, ResultTable table);
    bool IsIdle() const { return models.isEmpty() && tables.isEmpty(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static ModelDisposer* Of(QObject* owner);
    void Start();
    // Frees one slice of the first table or model waiting; something must be waiting.
    void FreeSlice();

    QVector<QPointer<QStandardItemModel>> models;
    QVector<ResultTable> tables;
    int timerId = 0;
};
