#pragma once

#include "kit/DeleteBody.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class DisplayForm;
class ManagementAPIWorker;

// Deletes the selected records of a list screen one after another. The server may keep a record and
// name another that only it holds (a notification band whose only recipient is the user); the
// sequence then asks whether to delete that one first and, after it is gone, sends the same record
// again. It ends with the last success (information box, list refreshed), at the first failure
// (critical box: the failure prefix and the server's text), at No, or at a worker error.
//
//   deletes = new DeleteSequence(this, deleteUserWorker, &DeleteUserWorker::UserDeleted,
//                                MakeDeleteBody(&DeleteUserObject::SetUserID),
//                                tr("Delete stopped. Message while deleting user:\n\r"));
//   deletes->AddFollowUp(deleteUserWorker, &DeleteUserWorker::SoleUserInService, reportWorker,
//                        &DeleteServiceGroupWorker::ServiceGroupDeleted,
//                        MakeDeleteBody(&DeleteServiceGroupObject::SetServiceGroupID),
//                        tr("Delete stopped. Message while deleting report:\n\r"));
//   void UsersWindow::DeleteItems() { deletes->Run(tr("...?\r\nReason:")); }
//
// The sequence shows the error box of every worker it was given; the screen does not watch them too.
class DeleteSequence : public QObject
{
    Q_OBJECT

public:
    template <class Worker>
    DeleteSequence(DisplayForm* screen, Worker* worker, void (Worker::*deleted)(bool, QString),
                   DeleteBody body, QString failurePrefix)
        : DeleteSequence(screen, static_cast<ManagementAPIWorker*>(worker), std::move(body),
                         std::move(failurePrefix))
    {
        connect(worker, deleted, this, &DeleteSequence::DeleteAnswered);
    }

    // When `asker` emits `asked` (ID, question text), the question is put to the user; Yes sends
    // `body`(ID) through `worker`, whose `deleted` answer resends the record on success.
    template <class Asker, class Worker>
    void AddFollowUp(Asker* asker, void (Asker::*asked)(int, QString), Worker* worker,
                     void (Worker::*deleted)(bool, QString), DeleteBody body, QString failurePrefix)
    {
        const int index = followUps.size();
        followUps.append(
            {static_cast<ManagementAPIWorker*>(worker), std::move(body), std::move(failurePrefix)});
        connect(asker, asked, this,
                [this, index](int id, const QString& question) { Ask(index, id, question); });
        connect(worker, deleted, this, [this, index](bool status, const QString& message) {
            FollowUpAnswered(index, status, message);
        });
        WatchWorker(worker);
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
    struct FollowUp
    {
        ManagementAPIWorker* worker;
        DeleteBody body;
        QString failurePrefix;
    };

    DeleteSequence(DisplayForm* screen, ManagementAPIWorker* worker, DeleteBody body, QString failurePrefix);

    void WatchWorker(ManagementAPIWorker* worker);
    void SendNext();
    void DeleteAnswered(bool status, const QString& message);
    void Ask(int followUp, int id, const QString& question);
    void FollowUpAnswered(int followUp, bool status, const QString& message);
    void Stop(const QString& failure);
    void End();

    DisplayForm* screen;
    ManagementAPIWorker* worker;
    DeleteBody body;
    QString failurePrefix;
    QVector<FollowUp> followUps;

    State state = State::Idle;
    int followUpOut = -1;
    QString reason;
    QStringList pending;
};
