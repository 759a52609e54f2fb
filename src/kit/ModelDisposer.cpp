#include "kit/ModelDisposer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimerEvent>

namespace {

// Rows freed between two looks at the clock, and the time one turn of the event loop may spend.
const int kRowsPerSlice = 512;
const qint64 kTurnNanoseconds = 4000000;

bool OwnedHere(const QStandardItemModel* model)
{
    return model && !model->parent();
}

// The C library's allocator (glibc's) sets small freed blocks aside unmerged and merges all of them at once
// when a larger block is next asked for or freed. After a slice-by-slice freeing of a million rows, that one
// merge walked tens of millions of cold blocks for over a second, under whatever asked next: the model's
// own last free, a repaint, a click. Asking for a block above the small sizes after each slice makes it merge
// what the slice freed while those blocks are still in the processor's caches.
void MergeFreedBlocks()
{
    const QByteArray block(4096, Qt::Uninitialized);
    Q_UNUSED(block);
}

} // namespace

ModelDisposer::ModelDisposer(QObject* parent) : QObject(parent) {}

ModelDisposer::~ModelDisposer()
{
    for (const QPointer<QStandardItemModel>& model : qAsConst(models)) {
        if (OwnedHere(model))
            delete model;
    }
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
    if (!OwnedHere(model)) {
        models.removeFirst();
        return;
    }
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
    while (!IsIdle() && clock.nsecsElapsed() < kTurnNanoseconds) {
        FreeSlice();
        MergeFreedBlocks();
    }
    if (IsIdle()) {
        killTimer(timerId);
        timerId = 0;
    }
}
