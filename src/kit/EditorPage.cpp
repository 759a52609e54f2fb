#include "kit/EditorPage.h"

#include "api/ManagementAPIWorker.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableHelpers.h"
#include "kit/WorkerSilence.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>

EditorPage::EditorPage(QWidget* parent, int closeAfterSaveMs)
    : QWidget(parent), closeTimer(new QTimer(this)), closeAfterSaveMs(closeAfterSaveMs)
{
    closeTimer->setSingleShot(true);
    connect(closeTimer, &QTimer::timeout, this, &EditorPage::Finish);
}

EditorPage::~EditorPage() = default;

bool EditorPage::event(QEvent* event)
{
    // The form is complete by its first polish: from then on its lists, tables and trees show their
    // cells capped, whatever length of text the server put there.
    if (event->type() == QEvent::Polish)
        ShownText::CapViews(this);
    return QWidget::event(event);
}

void EditorPage::CloseSoon(int milliseconds)
{
    if (!closing) {
        closing = true;
        SilenceWorkers(this);
        StopInput();
    }
    if (closeTimer->isActive() && closeTimer->remainingTime() <= milliseconds)
        return;
    closeTimer->start(milliseconds);
}

void EditorPage::Finish()
{
    if (done)
        return;
    // The list screen deletes the page on GoToMainScreen; a box of the page still open would go with it
    // while its call has not returned. The close waits for the box.
    if (modalDepth > 0)
        return;
    done = true;
    emit GoToMainScreen();
}

template <typename Call> auto EditorPage::Modal(Call call)
{
    if (closing)
        return decltype(call())();
    ++modalDepth;
    auto result = call();
    --modalDepth;
    if (modalDepth == 0 && closing)
        StopInput();
    if (modalDepth == 0 && closing && !done && !closeTimer->isActive())
        closeTimer->start(0);
    return result;
}

void EditorPage::StopInput()
{
    // No click or choice on a page that is leaving may send anything more. A box still open keeps its
    // buttons: disabling the page would disable the box with it, and the close waits for the box.
    if (modalDepth == 0)
        setEnabled(false);
}

void EditorPage::WatchWorkers(std::initializer_list<ManagementAPIWorker*> workers)
{
    for (ManagementAPIWorker* worker : workers)
        connect(worker, &ManagementAPIWorker::WorkerError, this, &EditorPage::ShowWorkerError);
}

void EditorPage::WatchSaveWorkers(std::initializer_list<ManagementAPIWorker*> workers)
{
    for (ManagementAPIWorker* worker : workers)
        connect(worker, &ManagementAPIWorker::WorkerError, this, &EditorPage::SaveWorkerError);
}

void EditorPage::SetSaveButton(QAbstractButton* button)
{
    saveButton = button;
}

void EditorPage::ShowWorkerError(const QString& error)
{
    Modal([&] {
        MessageBoxes::WorkerError(this, error);
        return true;
    });
}

void EditorPage::ShowInformation(const QString& title, const QString& text)
{
    Modal([&] {
        MessageBoxes::Information(this, title, text);
        return true;
    });
}

void EditorPage::ShowCritical(const QString& title, const QString& text)
{
    Modal([&] {
        MessageBoxes::Critical(this, title, text);
        return true;
    });
}

bool EditorPage::AskQuestion(const QString& title, const QString& text)
{
    return Modal([&] { return MessageBoxes::Question(this, title, text); });
}

bool EditorPage::AskReason(const QString& label, QString* reason)
{
    const bool given = Modal([&] { return MessageBoxes::AskReason(this, label, reason); });
    return given && !closing;
}

bool EditorPage::LookupFailed(bool status, const ResultTable& data)
{
    if (status)
        return false;
    ShowCritical(MessageBoxes::Title(), GetTableText(data));
    return true;
}

void EditorPage::Save()
{
    if (closing || saving || !CheckInput() || closing)
        return;
    QString reason;
    if (!AskReason(SaveQuestion(), &reason) || saving)
        return;
    saving = true;
    saveExpected = -1;
    saveReceived = 0;
    saveSucceeded = 0;
    if (saveButton)
        saveButton->setEnabled(false);
    const int sent = SendSave(reason);
    if (!saving || closing)
        return;
    saveExpected = sent;
    // Every reply may have come while SendSave() showed a box after sending.
    if (saveReceived < saveExpected)
        return;
    if (sent == 0)
        EndSave();
    else
        ConcludeSave();
}

void EditorPage::SaveAnswered(bool status, const QString& message)
{
    if (closing || !saving)
        return;
    if (status)
        lastSaveMessage = message;
    // Decided before any box: a box runs the event loop, in which the save's other replies are counted.
    const bool last = CountSaveReply(status);
    if (!status)
        ShowCritical(MessageBoxes::Title(), message);
    if (last)
        ConcludeSave();
}

void EditorPage::SaveWorkerError(const QString& error)
{
    const bool last = saving && !closing && CountSaveReply(false);
    ShowWorkerError(error);
    if (last)
        ConcludeSave();
}

bool EditorPage::CountSaveReply(bool status)
{
    ++saveReceived;
    if (status)
        ++saveSucceeded;
    return saveExpected >= 0 && saveReceived == saveExpected;
}

void EditorPage::ConcludeSave()
{
    if (closing)
        return;
    if (saveSucceeded == saveReceived) {
        ShowInformation(MessageBoxes::Title(), lastSaveMessage);
        CloseSoon(closeAfterSaveMs);
    } else if (saveSucceeded > 0) {
        // The replies do not tell which part was refused, so saving again would create again what was
        // already saved: the list, not this form, shows what the server now holds.
        ShowInformation(MessageBoxes::Title(),
                        tr("Only part of this save was done; the server refused the rest.\n\n"
                           "The list shows what was saved."));
        CloseSoon(closeAfterSaveMs);
    } else {
        // Nothing was saved: the form stays as it was, to be mended and saved again.
        EndSave();
    }
}

void EditorPage::EndSave()
{
    saving = false;
    if (saveButton && !closing)
        saveButton->setEnabled(true);
}
