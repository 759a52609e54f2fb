/*
 * Answers modal dialogs for tests without a person at the keyboard. An event filter on the
 * application catches each programmatic Show of a modal window and records what it held as a
 * SeenDialog. It then takes the next queued DialogAnswer, or falls back to accept() and logs a
 * problem when the queue is empty, and posts that answer to a zero-delay timer. Kind-specific
 * helpers for message boxes and other dialogs apply the answer, and any answer that does not fit
 * the dialog is logged through problem(). Answers must be enqueued before the code that opens the
 * dialogs runs.
 */
#include "DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Strips Qt mnemonic markers while keeping escaped ampersands, so "&Yes" gives "Yes" and "Save &&
// Quit" gives "Save & Quit". A lone trailing '&' is dropped.
QString withoutMnemonic(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text.at(i);
    }
    return out;
}

// Returns the first button box found among the dialog's descendants, or null when the dialog has
// none.
QDialogButtonBox* buttonBoxOf(QWidget* dialog)
{
    return dialog->findChild<QDialogButtonBox*>();
}

// Used only when a dialog lacks the requested button. These values make the dialog accept, and
// every other value, such as No, Cancel or Close, makes it reject.
bool isAcceptingButton(int button)
{
    switch (button) {
    case QMessageBox::Ok:
    case QMessageBox::Yes:
    case QMessageBox::YesToAll:
    case QMessageBox::Save:
    case QMessageBox::SaveAll:
    case QMessageBox::Open:
    case QMessageBox::Apply:
        return true;
    default:
        return false;
    }
}

} // namespace

DialogAnswer DialogAnswer::press(QMessageBox::StandardButton b)
{
    DialogAnswer a;
    a.kind = Button;
    a.button = b;
    return a;
}

DialogAnswer DialogAnswer::reason(const QString& text)
{
    DialogAnswer a;
    a.kind = Text;
    a.text = text;
    return a;
}

DialogAnswer DialogAnswer::cancel()
{
    DialogAnswer a;
    a.kind = Cancel;
    return a;
}

// A default-constructed answer already has kind Accept, an empty text and no step.
DialogAnswer DialogAnswer::accept()
{
    return DialogAnswer();
}

// The step is moved into the copy of `answer`, so any step that answer already had is replaced.
DialogAnswer DialogAnswer::after(std::function<void()> step, DialogAnswer answer)
{
    answer.whileOpen = std::move(step);
    return answer;
}

// The filter sees events of every object in the application, which is how dialogs created deep
// inside the code under test are found. It needs qApp to exist already.
DialogAnswerer::DialogAnswerer(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

DialogAnswerer::~DialogAnswerer()
{
    qApp->removeEventFilter(this);
}

void DialogAnswerer::enqueue(const DialogAnswer& answer)
{
    m_queue.append(answer);
}

QList<SeenDialog> DialogAnswerer::seen() const
{
    return m_seen;
}

// A `from` at or beyond the number seen gives an empty list.
QStringList DialogAnswerer::seenTexts(int from) const
{
    QStringList texts;
    for (int i = from; i < m_seen.size(); ++i)
        texts << m_seen.at(i).text;
    return texts;
}

int DialogAnswerer::unexpectedCount() const
{
    return m_unexpected;
}

QStringList DialogAnswerer::problems() const
{
    return m_problems;
}

int DialogAnswerer::pendingAnswers() const
{
    return m_queue.size();
}

// qWaitFor keeps processing events, so the posted answers run during the wait. It returns whether
// `n` dialogs were reached before the timeout.
bool DialogAnswerer::waitForDialogs(int n, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_seen.size() >= n; }, timeoutMs);
}

// Answers already posted by shown() still fire after this, because each timer lambda holds its own
// copy of the answer.
void DialogAnswerer::clear()
{
    m_queue.clear();
    m_seen.clear();
    m_problems.clear();
    m_unexpected = 0;
}

// Every logged problem also counts as unexpected, so unexpectedCount() equals the size of
// problems().
void DialogAnswerer::problem(const QString& text)
{
    ++m_unexpected;
    m_problems.append(text);
}

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    // exec() makes a dialog modal before it shows it, and the show event comes before the dialog's own loop
    // runs, so the answer posted here is taken by that loop.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal())
            shown(widget);
    }
    // Returning false lets the show event reach the dialog unchanged.
    return false;
}

