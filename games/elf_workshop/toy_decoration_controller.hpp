#pragma once
// The elf workshop's one access point to its catalogues and to the toys kept on the tree: which
// plain shapes, which patterns of a shape and which decorations of a pattern there are, and the
// finished toy of each tree place, kept across runs in one store ("Christmas_Toy_Decorations",
// an entry "toy_data_{place}" each) as positions in the catalogues.
//
// Every save rewrites the store's file atomically, so a kill during a save leaves the toys saved
// before. A file that is not JSON is set aside by the store and the tree starts empty, with a line
// in the log; an entry that no longer resolves in the catalogues (the content changed, or the
// entry is damaged) leaves its place empty with a line in the log, and the other places keep
// their toys.

#include "foundation/storage/savable_base.hpp"
#include "games/elf_workshop/toy_data.hpp"
#include "games/elf_workshop/toy_factories.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace games::elf_workshop {

// A finished toy as the store keeps it.
struct DecoratedToyData {
    int ToyStorage = 0;
    int Toy = 0;
    int DecorationStorage = 0;
    std::vector<int> Decorations;
    friend bool operator==(const DecoratedToyData&, const DecoratedToyData&) = default;
};
void to_json(nlohmann::ordered_json& json, const DecoratedToyData& data);
void from_json(const nlohmann::ordered_json& json, DecoratedToyData& data);

// A toy and its decorations, top to bottom; no toy when nothing is saved.
struct DecoratedToy {
    std::optional<ToyData> Toy;
    std::vector<DecorationData> Decorations;
};

class ChristmasToyDecorationController final {
public:
    static constexpr std::string_view StoreName = "Christmas_Toy_Decorations";
    // No toy wears more than this many decorations; a longer saved list is none the game made.
    static constexpr size_t MaxSavedDecorations = 16;

    using Toys = std::vector<std::shared_ptr<const ToysStorage>>;
    using Decorations = std::vector<std::shared_ptr<const DecorationsStorage>>;

    // Opens the store.
    ChristmasToyDecorationController();
    // The factories may be absent where no view is made (the rules alone).
    void Initialize(ToyFactory* toyFactory, DecorationFactory* decorationFactory, Toys toys, Decorations decorations);

    // "toy_data_3" for the place 3 (counted from 0).
    static std::string SaveKey(int placeIndex);

    // The first catalogue holding a toy of the shape; none when no catalogue does.
    const ToysStorage* GetToyStorage(ToyType shape) const;
    // The first catalogue holding a decoration that fits the pattern.
    const DecorationsStorage* GetDecorationStorage(DecorationType pattern) const;
    // The first toy of the shape's catalogue with exactly this pattern.
    std::optional<ToyData> GetToyData(ToyType shape, DecorationType pattern) const;
    // The plain shape of each catalogue, in catalogue order.
    std::vector<ToyData> GetTemplatesToysData() const;
    // The patterned toys of the shape, in catalogue order.
    std::vector<ToyData> GetToysData(ToyType shape) const;
    // The toys of the shape whose pattern contains the given one.
    std::vector<ToyData> GetToysData(ToyType shape, DecorationType pattern) const;
    // The decorations that fit the pattern, from its catalogue, in catalogue order.
    std::vector<DecorationData> GetDecorationsData(DecorationType pattern) const;

    // Views, from the factories: the plain shapes, the patterned toys of a shape, one toy, the
    // decorations of a pattern as they sit on a toy (Template) or as icons ordered top, middle,
    // bottom (Icon; any other kind makes none), one decoration, and a toy wearing its decorations
    // (none without a toy).
    std::vector<engine::Handle<ToyView>> CreateToys();
    std::vector<engine::Handle<ToyView>> CreateTemplateToys(ToyType shape);
    engine::Handle<ToyView> CreateToy(ToyType shape, DecorationType pattern);
    std::vector<engine::Handle<DecorationView>> CreateDecorationViews(DecorationType pattern,
                                                                      DecorationViewType viewType);
    std::vector<engine::Handle<DecorationView>> CreateDecorationIconViews(DecorationType pattern) {
        return CreateDecorationViews(pattern, DecorationViewType::Icon);
    }
    engine::Handle<DecorationView> CreateToyDecorationView(const DecorationData& decoration);
    engine::Handle<ToyView> CreateDecoratedToy(const std::optional<ToyData>& toy,
                                               const std::vector<DecorationData>& decorations);

    // Keeps the toy as the place's, replacing what it kept; nothing without a toy.
    void SaveDecoratedToy(int placeIndex, const std::optional<ToyData>& toy,
                          const std::vector<DecorationData>& decorations);
    // The toy kept for the place; empty when none is, or when what is kept no longer resolves.
    DecoratedToy GetSavedDecoratedToy(int placeIndex);

    const foundation::SavableBase& Store() const noexcept { return _savableBase; }

private:
    ToyFactory& ToyMaker() const;
    DecorationFactory& DecorationMaker() const;

    foundation::SavableBase _savableBase;
    ToyFactory* _toyFactory = nullptr;
    DecorationFactory* _decorationFactory = nullptr;
    Toys _toysStorages;
    Decorations _decorationsStorages;
    bool _reportedSetAside = false;
};

}  // namespace games::elf_workshop
