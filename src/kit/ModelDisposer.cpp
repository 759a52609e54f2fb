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
    if (!timerId)
        timerId = startTimer(0);
}

void ModelDisposer::DisposeFor(QObject* owner, QStandardItemModel* model)
{
    if (!model)
        return;
    auto* disposer = owner->findChild<ModelDisposer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!disposer)
        disposer = new ModelDisposer(owner);
    disposer->Dispose(model);
}

void ModelDisposer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId) {
        QObject::timerEvent(event);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!models.isEmpty() && clock.nsecsElapsed() < kTurnNanoseconds) {
        QStandardItemModel* model = models.first();
        const int rows = model->rowCount();
        if (rows > 0) {
            // From the end: the rows that stay do not move.
            const int count = qMin(rows, kRowsPerSlice);
            model->removeRows(rows - count, count);
            continue;
        }
        models.removeFirst();
        delete model;
    }
    if (models.isEmpty()) {
        killTimer(timerId);
        timerId = 0;
    }
}
