#pragma once

#include <QObject>
#include <QVector>

class QStandardItemModel;

// Frees replaced item models a slice of rows at a time from the event loop: freeing a long list at once
// would hold up the list that replaces it. Models still waiting are freed with the disposer.
class ModelDisposer : public QObject
{
    Q_OBJECT

public:
    explicit ModelDisposer(QObject* parent);
    ~ModelDisposer() override;

    // Takes the model over; nothing may show or read it any more.
    void Dispose(QStandardItemModel* model);
    // Hands the model to the disposer of `owner`, made as its child on first use.
    static void DisposeFor(QObject* owner, QStandardItemModel* model);
    bool IsIdle() const { return models.isEmpty(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QVector<QStandardItemModel*> models;
    int timerId = 0;
};
