#pragma once

// Registers the images compiled into the program (":/img/..."). The resources live in the static
// library, whose registration code the linker would otherwise drop; safe to call more than once.
void InitKelvraResources();
