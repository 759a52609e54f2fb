#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The program's message boxes and the reason dialog. Texts are shown as plain text and capped
// (ShownText::Capped): many come from the server or from other users, markup in them must neither render
// nor become a link, and a text of megabytes must not freeze the box.
namespace MessageBoxes {

void Information(QWidget* parent, const QString& title, const QString& text);
void Critical(QWidget* parent, const QString& title, const QString& text);
// The box of a worker's transport or HTTP failure: "Status: " and the error.
void WorkerError(QWidget* parent, const QString& error);
// Yes and No, no explicit default; true for Yes.
bool Question(QWidget* parent, const QString& title, const QString& text);
// The text-input dialog that asks why a change is made; false when cancelled. Any accepted text,
// the empty text too, is the reason.
bool AskReason(QWidget* parent, const QString& label, QString* reason);

// "Kelvra Qarn"
QString Title();

} // namespace MessageBoxes
