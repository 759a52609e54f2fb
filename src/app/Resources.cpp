/*
 * Registers the compiled-in resources once, however often this is called.
 */
#include "app/Resources.h"

#include <QtGlobal>

void InitKelvraResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}
