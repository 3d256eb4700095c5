/*
 * Fills the hiding spots of a picture with item views, passes on the taps they receive and empties
 * them again. Initialize has to come first; CreateItems then clones a view for each item, lets the
 * planner choose spots by the views' sizes, and has each chosen Placeholder pose its view. A tap
 * travels from the spot's OnClick through the field to ItemClicked. ClearPlaceholder releases one
 * found item, while Clear ends the level. The planner numbers the spots its own way, so its
 * answers are translated through _plannerSpots before they reach _placeholders.
 */
#include "games/hidden_objects/game_field.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::hidden_objects {

void Placeholder::Fields(engine::FieldTable<Placeholder>& t) {
    t.Add("collider", &Placeholder::_collider).Required();
    t.Add("coupledItem", &Placeholder::_coupledItem);
    t.Add("sortingGroup", &Placeholder::_sortingGroup);
    t.Add("itemCategoriesData", &Placeholder::_itemCategoriesData);
    t.Add("itemsData", &Placeholder::_itemsData);
    t.Add("IsClickable", &Placeholder::_isClickable);
}

// The planner and PlaceItem both ask this one object, so a spot is chosen by the same rules that
// later supply the view's pose.
void Placeholder::OnCreated() { _acceptance = {_itemCategoriesData, _itemsData}; }

void Placeholder::EnableCollider(bool enabled) {
    if (auto* collider = _collider.TryGet()) collider->SetEnabled(enabled);
}

void Placeholder::OnTapDown() {
    // Taps on an empty spot are dropped here, so a handler finds a view in the spot it is given.
    if (!IsFree()) OnClick.Raise(this);
}

bool Placeholder::CanPlaceItem(const BaseGameItemData& item, ItemCategory category) const {
    return _acceptance.CanPlaceItem(item, category);
}

const PlacementData* Placeholder::GetPlacementConfig(const BaseGameItemView& view, ItemCategory category) const {
    const auto& item = view.GameItemData();
    return item ? _acceptance.GetPlacementConfig(*item, category) : nullptr;
}

void Placeholder::PlaceItem(BaseGameItemView& view, ItemCategory category) {
    _itemView = &view;
    view.Owner().SetParent(&Owner(), false);
    if (auto* group = _sortingGroup.TryGet()) view.SetOrderInSortingLayer(group->sort.order);
    const auto* placement = GetPlacementConfig(view, category);
    if (placement == nullptr)
        throw std::runtime_error("Placeholder (" + Owner().Name() + ") has no config for item (" + view.ItemName() +
                                 ")");
    auto& inner = view.View().GetTransform();
    // Scale and rotation go to the inner view and position to the outer transform. The placement
    // is flat, so both keep the z they had.
    inner.SetLocalScale({placement->Scale(), inner.LocalScale().z});
    inner.SetLocalEulerAngles({0, 0, placement->Rotation()});
    view.GetTransform().SetLocalPosition({placement->LocalPosition(), view.GetTransform().LocalPosition().z});
    if (auto* collider = _collider.TryGet()) {
        // The tap area takes the same local position as the view, since both are measured from the
        // spot: a placement at (0.5, 0.2) moves picture and tap area together.
        collider->SetSize(glm::vec2(view.Size()));
        collider->SetOffset(placement->LocalPosition());
    }
    view.SetColor(placement->Color());
    if (auto* coupled = _coupledItem.TryGet()) {
        coupled->SetInteractable(false);
        coupled->ChangeState(true);
    }
}

// The view itself is left alone, so the caller detaches or destroys it; once this returns, the
// spot no longer knows it.
void Placeholder::Free() {
    _itemView = nullptr;
    SetActive(false);
    if (auto* coupled = _coupledItem.TryGet()) coupled->SetInteractable(true);
}

