#pragma once

#include "kit/DeleteBody.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>

class DisplayForm;
class ManagementAPIWorker;

// Deletes the selected records of a list screen one after another. The server may keep a record and
// name another that only it holds (a notification band whose only recipient is the user); the
// sequence then asks whether to delete that one first and, after it is gone, sends the same record
// again. It ends with the last success (information box, list refreshed), at the first failure
// (critical box: the failure prefix and the server's text), at No, or at a worker error.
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
// The sequence makes its workers itself (each with the sequence as parent) and shows their errors. After
// a worker error it drops them with the requests they still wait for, so a reply that comes after its
// time-out is never taken for the answer to a later request.
class DeleteSequence : public QObject
{
    Q_OBJECT

public:
    // `deleted` is the result signal of the delete worker, whose constructor takes the parent.
    template <class Worker>
    DeleteSequence(DisplayForm* screen, void (Worker::*deleted)(bool, QString), DeleteBody body,
                   QString failurePrefix)
        : DeleteSequence(
              screen, [](QObject* parent) { return new Worker(parent); }, deleted, std::move(body),
              std::move(failurePrefix))
    {
    }

    // The same with a worker made by `make(parent)`, for a worker that needs more than its parent.
    template <class Make, class Signaller>
    DeleteSequence(DisplayForm* screen, Make make, void (Signaller::*deleted)(bool, QString), DeleteBody body,
                   QString failurePrefix)
        : DeleteSequence(screen, std::move(body), std::move(failurePrefix))
    {
        main.make = [this, make, deleted]() -> ManagementAPIWorker* {
            auto* worker = make(this);
            connect(worker, deleted, this, &DeleteSequence::DeleteAnswered);
            return worker;
        };
    }

    // When the delete worker emits `asked` (ID, question text), the question is put to the user; Yes
    // sends `body`(ID) through a worker of the class of `deleted`, whose answer resends the record on
    // success.
    template <class Asker, class Worker>
    void AddFollowUp(void (Asker::*asked)(int, QString), void (Worker::*deleted)(bool, QString),
                     DeleteBody body, QString failurePrefix)
    {
        AddFollowUp(
            asked, [](QObject* parent) { return new Worker(parent); }, deleted, std::move(body),
            std::move(failurePrefix));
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
        step.slot.make = [this, index, make, deleted]() -> ManagementAPIWorker* {
            auto* worker = make(this);
            connect(worker, deleted, this, [this, index](bool status, const QString& message) {
                FollowUpAnswered(index, status, message);
            });
            return worker;
        };
        followUps.append(step);
        askHooks.append([this, index, asked](ManagementAPIWorker* mainWorker) {
            // The delete worker is of the asker's class: it was registered with its signal.
            connect(static_cast<Asker*>(mainWorker), asked, this,
                    [this, index](int id, const QString& question) { Ask(index, id, question); });
        });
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
        std::function<ManagementAPIWorker*()> make;
        QPointer<ManagementAPIWorker> worker;
    };
    struct FollowUp
    {
        Slot slot;
        DeleteBody body;
        QString failurePrefix;
    };

    DeleteSequence(DisplayForm* screen, DeleteBody body, QString failurePrefix);

    ManagementAPIWorker* WorkerOf(Slot& slot);
    void DropWorkers();
    void SendNext();
    void DeleteAnswered(bool status, const QString& message);
    void Ask(int followUp, int id, const QString& question);
    void FollowUpAnswered(int followUp, bool status, const QString& message);
    void WorkerFailed(const QString& error);
    void Stop(const QString& failure);
    void End();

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
};
