#include "kit/EditorPage.h"

#include "api/ManagementAPIWorker.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableHelpers.h"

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
    closing = true;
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
    ++modalDepth;
    auto result = call();
    --modalDepth;
    if (modalDepth == 0 && closing && !done && !closeTimer->isActive())
        closeTimer->start(0);
    return result;
}

void EditorPage::WatchWorkers(std::initializer_list<ManagementAPIWorker*> workers)
{
    for (ManagementAPIWorker* worker : workers)
        connect(worker, &ManagementAPIWorker::WorkerError, this, &EditorPage::ShowWorkerError);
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
    if (closing || !CheckInput() || closing)
        return;
    QString reason;
    if (!AskReason(SaveQuestion(), &reason))
        return;
    saveReceived = 0;
    saveFailed = false;
    saveExpected = SendSave(reason);
}

void EditorPage::SaveAnswered(bool status, const QString& message)
{
    if (closing)
        return;
    ++saveReceived;
    if (!status) {
        saveFailed = true;
        ShowCritical(MessageBoxes::Title(), message);
        return;
    }
    // A save with a refused part stays open, so the user can see what was kept and try again.
    if (saveFailed || saveReceived < saveExpected)
        return;
    ShowInformation(MessageBoxes::Title(), message);
    CloseSoon(closeAfterSaveMs);
}