void GameField::Fields(engine::FieldTable<GameField>& t) {
    t.Add("placeholders", &GameField::_placeholders);
    t.Add("scenery", &GameField::_scenery);
    t.Add("fieldMin", &GameField::_fieldMin);
    t.Add("fieldMax", &GameField::_fieldMax);
}

void GameField::Initialize(services::audio::IAudioController* audioController, const GameItemData* gameItemData,
                           BaseGameItemView* viewTemplate) {
    _currentItems.clear();
    // A planner is built for one item category, so new item data needs a new one.
    _planner.reset();
    // Only the pointer is kept, and each later placing reads it, so the data must outlive the
    // field's use of it.
    _gameItemData = gameItemData;
    _gameItemView = viewTemplate;
    for (auto& spot : _placeholders)
        if (auto* live = spot.TryGet()) live->SetActive(false);
    _funItems.clear();
    for (auto* item : Owner().GetComponentsInChildren<fun::BaseFunItem>()) {
        item->SetAudioController(audioController);
        item->Activate();
        _funItems.emplace_back(item);
    }
}

glm::vec2 GameField::SpotPosition(const Placeholder& spot) const {
    // Gives the offset from the field's centre, to compare with _fieldMin and _fieldMax: a spot at
    // (3, 1) in a field at (1, 1) yields (2, 0).
    return glm::vec2(spot.GetTransform().Position() - GetTransform().Position());
}

BaseGameItemView& GameField::NewView(const std::shared_ptr<BaseGameItemData>& item, bool correct) {
    if (_gameItemView.TryGet() == nullptr) throw std::logic_error(Owner().Name() + ": no item view to copy");
    auto& copy = engine::CloneSceneObject(_gameItemView->Owner(), &Owner());
    copy.SetActive(true);
    auto* view = copy.GetComponent<BaseGameItemView>();
    view->Initialize(item);
    view->SetIsCorrect(correct);
    return *view;
}

void GameField::CreateItems(const GameItems& targets, GameItems noise, int noiseCount) {
    foundation::DevLog::LogMessage("HiddenObjects", fmt::format("Total fake numbers: {}", noiseCount));
    // Cleared here and not in InitializePlaceholdersWithTypes, which runs twice per level and
    // appends both times.
    _activePlaceHolders.clear();
    InitializePlaceholdersWithTypes(targets, true);
    PlaceIncorrectItems(std::move(noise), noiseCount);
}

void GameField::PlaceIncorrectItems(GameItems noise, int count) {
    InitializePlaceholdersWithTypes(PickNoise(std::move(noise), count), false);
}

void GameField::InitializePlaceholdersWithTypes(const GameItems& items, bool correct) {
    if (_gameItemData == nullptr) throw std::logic_error(Owner().Name() + ": the field was not initialised");
    // Each item's view is made first, so that its size tells where it fits; the views of items left
    // out go again at once.
    Sizing views;
    for (const auto& item : items)
        if (item) views.emplace_back(item.get(), &NewView(item, correct));
    // The planner outlives this call, but the list of views does not. Its size callback reads the
    // list through _sizing, so the pointer is set just for the duration of Place.
    _sizing = &views;
    auto& planner = Planner();
    const auto placed = planner.Place(items);
    _sizing = nullptr;
    for (auto& [item, view] : views) {
        auto found = std::ranges::find_if(placed, [&](const PlannedSpot& p) { return p.Item.get() == item; });
        if (found == placed.end()) {
            view->Owner().Destroy();
            continue;
        }
        auto& spot = *_placeholders[_plannerSpots[found->Spot]];
        spot.PlaceItem(*view, _gameItemData->Type);
        spot.SetActive(true);
        // ClearPlaceholder, Clear and OnDestroyed each take this handler off again, so a reused
        // spot does not report one tap twice.
        spot.OnClick.Add(this, &GameField::PlaceholderClickHandler);
        _currentItems.emplace_back(view);
        _activePlaceHolders.emplace_back(&spot);
    }
}

