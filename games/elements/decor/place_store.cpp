/*
 * Keeps one creation per place as JSON under a single key. Saving turns the creation into JSON;
 * loading checks each value as it reads it back. The readers report bad data by throwing, and Load
 * turns that into a warning, a set-aside store and an empty result, so callers get a whole
 * creation or none.
 */
#include "games/elements/decor/place_store.hpp"

#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace games::decor {

namespace {

using Json = nlohmann::ordered_json;

// Throws instead of returning nothing, so the readers above it need no checks for a missing
// member.
const Json& Member(const Json& object, const char* name) {
    if (!object.is_object()) throw std::invalid_argument("not an object");
    auto found = object.find(name);
    if (found == object.end()) throw std::invalid_argument(fmt::format("no {}", name));
    return *found;
}

int IntMember(const Json& object, const char* name) {
    const auto& value = Member(object, name);
    // A fraction, even 2.0, is refused, and so is 3000000000, which does not fit a 32-bit int.
    if (!value.is_number_integer() || !std::in_range<int>(value.get<int64_t>()))
        throw std::invalid_argument(fmt::format("{} is not a whole number: {}", name, value.dump()));
    return value.get<int>();
}

float CoordinateMember(const Json& object, const char* name) {
    const auto& value = Member(object, name);
    if (!value.is_number()) throw std::invalid_argument(fmt::format("{} is not a number", name));
    const double number = value.get<double>();
    // The finite check is needed beside the range check, because a comparison with NaN is false
    // and would let it through. The limit itself is allowed: 1000 and -1000 pass, 1000.5 does not.
    if (!std::isfinite(number) || std::abs(number) > PlaceStore::MaxDistance)
        throw std::invalid_argument(fmt::format("{} is out of reach: {}", name, value.dump()));
    return static_cast<float>(number);
}

SavedCreation ReadCreation(const Json& json) {
    SavedCreation creation;
    creation.Kind = IntMember(json, "kind");
    // The look is optional: a creation without one is written without the member and reads back as
    // an empty name.
    if (auto look = json.find("look"); look != json.end()) {
        if (!look->is_string()) throw std::invalid_argument("the look is not a name");
        creation.Look = look->get<std::string>();
        // Counts bytes, not letters; 128 still pass.
        if (creation.Look.size() > PlaceStore::MaxLookLength)
            throw std::invalid_argument("the look's name is too long");
    }
    const auto& items = Member(json, "items");
    if (!items.is_array()) throw std::invalid_argument("the items are not a list");
    // Checked before any item is read, so an oversized list costs no reading or copying.
    if (items.size() > PlaceStore::MaxItems) throw std::invalid_argument(fmt::format("{} items", items.size()));
    // One bad item throws away the whole creation; it is never loaded in part.
    for (const auto& item : items)
        creation.Items.push_back({IntMember(item, "type"),
                                  {CoordinateMember(item, "x"), CoordinateMember(item, "y")},
                                  IntMember(item, "order")});
    return creation;
}

Json WriteCreation(const SavedCreation& creation) {
    // Made an array explicitly, so a creation without items is written as an empty list and not as
    // null, which ReadCreation would refuse.
    Json items = Json::array();
    for (const auto& item : creation.Items)
        items.push_back({{"type", item.Type}, {"x", item.Position.x}, {"y", item.Position.y}, {"order", item.Order}});
    Json json = {{"kind", creation.Kind}, {"items", std::move(items)}};
    if (!creation.Look.empty()) json["look"] = creation.Look;
    return json;
}

}  // namespace

// Game "Ghost" and index 2 give the store name "GhostPlace2".
PlaceStore::PlaceStore(std::string_view game, int index)
    : _index(index), _store(fmt::format("{}Place{}", game, index)) {}

std::optional<SavedCreation> PlaceStore::Load(const std::function<bool(const SavedCreation&)>& known) {
    // The flag limits this warning to one for each PlaceStore, however often Load is called.
    if (const auto& setAside = _store.SetAsidePath(); setAside && !_reportedSetAside) {
        _reportedSetAside = true;
        foundation::DevLog::LogWarning(
            fmt::format("The store of place {} was damaged and is set aside as {}; the place starts empty", _index,
                        setAside->filename().string()));
    }
    const Json json = _store.GetObject<Json>(CreationKey);
    // Null means an empty place, which is normal and logs nothing.
    if (json.is_null()) return std::nullopt;
    SavedCreation creation;
    try {
        creation = ReadCreation(json);
    } catch (const std::exception& error) {
        const std::string reason =
            fmt::format("the creation stored at place {} is unusable ({})", _index, error.what());
        foundation::DevLog::LogWarning(fmt::format("{}; it is set aside and the place starts empty", reason));
        _store.SetAsideAsDamaged(reason);
        return std::nullopt;
    }
    // Without a `known` check, each creation that reads well is accepted.
    if (known && !known(creation)) {
        foundation::DevLog::LogWarning(
            fmt::format("The creation stored at place {} (kind {}) is no longer known; the place starts empty", _index,
                        creation.Kind));
        return std::nullopt;
    }
    return creation;
}

void PlaceStore::Save(const SavedCreation& creation) { _store.SetObject(CreationKey, WriteCreation(creation)); }

void PlaceStore::Clear() {
    // Clearing an already empty place asks for no save.
    if (_store.RemoveObject(CreationKey)) _store.SaveProgress();
}

}  // namespace games::decor
