#include "api/TextBytes.h"

namespace TextBytes {

QByteArray UpToZero(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

} // namespace TextBytes
