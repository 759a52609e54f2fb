/*
 * Collects the distinct indices of successful look-ups and emits Ready once every one has
 * answered, or Failed at the first failure; once settled, it ignores later calls.
 */
#include "kit/LookupGate.h"

LookupGate::LookupGate(QObject* parent, int lookups) : QObject(parent), lookups(lookups) {}

void LookupGate::Succeeded(int lookup)
{
    if (IsSettled() || lookup < 0 || lookup >= lookups)
        return;
    answered.insert(lookup);
    if (answered.size() < lookups)
        return;
    ready = true;
    emit Ready();
}

void LookupGate::Fail()
{
    if (IsSettled())
        return;
    failed = true;
    emit Failed();
}
