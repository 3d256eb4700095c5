#pragma once
// A location's field: its slots filled with hiding objects, the animals hidden behind them, and
// the reports of taps and found animals. The game makes one per level from the location's
// template and destroys it when the next level is prepared.

#include "engine/core/event.hpp"
#include "games/hide_and_seek/animal_item.hpp"
#include "games/hide_and_seek/hiding_objects.hpp"

#include <map>
#include <optional>
#include <vector>

namespace games::hide_and_seek {

class GameFieldHideAndSeek final : public engine::Component {
public:
    static constexpr glm::vec2 AnimalScale{0.455f, 0.455f};

    static void Fields(engine::FieldTable<GameFieldHideAndSeek>& t);

    // Fills the slots: for each kind in order, up to `count` objects, at most one a free slot of
    // that kind, the kind's templates dealt without repeating until all were used. Throws
    // std::invalid_argument for a kind without slots or templates.
    void CreateHidingObjects(const std::vector<ObjectsCountEntry>& counts);
    // Hides each animal behind its own non-fake object, at a random spot of it, drawn just behind
    // it, and fades it in. Throws std::invalid_argument when there are fewer such objects than
    // animals.
    void PlaceAnimals(const std::vector<engine::Handle<AnimalItem>>& animals);
    // A random object still standing; none when all were tapped.
    engine::Handle<HidingObject> GetRandomObject() const;
    // Opens the object that hides the animal, as if it had been tapped. Throws
    // std::invalid_argument when the animal is not hidden.
    void ActivateAnimalWithObject(const AnimalItem& animal);
    // Destroys the objects still standing.
    void Clear();

    engine::Event<AnimalItem*>& AnimalFound() { return _animalFound; }
    engine::Event<bool>& HidingObjectClicked() { return _hidingObjectClicked; }

    // For players and tests: the objects still standing, and which hide an animal.
    std::vector<engine::Handle<HidingObject>> StandingObjects() const;
    engine::Handle<HidingObject> ObjectHiding(const AnimalItem& animal) const;
    engine::Handle<AnimalItem> AnimalBehind(const HidingObject& object) const;
    const std::vector<engine::Handle<HidingObjectPlaceholder>>& Placeholders() const noexcept { return _placeholders; }

protected:
    void OnDestroyed() override;

private:
    void OnObjectClicked(HidingObject* object);
    engine::Task<> ProcessTapAsync(engine::Handle<HidingObject> object);

    HidingObjectsConfig _hidingObjectsConfig;
    std::vector<engine::Handle<HidingObjectPlaceholder>> _placeholders;
    // Insertion-ordered: the standing objects with their slots, and those hiding an animal.
    std::vector<std::pair<engine::Handle<HidingObject>, engine::Handle<HidingObjectPlaceholder>>>
        _hidingObjectToPlaceholderMap;
    std::vector<std::pair<engine::Handle<HidingObject>, engine::Handle<AnimalItem>>> _hidingObjectToAnimalMap;
    std::optional<std::vector<engine::Handle<HidingObject>>> _hidingObjectsForAnimals;
    engine::Event<AnimalItem*> _animalFound;
    engine::Event<bool> _hidingObjectClicked;
};

}  // namespace games::hide_and_seek
