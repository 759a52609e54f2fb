#pragma once

#include <QByteArray>

namespace TextBytes {

// Files, tool output and bodies are text: whatever follows a zero byte is not part of it.
QByteArray UpToZero(QByteArray bytes);

} // namespace TextBytes
