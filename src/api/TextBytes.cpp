#include "api/TextBytes.h"

#include <cstring>

namespace TextBytes {

QByteArray UpToZero(QByteArray bytes)
{
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

bool IsUtf8(const QByteArray& bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = at + bytes.size();
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    while (at < end) {
        // Replies are nearly all ASCII: sixteen bytes at a time while no byte has its high bit.
        if (end - at >= 16) {
            quint64 first;
            quint64 second;
            std::memcpy(&first, at, sizeof first);
            std::memcpy(&second, at + 8, sizeof second);
            if (((first | second) & HighBits) == 0) {
                at += 16;
                continue;
            }
        }
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // The lead byte sets the length and the range of the first continuation byte (the Unicode
        // standard's table of well-formed sequences).
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            if (lead == 0xe0)
                low = 0xa0;
            else if (lead == 0xed)
                high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0)
                low = 0x90;
            else if (lead == 0xf4)
                high = 0x8f;
        } else {
            return false;
        }
        if (end - at < length || at[1] < low || at[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if (at[i] < 0x80 || at[i] > 0xbf)
                return false;
        }
        at += length;
    }
    return true;
}

} // namespace TextBytes
