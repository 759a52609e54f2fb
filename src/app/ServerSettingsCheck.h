#pragma once

class QWidget;

// Run at start, before anything is sent: a server address setting that gives no usable URL is named
// together with what it holds (on standard error and in a critical box), and false tells the caller
// to stop. Falling back to another address would send the key and the password somewhere unintended.
bool ConfirmServerSettings(QWidget* parent);
