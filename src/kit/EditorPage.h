#pragma once

#include "api/ResultTable.h"

#include <QString>
#include <QWidget>

class ManagementAPIWorker;
class QAbstractButton;
class QTimer;

// Base of the pages a list screen pushes for one record: create/edit windows and detail views. It gives
// them the done signal, closing once, the worker-error box, message boxes that are safe while the page
// closes, and the save steps. A page calls CloseSoon() to leave; the list screen (DisplayForm::
// OpenChildPage) removes and deletes it when GoToMainScreen comes. From the first CloseSoon() on the page
// changes nothing: its workers are silenced, its boxes stay shut and it takes no input.
//
// Save, for an editor: override CheckInput(), SaveQuestion() and SendSave(), call Save() from the save
// button and SaveAnswered() from the save worker's result signal:
//   AlterXWindow::AlterXWindow(...) : EditorPage(parent, 500), ...
//   {
//       connect(alterWorker, &AlterXWorker::XAltered, this, &AlterXWindow::SaveAnswered);
//       WatchWorkers({detailWorker});
//       WatchSaveWorkers({alterWorker});
//       SetSaveButton(ui->btnXSave);
//   }
//   void AlterXWindow::on_btnXSave_clicked() { Save(); }
//   void AlterXWindow::on_btnXBack_clicked() { CloseSoon(100); }
// Message boxes of the page go through ShowInformation/ShowCritical/AskQuestion/AskReason.
class EditorPage : public QWidget
{
    Q_OBJECT

public:
    ~EditorPage() override;

    // True from the first CloseSoon() on: the page sends nothing more and will be done shortly.
    bool IsClosing() const { return closing; }
    // True from a confirmed save until its last request has been answered (or has failed).
    bool IsSaving() const { return saving; }

signals:
    // The page is done; emitted once.
    void GoToMainScreen();

protected:
    // closeAfterSaveMs: how long after the success box of a save the page closes.
    EditorPage(QWidget* parent, int closeAfterSaveMs);

    // Emits GoToMainScreen after `milliseconds`, once. A close already due sooner is kept. The timer
    // belongs to the page, so it never fires for a page that is gone. The first call silences the
    // page's workers (SilenceWorkers) and disables the page.
    void CloseSoon(int milliseconds);

    // Shows every WorkerError of these workers in the worker-error box ("Status: " and the error).
    void WatchWorkers(std::initializer_list<ManagementAPIWorker*> workers);
    void ShowWorkerError(const QString& error);
    // The workers that send a save: their WorkerError is shown like the others and counts as a failed
    // reply of the save, so a save whose request failed in transport still ends. Not also in WatchWorkers.
    void WatchSaveWorkers(std::initializer_list<ManagementAPIWorker*> workers);
    // The button that starts the save: disabled while a save is out, enabled again when the save ends
    // without closing the page.
    void SetSaveButton(QAbstractButton* button);

    // Modal boxes parented to the page. The page is not closed while one is open; once they return, a
    // caller checks IsClosing() before it touches the form again. Once the page is closing they open no
    // more (the questions answer no).
    void ShowInformation(const QString& title, const QString& text);
    void ShowCritical(const QString& title, const QString& text);
    bool AskQuestion(const QString& title, const QString& text);
    // The reason dialog; false when cancelled or when the page started closing meanwhile.
    bool AskReason(const QString& label, QString* reason);
    // A look-up's answer: false for a success; for a failure, its text in the critical box and true.
    bool LookupFailed(bool status, const ResultTable& data);

    // Save: CheckInput(), then the reason dialog with SaveQuestion(), then SendSave(reason), which sends
    // its requests and answers how many. Nothing happens while the page is closing or while a save is
    // out, so every reply belongs to the one save that is out.
    void Save();
    virtual bool CheckInput() { return true; }
    virtual QString SaveQuestion() const { return QString(); }
    virtual int SendSave(const QString& reason)
    {
        Q_UNUSED(reason);
        return 0;
    }
    // One reply of the current save: a failure shows its text at once. The save ends with its last
    // reply, whatever order they came in: when every request succeeded, the last success's text is
    // shown and the page closes; when some did, the user is told that only part was saved and the page
    // closes; when none did, the page stays open for another try. A reply while no save is out is
    // dropped.
    void SaveAnswered(bool status, const QString& message);

    bool event(QEvent* event) override;

private:
    void Finish();
    template <typename Call> auto Modal(Call call);
    void StopInput();
    void SaveWorkerError(const QString& error);
    // Counts one reply of the save; true when it was the last.
    bool CountSaveReply(bool status);
    // The end of a save whose every reply is in.
    void ConcludeSave();
    void EndSave();

    QTimer* closeTimer;
    QAbstractButton* saveButton = nullptr;
    int closeAfterSaveMs;
    int modalDepth = 0;
    bool closing = false;
    bool done = false;
    bool saving = false;
    // -1 while SendSave() is still sending.
    int saveExpected = 0;
    int saveReceived = 0;
    int saveSucceeded = 0;
    QString lastSaveMessage;
};
