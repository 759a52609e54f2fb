#pragma once

#include "kit/ShownText.h"

#include <QMessageBox>
#include <QString>

class QWidget;

// The program's message boxes and the reason dialog. Texts are shown as plain text: many come from the
// server or from other users, and markup in them must neither render nor become a link.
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

// A box shows its text as ShownText::Capped() does: at most this many characters, and "…" where the
// rest was left out.
constexpr int MaxShownCharacters = ::ShownText::MaxCharacters;
QString ShownText(const QString& text);

} // namespace MessageBoxes
