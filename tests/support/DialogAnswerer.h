#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QEvent;
class QWidget;

// What a test saw of one modal dialog.
struct SeenDialog
{
    QString className;   // "QMessageBox", "QInputDialog", ...
    QString title;       // windowTitle()
    QString text;        // QMessageBox::text() or QInputDialog::labelText()
    int icon = 0;        // QMessageBox::Icon, 0 for others
    QStringList buttons; // button texts, without mnemonic ampersands ("Yes", "No", "OK")
    int textFormat = -1; // QMessageBox::textFormat()
};

// How the next dialog is answered.
struct DialogAnswer
{
    enum Kind
    {
        Button,
        Text,
        Cancel,
        Accept
    };
    Kind kind = Accept;
    int button = 0;                                           // QMessageBox::StandardButton for Button
    QString text;                                             // for Text: setTextValue + accept
    std::function<void()> whileOpen;                          // runs first, the dialog still open
    static DialogAnswer press(QMessageBox::StandardButton b); // Yes/No/Ok...
    static DialogAnswer reason(const QString& text);          // type into QInputDialog and accept
    static DialogAnswer cancel();                             // reject
    static DialogAnswer accept();                             // OK / accept
    // `answer`, given after `step` has run while the dialog is still open (a reply that lands then).
    static DialogAnswer after(std::function<void()> step, DialogAnswer answer);
};

// Answers modal QMessageBox / QInputDialog / QDialog in offscreen tests. It watches every window shown in the
// application and records each modal one as it is shown, in the order shown, and answers them in that order
// from the event loop: a box opened on top of another (a reply landing while the first is open) is recorded
// second however late the test looks, and the one below it is answered first, its loop ending once the one
// above has ended.
class DialogAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit DialogAnswerer(QObject* parent = nullptr);
    ~DialogAnswerer() override;
    // Answers in order; when the queue is empty, a dialog is answered with accept()/OK and recorded as
    // unexpected. An answer that does not fit the dialog (a button it lacks, a text for a message box)
    // counts as unexpected too and is described in problems().
    void enqueue(const DialogAnswer& answer);
    QList<SeenDialog> seen() const;
    // The texts of the dialogs seen, from the `from`th (0 = the first) on.
    QStringList seenTexts(int from = 0) const;
    int unexpectedCount() const;
    QStringList problems() const;
    int pendingAnswers() const;                        // answers still queued
    bool waitForDialogs(int n, int timeoutMs = 15000); // spins the event loop until n dialogs were seen
    void clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shown(QWidget* dialog);
    void answer(QWidget* dialog, const DialogAnswer& answer);
    void answerMessageBox(QMessageBox* box, const DialogAnswer& answer);
    void answerDialog(QDialog* dialog, const DialogAnswer& answer);
    void problem(const QString& text);

    QList<DialogAnswer> m_queue;
    QList<SeenDialog> m_seen;
    QStringList m_problems;
    int m_unexpected = 0;
};
