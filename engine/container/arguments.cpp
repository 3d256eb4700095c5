/*
 * Keeps extra arguments as type-erased entries, where a null value pointer marks an object and any
 * other pointer leads into a box that the entry owns.
 */
#include "engine/container/arguments.hpp"

#include "engine/container/container_error.hpp"

#include <fmt/format.h>

namespace engine {

Arguments& Arguments::Append(const Arguments& other) {
    // Copies start unused whatever the source's marks say, so one stored set can serve many
    // constructions.
    for (const Entry& entry : other._entries) _entries.push_back(Entry{entry.type, entry.owner, entry.value, false});
    return *this;
}

void Arguments::AddObject(TypeKey type, Ref<Object> object) {
    if (!object) throw ContainerError(fmt::format("an empty {} was given as an extra argument", type.Name()));
    _entries.push_back(Entry{type, std::move(object), nullptr, false});
}

void Arguments::AddValue(TypeKey type, Ref<Object> box, void* value) {
    _entries.push_back(Entry{type, std::move(box), value, false});
}

void Arguments::AddString(std::string value) {
    auto box = New<detail::ValueBox<std::string>>(std::move(value));
    // Taken before the box is moved from; the string itself stays where it is.
    void* pointer = &box->value;
    AddValue(TypeOf<std::string>(), Ref<Object>(std::move(box)), pointer);
}

}  // namespace engine
