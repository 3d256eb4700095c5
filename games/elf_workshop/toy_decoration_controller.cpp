/*
 * Looks up toys and decorations in the shared catalogues, has the factories make views of them,
 * and turns finished toys into catalogue positions and back. Initialize must run before the
 * lookups can find anything. Saving searches the catalogues for records equal to the given ones
 * and stores their indices; loading checks each index against the current catalogues and copies
 * the records out. Because only positions are stored, reordering catalogues or their records
 * changes which toy an old entry resolves to. Both directions are all or nothing: one piece that
 * cannot be resolved means no toy is stored or returned.
 */
#include "games/elf_workshop/toy_decoration_controller.hpp"

#include "engine/core/stable_sort.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::elf_workshop {

namespace {

// Reads one required index and throws std::invalid_argument when it is missing or of the wrong
// kind. Negative numbers pass, because checking against the catalogues is left to the code that
// resolves the index.
int SavedIndex(const nlohmann::ordered_json& json, const char* name) {
    auto found = json.find(name);
    if (found == json.end()) throw std::invalid_argument(fmt::format("no {}", name));
    // The value is read as 64 bits before the range check, so 3000000000 is refused rather than
    // narrowed to some other int. A number written as 2.0 is refused too, as it parses as a float.
    if (!found->is_number_integer() || !std::in_range<int>(found->get<int64_t>()))
        throw std::invalid_argument(fmt::format("{} is not a whole number: {}", name, found->dump()));
    return found->get<int>();
}

// Gives null for an index outside the list. The sign is tested first, since casting -1 to size_t
// would produce a huge number.
template <class T>
const T* At(const std::vector<std::shared_ptr<const T>>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

// Compares addresses, not contents, so the pointer must come from this same list. A null value
// gives -1, provided the list holds no null entries.
template <class T>
int PositionOf(const std::vector<std::shared_ptr<const T>>& list, const T* value) {
    auto found = std::ranges::find(list, value, &std::shared_ptr<const T>::get);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Compares whole records with their operator==, so a toy or decoration handed in as a copy is
// still found. The first of several equal records wins.
template <class T>
int PositionOf(const std::vector<T>& list, const T& value) {
    auto found = std::ranges::find(list, value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void LogUnresolved(int placeIndex, std::string_view reason) {
    foundation::DevLog::LogWarning(
        foundation::LogTags::Game(),
        fmt::format("The toy kept for tree place {} {}; the place stays empty", placeIndex, reason));
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const DecoratedToyData& data) {
    // These keys are the ones from_json looks for; renaming one here alone would make new entries
    // unreadable.
    json = {{"ToyStorage", data.ToyStorage},
            {"Toy", data.Toy},
            {"DecorationStorage", data.DecorationStorage},
            {"Decorations", data.Decorations}};
}

// Throws at the first thing that does not fit, possibly with data already half filled, so the
// caller must discard it after an exception. DecorationStorage is demanded even when the list of
// decorations is empty.
void from_json(const nlohmann::ordered_json& json, DecoratedToyData& data) {
    if (!json.is_object()) throw std::invalid_argument("not an object");
    data.ToyStorage = SavedIndex(json, "ToyStorage");
    data.Toy = SavedIndex(json, "Toy");
    data.DecorationStorage = SavedIndex(json, "DecorationStorage");
    auto decorations = json.find("Decorations");
    if (decorations == json.end() || !decorations->is_array()) throw std::invalid_argument("no list of decorations");
    // Checked before any element is read: 16 entries are accepted, 17 are refused.
    if (decorations->size() > ChristmasToyDecorationController::MaxSavedDecorations)
        throw std::invalid_argument(fmt::format("{} decorations", decorations->size()));
    // push_back would otherwise append to whatever the target already held.
    data.Decorations.clear();
    for (const auto& position : *decorations) {
        if (!position.is_number_integer() || !std::in_range<int>(position.get<int64_t>()))
            throw std::invalid_argument("a decoration is not a whole number: " + position.dump());
        data.Decorations.push_back(position.get<int>());
    }
}

ChristmasToyDecorationController::ChristmasToyDecorationController() : _savableBase(std::string(StoreName)) {}

// The factories are kept as plain pointers and not owned, so they must outlive their use here. The
// catalogue lists must hold no null entries, because the lookups dereference each one unchecked.
void ChristmasToyDecorationController::Initialize(ToyFactory* toyFactory, DecorationFactory* decorationFactory,
                                                  Toys toys, Decorations decorations) {
    _toyFactory = toyFactory;
    _decorationFactory = decorationFactory;
    _toysStorages = std::move(toys);
    _decorationsStorages = std::move(decorations);
}

std::string ChristmasToyDecorationController::SaveKey(int placeIndex) { return fmt::format("toy_data_{}", placeIndex); }

const ToysStorage* ChristmasToyDecorationController::GetToyStorage(ToyType shape) const {
    for (const auto& storage : _toysStorages)
        if (std::ranges::find(storage->ToysData, shape, &ToyData::ToyType) != storage->ToysData.end())
            return storage.get();
    return nullptr;
}

// Stops at the first match, so GetDecorationsData does not gather decorations for one pattern from
// several catalogues.
const DecorationsStorage* ChristmasToyDecorationController::GetDecorationStorage(DecorationType pattern) const {
    for (const auto& storage : _decorationsStorages)
        if (std::ranges::any_of(storage->DecorationsData,
                                [pattern](const DecorationData& data) { return data.Fits(pattern); }))
            return storage.get();
    return nullptr;
}

std::optional<ToyData> ChristmasToyDecorationController::GetToyData(ToyType shape, DecorationType pattern) const {
    const auto* storage = GetToyStorage(shape);
    if (!storage) return std::nullopt;
    // Searches by pattern alone and trusts the catalogue to hold a single shape; ToyType is not
    // compared again.
    auto found = std::ranges::find(storage->ToysData, pattern, &ToyData::DecorationType);
    if (found == storage->ToysData.end()) return std::nullopt;
    return *found;
}

std::vector<ToyData> ChristmasToyDecorationController::GetTemplatesToysData() const {
    std::vector<ToyData> plain;
    for (const auto& storage : _toysStorages) {
        // A catalogue without a plain toy adds nothing, so positions in the result need not match
        // catalogue positions.
        auto found = std::ranges::find(storage->ToysData, DecorationType::None, &ToyData::DecorationType);
        if (found != storage->ToysData.end()) plain.push_back(*found);
    }
    return plain;
}

std::vector<ToyData> ChristmasToyDecorationController::GetToysData(ToyType shape) const {
    std::vector<ToyData> patterned;
    if (const auto* storage = GetToyStorage(shape))
        for (const auto& toy : storage->ToysData)
            if (toy.DecorationType != DecorationType::None) patterned.push_back(toy);
    return patterned;
}

std::vector<ToyData> ChristmasToyDecorationController::GetToysData(ToyType shape, DecorationType pattern) const {
    std::vector<ToyData> toys;
    if (const auto* storage = GetToyStorage(shape))
        for (const auto& toy : storage->ToysData)
            if (ContainsPattern(toy.DecorationType, pattern)) toys.push_back(toy);
    return toys;
}

std::vector<DecorationData> ChristmasToyDecorationController::GetDecorationsData(DecorationType pattern) const {
    std::vector<DecorationData> decorations;
    if (const auto* storage = GetDecorationStorage(pattern))
        for (const auto& decoration : storage->DecorationsData)
            if (decoration.Fits(pattern)) decorations.push_back(decoration);
    return decorations;
}

// The check is made on use rather than in Initialize, which lets lookups, saving and loading work
// without factories.
ToyFactory& ChristmasToyDecorationController::ToyMaker() const {
    if (!_toyFactory) throw std::logic_error("The toy decoration controller was given no toy factory");
    return *_toyFactory;
}

DecorationFactory& ChristmasToyDecorationController::DecorationMaker() const {
    if (!_decorationFactory) throw std::logic_error("The toy decoration controller was given no decoration factory");
    return *_decorationFactory;
}

std::vector<engine::Handle<ToyView>> ChristmasToyDecorationController::CreateToys() {
    std::vector<engine::Handle<ToyView>> views;
    // Toys for which the factory returns an empty handle are left out, so the list may be shorter
    // than the templates.
    for (const auto& toy : GetTemplatesToysData())
        if (auto view = ToyMaker().CreateToy(toy)) views.push_back(view);
    return views;
}

std::vector<engine::Handle<ToyView>> ChristmasToyDecorationController::CreateTemplateToys(ToyType shape) {
    std::vector<engine::Handle<ToyView>> views;
    for (const auto& toy : GetToysData(shape))
        if (auto view = ToyMaker().CreateToy(toy)) views.push_back(view);
    return views;
}

engine::Handle<ToyView> ChristmasToyDecorationController::CreateToy(ToyType shape, DecorationType pattern) {
    auto toy = GetToyData(shape, pattern);
    return toy ? ToyMaker().CreateToy(*toy) : engine::Handle<ToyView>();
}

std::vector<engine::Handle<DecorationView>> ChristmasToyDecorationController::CreateDecorationViews(
    DecorationType pattern, DecorationViewType viewType) {
    std::vector<engine::Handle<DecorationView>> views;
    if (viewType != DecorationViewType::Template && viewType != DecorationViewType::Icon) return views;
    for (const auto& decoration : GetDecorationsData(pattern))
        if (auto view = DecorationMaker().CreateDecorationView(decoration, viewType, DecorationViewType::Part))
            views.push_back(view);
    // Template views keep catalogue order; icons alone are sorted.
    if (viewType == DecorationViewType::Icon)
        engine::StableSort(views, [](const engine::Handle<DecorationView>& a, const engine::Handle<DecorationView>& b) {
            // Both directions must agree before one icon goes ahead of the other. Middle and None
            // each answer -1 to the other, and with one test alone each would count as coming
            // first; here they tie.
            return a->Data().IconData.CompareTo(b->Data().IconData) < 0 &&
                   b->Data().IconData.CompareTo(a->Data().IconData) > 0;
        });
    return views;
}

engine::Handle<DecorationView> ChristmasToyDecorationController::CreateToyDecorationView(
    const DecorationData& decoration) {
    return DecorationMaker().CreateToyDecoration(decoration);
}

engine::Handle<ToyView> ChristmasToyDecorationController::CreateDecoratedToy(
    const std::optional<ToyData>& toy, const std::vector<DecorationData>& decorations) {
    if (!toy) return {};
    // The toy is looked up again by shape and pattern, so one the catalogues lack gives an empty
    // handle. The decorations, by contrast, go to the factory as given.
    auto view = CreateToy(toy->ToyType, toy->DecorationType);
    if (!view) return view;
    std::vector<engine::Handle<DecorationView>> worn;
    for (const auto& decoration : decorations)
        if (auto decorationView = CreateToyDecorationView(decoration)) worn.push_back(decorationView);
    view->AddDecorations(worn);
    return view;
}

// Resolves everything to positions first and writes only when all were found. On failure the entry
// already stored for the place stays as it was.
void ChristmasToyDecorationController::SaveDecoratedToy(int placeIndex, const std::optional<ToyData>& toy,
                                                        const std::vector<DecorationData>& decorations) {
    if (!toy) return;
    DecoratedToyData saved;
    const auto* toyStorage = GetToyStorage(toy->ToyType);
    saved.ToyStorage = PositionOf(_toysStorages, toyStorage);
    saved.Toy = toyStorage ? PositionOf(toyStorage->ToysData, *toy) : -1;
    bool resolved = saved.Toy >= 0;
    if (!decorations.empty()) {
        // The first decoration picks the catalogue for the whole list, as only one catalogue index
        // is stored. A decoration with no equal record there gets -1, and the toy is not kept.
        const auto* storage = GetDecorationStorage(decorations.front().DecorationType);
        saved.DecorationStorage = PositionOf(_decorationsStorages, storage);
        for (const auto& decoration : decorations) {
            saved.Decorations.push_back(storage ? PositionOf(storage->DecorationsData, decoration) : -1);
            resolved = resolved && saved.Decorations.back() >= 0;
        }
    }
    if (!resolved) {
        foundation::DevLog::LogError(
            foundation::LogTags::Game(),
            fmt::format("The toy finished for tree place {} is not in the catalogues and is not kept", placeIndex));
        return;
    }
    _savableBase.SetObject(SaveKey(placeIndex), saved);
}

DecoratedToy ChristmasToyDecorationController::GetSavedDecoratedToy(int placeIndex) {
    // The flag limits this warning to one per controller, although the method is called for each
    // place.
    if (const auto& setAside = _savableBase.SetAsidePath(); setAside && !_reportedSetAside) {
        _reportedSetAside = true;
        foundation::DevLog::LogWarning(
            foundation::LogTags::Game(),
            fmt::format("The tree's toys were damaged and are set aside as {}; the tree starts empty",
                        setAside->filename().string()));
    }
    // Fetched as raw JSON so that the conversion, which may throw, happens inside the try below
    // and can be logged with its place.
    const auto json = _savableBase.GetObject<nlohmann::ordered_json>(SaveKey(placeIndex));
    if (json.is_null()) return {};
    DecoratedToyData saved;
    try {
        saved = json.get<DecoratedToyData>();
    } catch (const std::exception& error) {
        LogUnresolved(placeIndex, fmt::format("is unusable ({})", error.what()));
        return {};
    }
    // At covers a bad catalogue index, and the tests below cover the toy's own: with 5 toys, 0 to
    // 4 pass.
    const auto* toys = At(_toysStorages, saved.ToyStorage);
    if (!toys || saved.Toy < 0 || static_cast<size_t>(saved.Toy) >= toys->ToysData.size()) {
        LogUnresolved(placeIndex, fmt::format("names toy {} of catalogue {}, which there is no longer", saved.Toy,
                                              saved.ToyStorage));
        return {};
    }
    DecoratedToy toy{toys->ToysData[static_cast<size_t>(saved.Toy)], {}};
    // Must come before the decoration catalogue is consulted: an undecorated toy is saved with
    // index 0 there, whether or not such a catalogue exists.
    if (saved.Decorations.empty()) return toy;
    const auto* decorations = At(_decorationsStorages, saved.DecorationStorage);
    for (int position : saved.Decorations) {
        // A missing catalogue is caught here at the first decoration. The toy gathered so far is
        // dropped rather than returned with some decorations gone.
        if (!decorations || position < 0 || static_cast<size_t>(position) >= decorations->DecorationsData.size()) {
            LogUnresolved(placeIndex, fmt::format("names decoration {} of catalogue {}, which there is no longer",
                                                  position, saved.DecorationStorage));
            return {};
        }
        toy.Decorations.push_back(decorations->DecorationsData[static_cast<size_t>(position)]);
    }
    return toy;
}

}  // namespace games::elf_workshop
