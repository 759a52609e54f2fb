/*
 * Builds the program's modal boxes on QMessageBox and QInputDialog: every message box goes through
 * Run, which caps the text and shows it as plain text, while the reason dialog reports acceptance
 * apart from the text it returns.
 */
#include "kit/MessageBoxes.h"

#include "kit/ShownText.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace MessageBoxes {
namespace {

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, ShownText::Capped(text), buttons, parent);
    // Without this the box would guess the format from the text and could render markup that
    // arrives in it.
    box.setTextFormat(Qt::PlainText);
    // exec() gives the clicked standard button as an int, so the cast turns it back into the enum
    // that Question compares with Yes.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QString Title()
{
    return QCoreApplication::translate("MessageBoxes", "Kelvra Qarn");
}

void Information(QWidget* parent, const QString& title, const QString& text)
{
    Run(parent, QMessageBox::Information, title, text, QMessageBox::Ok);
}

void Critical(QWidget* parent, const QString& title, const QString& text)
{
    Run(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

void WorkerError(QWidget* parent, const QString& error)
{
    Critical(parent, Title(), QCoreApplication::translate("MessageBoxes", "Status: ") + error);
}

bool Question(QWidget* parent, const QString& title, const QString& text)
{
    return Run(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool AskReason(QWidget* parent, const QString& label, QString* reason)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, Title(), label, QLineEdit::Normal, QString(),
                                               &accepted, Qt::MSWindowsFixedSizeDialogHint);
    // On cancel, or with no pointer given, the caller's string is left as it was.
    if (accepted && reason)
        *reason = text;
    return accepted;
}

} // namespace MessageBoxes
