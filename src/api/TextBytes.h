#pragma once

#include <QByteArray>

namespace TextBytes {

// Files, tool output and bodies are text: whatever follows a zero byte is not part of it.
QByteArray UpToZero(QByteArray bytes);

// Whether the bytes are well-formed UTF-8: no stray or missing continuation byte, no overlong form, no
// surrogate and nothing above U+10FFFF. Exactly such bytes decode to a text without replacement characters.
bool IsUtf8(const QByteArray& bytes);

} // namespace TextBytes
