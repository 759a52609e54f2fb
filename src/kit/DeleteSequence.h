#pragma once

#include "kit/DeleteBody.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>
#include <type_traits>

class DisplayForm;
class ManagementAPIWorker;

// Deletes the selected records of a list screen one after another. The server may keep a record and
// name another that only it holds (a notification band whose only recipient is the user); the
// sequence then asks whether to delete that one first and, after it is gone, sends the same record
// again. It ends with the last success (information box, list refreshed), at the first failure
// (critical box: the failure prefix and the server's text), at No, or at a worker error; whenever it
// ends, the list is refreshed if any of its requests was done.
//
//   deletes = new DeleteSequence(this, &DeleteUserWorker::UserDeleted,
//   MakeDeleteBody(&DeleteUserObject::SetUserID),
//                                tr("Delete stopped. Message while deleting user:\n\r"));
//   deletes->AddFollowUp(&DeleteUserWorker::SoleUserInService,
//   &DeleteServiceGroupWorker::ServiceGroupDeleted,
//                        MakeDeleteBody(&DeleteServiceGroupObject::SetServiceGroupID),
//                        tr("Delete stopped. Message while deleting report:\n\r"));
//   void UsersWindow::DeleteItems() { deletes->Run(tr("...?\r\nReason:")); }
//
// The sequence makes its workers itself (each with the sequence as parent), or takes over those the
// screen made, and shows their errors. After a worker error it drops them with the requests they still
// wait for and makes new ones when needed, so a reply that comes after its time-out is never taken for
// the answer to a later request.
class DeleteSequence : public QObject
{
    Q_OBJECT

public:
    // `deleted` is the result signal of the delete worker, whose constructor takes the parent.
    template <class Worker>
    DeleteSequence(DisplayForm* screen, void (Worker::*deleted)(bool, QString), DeleteBody body,
                   QString failurePrefix)
        : DeleteSequence(screen, MakerOf<Worker>(), deleted, std::move(body), std::move(failurePrefix))
    {
    }

    // The same with a worker made by `make(parent)`, for a worker that needs more than its parent.
    template <class Make, class Signaller, std::enable_if_t<!std::is_pointer_v<Make>, int> = 0>
    DeleteSequence(DisplayForm* screen, Make make, void (Signaller::*deleted)(bool, QString), DeleteBody body,
                   QString failurePrefix)
        : DeleteSequence(screen, std::move(body), std::move(failurePrefix))
    {
        main.make = std::move(make);
        main.wire = [this, deleted](ManagementAPIWorker* worker) {
            connect(static_cast<Signaller*>(worker), deleted, this, &DeleteSequence::DeleteAnswered);
        };
    }

    // The same with a worker made by the screen; the sequence takes it over.
    template <class Worker, class Signaller>
    DeleteSequence(DisplayForm* screen, Worker* worker, void (Signaller::*deleted)(bool, QString),
                   DeleteBody body, QString failurePrefix)
        : DeleteSequence(screen, MakerOf<Worker>(), deleted, std::move(body), std::move(failurePrefix))
    {
        Adopt(main, worker);
    }

    // When the delete worker emits `asked` (ID, question text), the question is put to the user; Yes
    // sends `body`(ID) through a worker of the class of `deleted`, whose answer resends the record on
    // success.
    template <class Asker, class Worker>
    void AddFollowUp(void (Asker::*asked)(int, QString), void (Worker::*deleted)(bool, QString),
                     DeleteBody body, QString failurePrefix)
    {
        AddFollowUp(asked, MakerOf<Worker>(), deleted, std::move(body), std::move(failurePrefix));
    }

    // The same with the follow-up worker made by `make(parent)`.
    template <class Asker, class Make, class Signaller>
    void AddFollowUp(void (Asker::*asked)(int, QString), Make make, void (Signaller::*deleted)(bool, QString),
                     DeleteBody body, QString failurePrefix)
    {
        const int index = followUps.size();
        FollowUp step;
        step.body = std::move(body);
        step.failurePrefix = std::move(failurePrefix);
        step.slot.make = std::move(make);
        step.slot.wire = [this, index, deleted](ManagementAPIWorker* worker) {
            connect(static_cast<Signaller*>(worker), deleted, this,
                    [this, index](bool status, const QString& message) {
                        FollowUpAnswered(index, status, message);
                    });
        };
        followUps.append(step);
        // The delete worker is of the asker's class: it was registered with its signal.
        askHooks.append([this, index, asked](ManagementAPIWorker* mainWorker) {
            connect(static_cast<Asker*>(mainWorker), asked, this,
                    [this, index](int id, const QString& question) { Ask(index, id, question); });
        });
        if (main.worker)
            askHooks.last()(main.worker);
    }

    // The same with workers made by the screen (`asker` is the delete worker); the sequence takes the
    // follow-up worker over.
    template <class Asker, class AskSignaller, class Worker, class Signaller>
    void AddFollowUp(Asker* asker, void (AskSignaller::*asked)(int, QString), Worker* worker,
                     void (Signaller::*deleted)(bool, QString), DeleteBody body, QString failurePrefix)
    {
        Q_ASSERT(static_cast<ManagementAPIWorker*>(asker) == main.worker);
        Q_UNUSED(asker);
        AddFollowUp(asked, MakerOf<Worker>(), deleted, std::move(body), std::move(failurePrefix));
        Adopt(followUps.last().slot, worker);
    }

    // Asks for the reason with `question`, then reads the selected rows and starts. Does nothing while a
    // sequence, its question or its follow-up runs, and sends nothing when no row is selected.
    void Run(const QString& question);
    bool IsRunning() const { return state != State::Idle; }
    // The IDs not yet deleted, the one whose request is out first.
    QStringList PendingIds() const { return pending; }

private:
    enum class State
    {
        Idle,
        DeleteOut,
        Asking,
        FollowUpOut
    };
    struct Slot
    {
        // Makes a worker with the given parent; empty when the worker cannot be made again.
        std::function<ManagementAPIWorker*(QObject*)> make;
        // Connects a worker's result signal to the sequence.
        std::function<void(ManagementAPIWorker*)> wire;
        QPointer<ManagementAPIWorker> worker;
    };

    template <class Worker> static std::function<ManagementAPIWorker*(QObject*)> MakerOf()
    {
        if constexpr (std::is_constructible_v<Worker, QObject*>)
            return [](QObject* parent) -> ManagementAPIWorker* { return new Worker(parent); };
        else
            return {};
    }
    struct FollowUp
    {
        Slot slot;
        DeleteBody body;
        QString failurePrefix;
    };

    DeleteSequence(DisplayForm* screen, DeleteBody body, QString failurePrefix);

    ManagementAPIWorker* WorkerOf(Slot& slot);
    void Adopt(Slot& slot, ManagementAPIWorker* worker);
    void Wire(Slot& slot);
    void DropWorkers();
    void SendNext();
    void DeleteAnswered(bool status, const QString& message);
    void Ask(int followUp, int id, const QString& question);
    void FollowUpAnswered(int followUp, bool status, const QString& message);
    void WorkerFailed(const QString& error);
    void Stop(const QString& failure);
    // Back to idle; true when a request of the sequence was done, so the list has changed.
    bool End();
    void ShowChanges(bool changed);

    DisplayForm* screen;
    DeleteBody body;
    QString failurePrefix;
    Slot main;
    QVector<FollowUp> followUps;
    // Connect a new delete worker's questions to their follow-ups.
    QVector<std::function<void(ManagementAPIWorker*)>> askHooks;

    State state = State::Idle;
    int followUpOut = -1;
    QString reason;
    QStringList pending;
    bool anyDone = false;
};
