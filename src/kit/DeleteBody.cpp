/*
 * Reads an ID cell as a base-10 int and leaves *id untouched whenever the text is refused.
 */
#include "kit/DeleteBody.h"

namespace DeleteIds {

bool ReadInt32(const QString& text, int* id)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value == 0)
        return false;
    *id = value;
    return true;
}

} // namespace DeleteIds
