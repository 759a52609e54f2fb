#include "kit/ModelDisposer.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimerEvent>

namespace {

// Rows freed between two looks at the clock, and the time one turn of the event loop may spend.
const int kRowsPerSlice = 512;
const qint64 kTurnNanoseconds = 4000000;

} // namespace

ModelDisposer::ModelDisposer(QObject* parent) : QObject(parent) {}

ModelDisposer::~ModelDisposer()
{
    qDeleteAll(models);
}

void ModelDisposer::Dispose(QStandardItemModel* model)
{
    if (!model)
        return;
    models.append(model);
    Start();
}

void ModelDisposer::Dispose(ResultTable table)
{
    if (!table)
        return;
    tables.append(std::move(table));
    Start();
}

ModelDisposer* ModelDisposer::Of(QObject* owner)
{
    auto* disposer = owner->findChild<ModelDisposer*>(QString(), Qt::FindDirectChildrenOnly);
    return disposer ? disposer : new ModelDisposer(owner);
}

void ModelDisposer::DisposeFor(QObject* owner, QStandardItemModel* model)
{
    if (model)
        Of(owner)->Dispose(model);
}

void ModelDisposer::DisposeFor(QObject* owner, ResultTable table)
{
    if (table)
        Of(owner)->Dispose(std::move(table));
}

void ModelDisposer::Start()
{
    if (!timerId)
        timerId = startTimer(0);
}

void ModelDisposer::FreeSlice()
{
    // From the end, so that the rows that stay do not move.
    if (!tables.isEmpty()) {
        ResultTable& table = tables.first();
        const int rows = table->size();
        // A table somebody else still holds is theirs to free.
        if (table.use_count() == 1 && rows > 0)
            table->resize(rows - qMin(rows, kRowsPerSlice));
        else
            tables.removeFirst();
        return;
    }
    QStandardItemModel* model = models.first();
    const int rows = model->rowCount();
    if (rows > 0) {
        const int count = qMin(rows, kRowsPerSlice);
        model->removeRows(rows - count, count);
        return;
    }
    models.removeFirst();
    delete model;
}

void ModelDisposer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId) {
        QObject::timerEvent(event);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!IsIdle() && clock.nsecsElapsed() < kTurnNanoseconds)
        FreeSlice();
    if (IsIdle()) {
        killTimer(timerId);
        timerId = 0;
    }
}
