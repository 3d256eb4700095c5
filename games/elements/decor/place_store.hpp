#pragma once
// What was made at one place of a game, kept across runs: the character parked in a place of the
// ghost house, with the decor it wears. Each place has its own
// store (its own file), so a place saved is never lost to another's save; every save replaces the
// file whole and atomically, so a kill during a save leaves the one before.
//
// Read defensively: a file that is not JSON is set aside by the store, and what holds a creation of
// another shape or of values no game makes (a position far off, more items than any place holds, a
// look's name longer than any) is set aside the same way; either logs a line and the place starts
// empty. A creation the game no longer knows (its type left the catalogue) is logged and the place
// starts empty, the file left alone.

#include "foundation/storage/savable_base.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games::decor {

// One decor item as it sits on what it decorates: its type, its place relative to the decorated
// object and its drawing order there.
struct SavedDecor {
    int Type = 0;
    glm::vec2 Position{0};
    int Order = 0;
    friend bool operator==(const SavedDecor&, const SavedDecor&) = default;
};

struct SavedCreation {
    // The game's kind of what was made (a character type, a toy's id).
    int Kind = 0;
    // A look of its own, if it has one (the cauldron's skin), by name.
    std::string Look;
    std::vector<SavedDecor> Items;
    friend bool operator==(const SavedCreation&, const SavedCreation&) = default;
};

class PlaceStore final {
public:
    static constexpr std::string_view CreationKey = "creation";
    // Beyond these a stored creation is none a game made.
    static constexpr size_t MaxItems = 256;
    static constexpr float MaxDistance = 1000;
    static constexpr size_t MaxLookLength = 128;

    // The store of place `index` of `game` (the file "{game}Place{index}").
    PlaceStore(std::string_view game, int index);

    // What the place holds; none when it is empty, and when what was stored is damaged, hostile or
    // unknown to `known` (each with a line in the log).
    std::optional<SavedCreation> Load(const std::function<bool(const SavedCreation&)>& known = {});
    void Save(const SavedCreation& creation);
    // Empties the place.
    void Clear();

    int Index() const noexcept { return _index; }
    const foundation::SavableBase& Store() const noexcept { return _store; }

private:
    int _index;
    foundation::SavableBase _store;
    bool _reportedSetAside = false;
};

}  // namespace games::decor