// Built once and then reused, so the noise pass still knows which spots the targets took.
FieldPlanner& GameField::Planner() {
    if (_planner) return *_planner;
    std::vector<FieldPlanner::Spot> spots;
    _plannerSpots.clear();
    for (size_t i = 0; i < _placeholders.size(); ++i) {
        auto* spot = _placeholders[i].TryGet();
        if (spot == nullptr) continue;
        // Dead handles are skipped, so the two numberings can differ: if _placeholders[0] is gone,
        // planner spot 0 is _placeholders[1].
        _plannerSpots.push_back(i);
        spots.push_back({spot->Owner().Name(), SpotPosition(*spot), &spot->Acceptance()});
    }
    auto sizeOf = [this](const BaseGameItemData& item) {
        auto found = std::ranges::find(*_sizing, &item, &Sizing::value_type::first);
        return found != _sizing->end() ? glm::vec2(found->second->Size()) : glm::vec2(0);
    };
    _planner.emplace(std::move(spots), FieldBox{_fieldMin, _fieldMax}, _gameItemData->Type, sizeOf,
                     [](int count) { return foundation::PelloRandom::Range(count); });
    return *_planner;
}

void GameField::PlaceholderClickHandler(Placeholder* spot) { ItemClicked.Raise(spot); }

void GameField::ClearPlaceholder(Placeholder& spot) {
    auto* view = spot.ItemView();
    // A spot that is already empty is left as it is, which makes a second call harmless.
    if (view == nullptr) return;
    // Detaching comes before Free, which deactivates the spot and would hide a view still parented
    // to it.
    view->Owner().SetParent(nullptr, true);
    spot.Free();
    spot.OnClick.RemoveAll(this);
    // The planner is told as well, by the spot's index in _plannerSpots, so that it can count the
    // spot as free.
    if (_planner)
        if (auto at = std::ranges::find_if(_plannerSpots, [&](size_t i) { return _placeholders[i].TryGet() == &spot; });
            at != _plannerSpots.end())
            _planner->Free(static_cast<size_t>(at - _plannerSpots.begin()));
    std::erase_if(_activePlaceHolders, [&](const auto& active) { return active.TryGet() == &spot; });
}

void GameField::Clear() {
    for (auto& active : _activePlaceHolders) {
        auto* spot = active.TryGet();
        if (spot == nullptr) continue;
        spot->OnClick.RemoveAll(this);
        spot->SetActive(false);
        // The view is destroyed before Free makes the spot forget it. Views released by
        // ClearPlaceholder are no longer reachable from this list and are not destroyed here.
        if (auto* view = spot->ItemView()) view->Owner().Destroy();
        spot->Free();
    }
    _activePlaceHolders.clear();
    _planner.reset();
    for (auto& item : _funItems)
        if (auto* live = item.TryGet()) {
            live->Reset();
            live->Activate();
        }
}

BaseGameItemView* GameField::GetRandomCorrectItem() const {
    std::vector<BaseGameItemView*> correct;
    for (const auto& active : _activePlaceHolders)
        if (auto* spot = active.TryGet())
            if (auto* view = spot->ItemView();
                view != nullptr && view->IsCorrect() && view->Owner().ActiveInHierarchy())
                correct.push_back(view);
    if (correct.empty()) return nullptr;
    return correct[static_cast<size_t>(foundation::PelloRandom::Range(static_cast<int>(correct.size())))];
}

// Released views stay in _currentItems, so a found item still counts as present until its view is
// destroyed.
bool GameField::HiddenObjectTypeExistOnScene(const std::string& name) const {
    return std::ranges::any_of(_currentItems, [&](const auto& view) {
        auto* live = view.TryGet();
        return live != nullptr && live->ItemName() == name;
    });
}

void GameField::OnDestroyed() {
    for (auto& active : _activePlaceHolders)
        if (auto* spot = active.TryGet()) spot->OnClick.RemoveAll(this);
}

}  // namespace games::hidden_objects
