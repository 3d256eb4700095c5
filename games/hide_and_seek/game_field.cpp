/*
 * Fills a level's slots with hiding objects, puts animals behind some of them and turns taps into
 * reports. CreateHidingObjects comes first and leaves a list of objects fit for animals, which
 * PlaceAnimals uses up. Two lists then follow the play: one pairs standing objects with slots, the
 * other pairs objects with the animals they hide. A tap takes the object out of the first at once,
 * but out of the second only when the animal has landed, just before AnimalFound is raised.
 */
#include "games/hide_and_seek/game_field.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::hide_and_seek {

namespace {

// Searches in order by address and gives end() when nothing matches. It suits only objects that
// are still alive, since the key is compared with what each handle points to now.
template <class Map, class Key>
auto FindEntry(Map& map, const Key* key) {
    return std::find_if(map.begin(), map.end(), [key](const auto& entry) { return entry.first.TryGet() == key; });
}

// The lowest world point of a collider's shape.
float Bottom(const engine::Collider& collider) {
    const auto shape = collider.ComputeWorldShape();
    // A circle centred at y 1 with radius 0.5 has its bottom at 0.5.
    if (shape.isCircle) return shape.centre.y - shape.radius;
    // Used only when the shape has no points. The first point replaces it instead of being
    // compared with it: with the origin at 0 and points at 2 and 3, the bottom is 2.
    float bottom = collider.GetTransform().Position().y;
    bool first = true;
    for (const auto& part : shape.convexParts)
        for (const auto& point : part) {
            bottom = first ? point.y : std::min(bottom, point.y);
            first = false;
        }
    return bottom;
}

}  // namespace

void GameFieldHideAndSeek::Fields(engine::FieldTable<GameFieldHideAndSeek>& t) {
    t.Add("hidingObjectsConfig", &GameFieldHideAndSeek::_hidingObjectsConfig).Required();
    t.Add("placeholders", &GameFieldHideAndSeek::_placeholders).Required();
}

void GameFieldHideAndSeek::CreateHidingObjects(const std::vector<ObjectsCountEntry>& counts) {
    _hidingObjectToPlaceholderMap.clear();
    // Starts a fresh, empty list; its presence is what lets PlaceAnimals run.
    _hidingObjectsForAnimals.emplace();
    for (const auto& [type, count] : counts) {
        std::vector<engine::Handle<HidingObjectPlaceholder>> slotsOfType;
        for (const auto& slot : _placeholders)
            if (slot->Type == type) slotsOfType.push_back(slot);
        auto templatesOfType = _hidingObjectsConfig.GetObjects(type);
        // A kind with a count of 0 may lack slots and templates.
        if (count > 0 && slotsOfType.empty())
            throw std::invalid_argument(fmt::format("The field has no slots for {}", engine::EnumName(type)));
        if (count > 0 && templatesOfType.empty())
            throw std::invalid_argument(fmt::format("The field has no templates of {}", engine::EnumName(type)));
        foundation::RandomList<engine::Handle<HidingObjectPlaceholder>> slots(std::move(slotsOfType));
        foundation::RandomList<engine::Handle<HidingObject>> templates(std::move(templatesOfType));
        // With 3 free slots and a count of 5, the first three draws fill the slots and the last
        // two find them taken, so 3 objects are made. A skipped repetition draws no template.
        for (int i = 0; i < count; ++i) {
            auto slot = slots.Get();
            // A slot dealt again in a second cycle keeps its object: the repetition is used up.
            if (!slot->Owner().Children().empty()) continue;
            auto prefab = templates.Get();
            auto& copy = engine::CloneSceneObject(prefab->Owner(), &slot->Owner());
            copy.SetActive(true);
            auto& transform = copy.GetTransform();
            transform.SetLocalPosition(glm::vec3(slot->Data.LocalPosition, 0));
            transform.SetLocalScale(glm::vec3(slot->Data.Scale, 0));
            auto* object = copy.GetComponent<HidingObject>();
            object->Clicked().Add(this, &GameFieldHideAndSeek::OnObjectClicked);
            _hidingObjectToPlaceholderMap.emplace_back(object, slot);
            // Fakes stand in slots and can be tapped like the rest, but no animal is ever put
            // behind them.
            if (type != HidingObjectType::FakeObject) _hidingObjectsForAnimals->push_back(object);
        }
    }
}

