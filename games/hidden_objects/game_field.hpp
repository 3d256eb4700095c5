#pragma once
// A location's field: the picture's hiding spots, filled at each level with its targets and noise
// items (the targets first, each in a random free spot that accepts it and where it lies within the
// field, clear of the items placed before), the taps on them, the spot freed when its item is found,
// and the location's props, reset when the level is cleared.

#include "engine/core/event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/hidden_objects/field_placement.hpp"
#include "games/hidden_objects/item_views.hpp"

#include <optional>
#include <string>
#include <vector>

namespace services::audio {
class IAudioController;
}

namespace games::hidden_objects {

class Placeholder final : public engine::Component, public IClickable {
public:
    static void Fields(engine::FieldTable<Placeholder>& t);

    BaseGameItemView* ItemView() const { return _itemView.TryGet(); }
    bool IsFree() const { return ItemView() == nullptr; }
    void EnableCollider(bool enabled);
    bool IsClickable() const override { return _isClickable; }
    // Raises OnClick while the spot holds an item.
    void OnTapDown() override;
    void OnTapUp() override {}

    bool CanPlaceItem(const BaseGameItemData& item, ItemCategory category) const;
    const PlacementData* GetPlacementConfig(const BaseGameItemView& view, ItemCategory category) const;
    // Puts the view in the spot as its placement says: position, scale, rotation, colour and drawing
    // order, the tap area fitted to it; a coupled prop is switched on and made untouchable. Throws
    // engine::DataError when the spot has no placement for the view's item.
    void PlaceItem(BaseGameItemView& view, ItemCategory category);
    // Forgets the view and deactivates the spot; a coupled prop takes taps again.
    void Free();
    void SetActive(bool active) { Owner().SetActive(active); }
    const SpotAcceptance& Acceptance() const noexcept { return _acceptance; }

    engine::Event<Placeholder*> OnClick;

    engine::Handle<engine::BoxCollider2D> _collider;
    engine::Handle<fun::SwitchableFunItem> _coupledItem;
    engine::Handle<engine::SortingGroup> _sortingGroup;
    std::vector<PlaceholderCategoryData> _itemCategoriesData;
    std::vector<PlaceholderItemData> _itemsData;
    bool _isClickable = true;

protected:
    void OnCreated() override;

private:
    SpotAcceptance _acceptance;
    engine::Handle<BaseGameItemView> _itemView;
};

class GameField final : public engine::Component {
public:
    // Where items may lie when none is set: the 4:3 board at the field's centre.
    static constexpr glm::vec2 DefaultHalfSize{4.8f, 3.6f};
    static void Fields(engine::FieldTable<GameField>& t);

    // Keeps the task's item data and its view template, deactivates every spot and readies the
    // props among the field's active children.
    void Initialize(services::audio::IAudioController* audioController, const GameItemData* gameItemData,
                    BaseGameItemView* viewTemplate);
    // Places the targets, then `noiseCount` of the noise candidates drawn at random (none for a
    // count of 0 or below). Items with no spot where they fit are left out.
    void CreateItems(const GameItems& targets, GameItems noise, int noiseCount);
    void InitializePlaceholdersWithTypes(const GameItems& items, bool correct);
    void PlaceIncorrectItems(GameItems noise, int count);
    // Lets the found item's view go on its own (it keeps its place in the world) and frees its spot.
    void ClearPlaceholder(Placeholder& spot);
    // Destroys the level's views, frees every spot and resets and activates the props.
    void Clear();
    // A target still lying on the field, at random; null when none does.
    BaseGameItemView* GetRandomCorrectItem() const;
    bool HiddenObjectTypeExistOnScene(const std::string& name) const;

    const std::vector<engine::Handle<Placeholder>>& ActivePlaceholders() const noexcept { return _activePlaceHolders; }
    const std::vector<engine::Handle<fun::BaseFunItem>>& FunItems() const noexcept { return _funItems; }

    engine::Event<Placeholder*> ItemClicked;

    std::vector<engine::Handle<Placeholder>> _placeholders;
    // The location's picture, which the game lays behind the field to grow with the view.
    engine::Handle<engine::SceneObject> _scenery;
    // The box items stay within, in the field's own space.
    glm::vec2 _fieldMin = -DefaultHalfSize;
    glm::vec2 _fieldMax = DefaultHalfSize;

protected:
    void OnDestroyed() override;

private:
    void PlaceholderClickHandler(Placeholder* spot);
    BaseGameItemView& NewView(const std::shared_ptr<BaseGameItemData>& item, bool correct);
    glm::vec2 SpotPosition(const Placeholder& spot) const;
    // The level's plan of the field, made at its first placing.
    FieldPlanner& Planner();
    using Sizing = std::vector<std::pair<const BaseGameItemData*, BaseGameItemView*>>;

    std::vector<engine::Handle<Placeholder>> _activePlaceHolders;
    std::vector<engine::Handle<fun::BaseFunItem>> _funItems;
    engine::Handle<BaseGameItemView> _gameItemView;
    const GameItemData* _gameItemData = nullptr;
    std::vector<engine::Handle<BaseGameItemView>> _currentItems;
    std::optional<FieldPlanner> _planner;
    // The planner's spot i is _placeholders[_plannerSpots[i]].
    std::vector<size_t> _plannerSpots;
    // The views being placed, whose sizes the planner asks for.
    const Sizing* _sizing = nullptr;
};

}  // namespace games::hidden_objects