void DialogAnswerer::shown(QWidget* w)
{
    // The dialog is recorded before it is answered, so seen() and waitForDialogs() count dialogs
    // that are still open.
    SeenDialog seen;
    seen.className = QString::fromLatin1(w->metaObject()->className());
    seen.title = w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        seen.text = box->text();
        seen.icon = box->icon();
        seen.textFormat = box->textFormat();
        for (QAbstractButton* b : box->buttons())
            seen.buttons.append(withoutMnemonic(b->text()));
    } else {
        if (auto* input = qobject_cast<QInputDialog*>(w))
            seen.text = input->labelText();
        if (QDialogButtonBox* bb = buttonBoxOf(w)) {
            for (QAbstractButton* b : bb->buttons())
                seen.buttons.append(withoutMnemonic(b->text()));
        }
    }
    m_seen.append(seen);

    // An empty queue still gets the dialog closed, by accept(), so a test is never left stuck
    // inside exec().
    const bool expected = !m_queue.isEmpty();
    const DialogAnswer a = expected ? m_queue.takeFirst() : DialogAnswer::accept();
    if (!expected)
        problem(QStringLiteral("unexpected %1 \"%2\": %3").arg(seen.className, seen.title, seen.text));

    // Answered from a fresh event, in the order shown: a slot behind the answer may open the next dialog. A
    // dialog that its program closed before then is not answered.
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, this, [this, target, a] {
        if (target && target->isVisible() && a.whileOpen)
            a.whileOpen();
        if (target && target->isVisible())
            answer(target, a);
    });
}

// QMessageBox is tested before QDialog because it is a QDialog too and needs its own button
// handling. A modal window that is not a dialog is simply closed.
void DialogAnswerer::answer(QWidget* dialog, const DialogAnswer& answer)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        answerMessageBox(box, answer);
    } else if (auto* d = qobject_cast<QDialog*>(dialog)) {
        answerDialog(d, answer);
    } else {
        problem(QStringLiteral("modal %1 is not a dialog; closed")
                    .arg(QString::fromLatin1(dialog->metaObject()->className())));
        dialog->close();
    }
}

void DialogAnswerer::answerMessageBox(QMessageBox* box, const DialogAnswer& answer)
{
    // Picks the accepting button in this order: Ok, then Yes, then the default button, then the
    // first button with AcceptRole or YesRole, then the first button of any kind, and finally
    // accept() on a box with no buttons. For example, a Save/Discard/Cancel box without a default
    // gets Save clicked.
    auto acceptBox = [box] {
        for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Yes}) {
            if (QAbstractButton* button = box->button(b)) {
                button->click();
                return;
            }
        }
        if (box->defaultButton()) {
            box->defaultButton()->click();
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(button);
            if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
                button->click();
                return;
            }
        }
        if (!box->buttons().isEmpty())
            box->buttons().first()->click();
        else
            box->accept();
    };

    switch (answer.kind) {
    case DialogAnswer::Button:
        // Clicking the button, rather than calling done(), makes the static QMessageBox functions
        // return that button.
        if (QAbstractButton* button = box->button(QMessageBox::StandardButton(answer.button))) {
            button->click();
        } else {
            problem(QStringLiteral("message box \"%1\" has no button 0x%2; accepted instead")
                        .arg(box->text())
                        .arg(answer.button, 0, 16));
            acceptBox();
        }
        break;
    case DialogAnswer::Text:
        problem(QStringLiteral("text answer for message box \"%1\"; accepted instead").arg(box->text()));
        acceptBox();
        break;
    case DialogAnswer::Cancel: {
        // The static functions report the clicked button, so Escape is pressed: it clicks the button that
        // the box itself takes for the escape button (No or Cancel, or the only button).
        QPointer<QMessageBox> guard(box);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &escape);
        if (guard && guard->isVisible()) {
            problem(QStringLiteral("message box \"%1\" has no escape button; rejected").arg(guard->text()));
            guard->reject();
        }
        break;
    }
    case DialogAnswer::Accept:
        acceptBox();
        break;
    }
}

void DialogAnswerer::answerDialog(QDialog* dialog, const DialogAnswer& answer)
{
    switch (answer.kind) {
    case DialogAnswer::Button: {
        QDialogButtonBox* bb = buttonBoxOf(dialog);
        // The standard button values of QMessageBox and QDialogButtonBox are the same.
        QAbstractButton* button = bb ? bb->button(QDialogButtonBox::StandardButton(answer.button)) : nullptr;
        // For example, press(No) on a dialog whose button box has only OK and Cancel finds no No
        // button, and since No is not accepting, the dialog is rejected.
        if (button)
            button->click();
        else if (isAcceptingButton(answer.button))
            dialog->accept();
        else
            dialog->reject();
        break;
    }
    case DialogAnswer::Text:
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            // The value is set before accept(), so code reading textValue() after exec() sees the
            // queued text.
            input->setTextValue(answer.text);
            input->accept();
        } else {
            problem(QStringLiteral("text answer for %1 \"%2\"; accepted instead")
                        .arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle()));
            dialog->accept();
        }
        break;
    case DialogAnswer::Cancel:
        dialog->reject();
        break;
    case DialogAnswer::Accept:
        dialog->accept();
        break;
    }
}