void GameFieldHideAndSeek::PlaceAnimals(const std::vector<engine::Handle<AnimalItem>>& animals) {
    _hidingObjectToAnimalMap.clear();
    // Checked before any object is dealt, so the deal below never has to repeat one. With 5
    // objects and 3 animals, two objects hide nothing.
    if (!_hidingObjectsForAnimals || _hidingObjectsForAnimals->size() < animals.size())
        throw std::invalid_argument(fmt::format("{} animals need as many objects to hide behind; the field has {}",
                                                animals.size(),
                                                _hidingObjectsForAnimals ? _hidingObjectsForAnimals->size() : 0));
    foundation::RandomList<engine::Handle<HidingObject>> objects(std::move(*_hidingObjectsForAnimals));
    for (const auto& animal : animals) {
        auto object = objects.Get();
        auto& spot = object->GetRandomPlaceholder();
        auto& transform = animal->GetTransform();
        // The spot and the animal may have different parents, so the position goes through world
        // space into the space of the animal's own parent.
        glm::vec3 position = spot.GetTransform().Position();
        if (auto* container = animal->Owner().Parent())
            position = container->GetTransform().InverseTransformPoint(position);
        transform.SetLocalPosition(position);
        transform.SetLocalScale(glm::vec3(AnimalScale, 0));
        // CreateHidingObjects records each listed object with its slot, and a tap removes that
        // record, so animals have to be placed before taps are taken.
        auto slot = FindEntry(_hidingObjectToPlaceholderMap, object.TryGet())->second;
        // A slot at sorting order 5 puts its animal at 4.
        animal->SetSortingOrder(slot->SortingOrder() - 1);
        animal->Show();
        _hidingObjectToAnimalMap.emplace_back(object, animal);
    }
    // A second call throws until CreateHidingObjects has run again.
    _hidingObjectsForAnimals.reset();
}

engine::Handle<HidingObject> GameFieldHideAndSeek::GetRandomObject() const {
    auto standing = StandingObjects();
    return foundation::CollectionExtensions::Random(standing);
}

std::vector<engine::Handle<HidingObject>> GameFieldHideAndSeek::StandingObjects() const {
    std::vector<engine::Handle<HidingObject>> standing;
    // Objects that were tapped but are still vanishing are already missing here.
    for (const auto& [object, slot] : _hidingObjectToPlaceholderMap)
        if (object.IsAlive()) standing.push_back(object);
    return standing;
}

engine::Handle<HidingObject> GameFieldHideAndSeek::ObjectHiding(const AnimalItem& animal) const {
    for (const auto& [object, hidden] : _hidingObjectToAnimalMap)
        if (hidden.TryGet() == &animal) return object;
    return {};
}

engine::Handle<AnimalItem> GameFieldHideAndSeek::AnimalBehind(const HidingObject& object) const {
    auto found = FindEntry(_hidingObjectToAnimalMap, &object);
    return found == _hidingObjectToAnimalMap.end() ? engine::Handle<AnimalItem>() : found->second;
}

void GameFieldHideAndSeek::ActivateAnimalWithObject(const AnimalItem& animal) {
    auto object = ObjectHiding(animal);
    if (!object) throw std::invalid_argument("The animal hides behind no object of the field");
    OnObjectClicked(object.TryGet());
}

void GameFieldHideAndSeek::OnObjectClicked(HidingObject* object) {
    // Taps and ActivateAnimalWithObject both come through here; the task runs on its own and the
    // caller does not wait for it.
    foundation::FrameTaskExtensions::Run(ProcessTapAsync(engine::Handle<HidingObject>(object)));
}

engine::Task<> GameFieldHideAndSeek::ProcessTapAsync(engine::Handle<HidingObject> object) {
    // Everything up to the first wait happens within the tap itself: the object stops counting as
    // standing and stops listening before HidingObjectClicked is raised. Listeners therefore see
    // the updated field, and a second tap on the vanishing object starts nothing.
    auto standing = FindEntry(_hidingObjectToPlaceholderMap, object.TryGet());
    if (standing != _hidingObjectToPlaceholderMap.end()) _hidingObjectToPlaceholderMap.erase(standing);
    object->Clicked().Remove(this, &GameFieldHideAndSeek::OnObjectClicked);
    auto hidden = AnimalBehind(object.Get());
    _hidingObjectClicked.Raise(static_cast<bool>(hidden));
    // Where the object stands: the foot of what a finger touches of it.
    const float ground = Bottom(object->Collider());
    co_await object->PlayDisappearAnimationAsync();
    if (!hidden) co_return;
    // The animal can be destroyed during either wait, hence the check here and again before the
    // report.
    if (hidden.IsAlive()) co_await hidden->LandAsync(ground);
    // The object has destroyed itself by now: it is found by its handle, not by its address.
    auto entry = std::find_if(_hidingObjectToAnimalMap.begin(), _hidingObjectToAnimalMap.end(),
                              [&](const auto& hiding) { return hiding.first == object; });
    // Removed before AnimalFound is raised, so a listener that asks ObjectHiding gets none for
    // this animal.
    if (entry != _hidingObjectToAnimalMap.end()) _hidingObjectToAnimalMap.erase(entry);
    if (hidden.IsAlive()) _animalFound.Raise(hidden.TryGet());
}

void GameFieldHideAndSeek::Clear() {
    // Tapped objects are no longer listed, so they are left to finish vanishing and destroy
    // themselves.
    for (const auto& [object, slot] : _hidingObjectToPlaceholderMap)
        if (object.IsAlive()) {
            object->Clicked().Remove(this, &GameFieldHideAndSeek::OnObjectClicked);
            object->Owner().Destroy();
        }
    _hidingObjectToPlaceholderMap.clear();
}

// The standing objects hold listeners bound to this field, which must not outlive it.
void GameFieldHideAndSeek::OnDestroyed() { Clear(); }

}  // namespace games::hide_and_seek
