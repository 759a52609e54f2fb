#include "kit/DeleteSequence.h"

#include "api/ManagementAPIWorker.h"
#include "kit/DisplayForm.h"
#include "kit/MessageBoxes.h"

#include <utility>

DeleteSequence::DeleteSequence(DisplayForm* screen, DeleteBody body, QString failurePrefix)
    : QObject(screen), screen(screen), body(std::move(body)), failurePrefix(std::move(failurePrefix))
{
}

ManagementAPIWorker* DeleteSequence::WorkerOf(Slot& slot)
{
    if (!slot.worker && slot.make) {
        slot.worker = slot.make(this);
        Wire(slot);
    }
    return slot.worker;
}

void DeleteSequence::Adopt(Slot& slot, ManagementAPIWorker* worker)
{
    worker->setParent(this);
    slot.worker = worker;
    Wire(slot);
}

void DeleteSequence::Wire(Slot& slot)
{
    slot.wire(slot.worker);
    connect(slot.worker, &ManagementAPIWorker::WorkerError, this, &DeleteSequence::WorkerFailed);
    if (&slot == &main) {
        for (const auto& hook : qAsConst(askHooks))
            hook(slot.worker);
    }
}

void DeleteSequence::DropWorkers()
{
    QVector<Slot*> owned{&main};
    for (FollowUp& step : followUps)
        owned.append(&step.slot);
    for (Slot* slot : owned) {
        // A worker that cannot be made again is kept.
        if (!slot->worker || !slot->make)
            continue;
        // Gone with its requests: nothing it still waits for can come back.
        slot->worker->disconnect(this);
        slot->worker->deleteLater();
        slot->worker = nullptr;
    }
}

// A request that failed in transport has no answer to wait for: the sequence ends with the error.
void DeleteSequence::WorkerFailed(const QString& error)
{
    const bool changed = End();
    DropWorkers();
    screen->ShowWorkerError(error);
    ShowChanges(changed);
}

void DeleteSequence::Run(const QString& question)
{
    // One sequence at a time: a second one would take over the replies of the first.
    if (IsRunning())
        return;
    const int asked = screen->SelectedIds().size();
    QString typed;
    if (!MessageBoxes::AskReason(screen, question, &typed) || IsRunning())
        return;
    // Read only now: the selection may have changed while the dialog was open.
    const QStringList ids = screen->ConfirmedIds(asked, body);
    if (ids.isEmpty())
        return;
    reason = typed;
    pending = ids;
    anyDone = false;
    SendNext();
}

void DeleteSequence::SendNext()
{
    const std::unique_ptr<AuditedRequestObject> request = body(pending.constFirst());
    request->SetUserEmail(screen->UserEmail());
    request->SetReason(reason);
    state = State::DeleteOut;
    WorkerOf(main)->Send(*request);
}

void DeleteSequence::DeleteAnswered(bool status, const QString& message)
{
    // An answer the sequence is not waiting for (a late reply after a time-out) changes nothing.
    if (state != State::DeleteOut)
        return;
    pending.removeFirst();
    if (!status) {
        Stop(failurePrefix + message);
        return;
    }
    anyDone = true;
    if (!pending.isEmpty()) {
        SendNext();
        return;
    }
    End();
    MessageBoxes::Information(screen, MessageBoxes::Title(), message);
    screen->Refresh();
}

void DeleteSequence::Ask(int followUp, int id, const QString& question)
{
    if (state != State::DeleteOut)
        return;
    state = State::Asking;
    const bool yes = MessageBoxes::Question(screen, MessageBoxes::Title(), question);
    if (state != State::Asking)
        return;
    if (!yes) {
        ShowChanges(End());
        return;
    }
    const FollowUp step = followUps.at(followUp);
    const std::unique_ptr<AuditedRequestObject> request = step.body(QString::number(id));
    if (!request) {
        // The server named no record it can delete (an ID of 0): nothing is sent under it.
        Stop(step.failurePrefix + tr("The ID of that record could not be read."));
        return;
    }
    request->SetReason(reason);
    request->SetUserEmail(screen->UserEmail());
    state = State::FollowUpOut;
    followUpOut = followUp;
    WorkerOf(followUps[followUp].slot)->Send(*request);
}

void DeleteSequence::FollowUpAnswered(int followUp, bool status, const QString& message)
{
    if (state != State::FollowUpOut || followUp != followUpOut)
        return;
    if (!status) {
        Stop(followUps.at(followUp).failurePrefix + message);
        return;
    }
    anyDone = true;
    // The record was not deleted yet and is still first in line.
    SendNext();
}

void DeleteSequence::Stop(const QString& failure)
{
    const bool changed = End();
    MessageBoxes::Critical(screen, MessageBoxes::Title(), failure);
    ShowChanges(changed);
}

bool DeleteSequence::End()
{
    state = State::Idle;
    followUpOut = -1;
    return std::exchange(anyDone, false);
}

void DeleteSequence::ShowChanges(bool changed)
{
    // A sequence stopped after some deletes: the rows already gone must not stay on screen.
    if (changed)
        screen->Refresh();
}
