#pragma once

#include "api/RequestObject.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

// Makes the body of one delete from a record's ID as the list shows it, or nothing when the ID does not
// read as the type the body needs: such a row is skipped, never sent under a made-up ID. The caller sets
// the e-mail and the reason.
using DeleteBody = std::function<std::unique_ptr<AuditedRequestObject>(const QString& id)>;

namespace DeleteIds {

// A whole number that fits in 32 bits and is not 0: a list shows 0 where it could not read an ID.
bool ReadInt32(const QString& text, int* id);
inline bool IsInt32(const QString& text)
{
    int id = 0;
    return ReadInt32(text, &id);
}
// Any text but the empty one: a list shows an empty cell where the ID was not a text.
inline bool ReadText(const QString& text)
{
    return !text.isEmpty();
}

} // namespace DeleteIds

// The body maker of a request object whose ID setter takes an int or a QString, e.g.
// MakeDeleteBody(&DeleteOrganisationObject::SetOrganisationID).
template <class Body, class Id> DeleteBody MakeDeleteBody(void (Body::*setId)(Id))
{
    return [setId](const QString& text) -> std::unique_ptr<AuditedRequestObject> {
        auto body = std::make_unique<Body>(nullptr);
        if constexpr (std::is_same_v<std::decay_t<Id>, QString>) {
            if (!DeleteIds::ReadText(text))
                return nullptr;
            (body.get()->*setId)(text);
        } else {
            static_assert(std::is_same_v<std::decay_t<Id>, int>, "IDs are 32-bit numbers or texts");
            int id = 0;
            if (!DeleteIds::ReadInt32(text, &id))
                return nullptr;
            (body.get()->*setId)(id);
        }
        return body;
    };
}
