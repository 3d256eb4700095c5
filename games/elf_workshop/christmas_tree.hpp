#pragma once
// The room's Christmas tree: its authored row of toy places, built from the kept toys each time the
// room is shown, the place the child taps, the toys the elf throws onto it and the pulse of the
// free places that calls the child; and the garland of lamps that blink on it in turn.

#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elf_workshop/bell_and_particles.hpp"
#include "games/elf_workshop/toy_decoration_controller.hpp"
#include "games/elf_workshop/toy_views.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <vector>

namespace games::elf_workshop {

class ChristmasTreeToyPlace final : public engine::Component, public IClickable {
public:
    static void Fields(engine::FieldTable<ChristmasTreeToyPlace>& t);

    // Hangs the toy on the anchor, hiding the empty-place marker.
    void Add(engine::Handle<ToyView> toy);
    // Shows the marker; the toy, if any, goes back to its pool with its decorations.
    void Remove();
    void EnableTemplate(bool shown);
    void SetClickable(bool clickable);

    bool IsClickable() const override { return _isClickable; }
    void OnTapDown() override { _onSelected.Raise(&Owner()); }
    void OnTapUp() override {}
    engine::Event<engine::SceneObject*>& OnSelected() { return _onSelected; }

    engine::Transform& ToyPlace() const { return _toyPlace->GetTransform(); }
    engine::SceneObject& ToyTemplate() const { return *_toyTemplate; }
    const engine::Handle<ToyView>& Toy() const noexcept { return _toyView; }

private:
    engine::Handle<engine::Collider> _collider2D;
    engine::Handle<engine::SceneObject> _toyPlace;
    engine::Handle<engine::SceneObject> _toyTemplate;
    engine::Handle<ToyView> _toyView;
    bool _isClickable = false;
    engine::Event<engine::SceneObject*> _onSelected;
};

class ChristmasTreeBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChristmasTreeBehaviour>& t);

    void Initialize(ChristmasToyDecorationController& controller, ChristmasParticleSystem& particles);
    // The tree with every place rebuilt from the kept toys, each place tappable.
    void ShowTree();
    void SetUp();
    void Reset();
    // Untappable and empty, its marker shown.
    void ResetPlace(int index);
    // Empty with neither toy nor marker: the thrown toy is on its way.
    void RemoveToyFromTree(int index);
    // The landed toy, untappable, on its place, which takes taps again; a burst at its anchor.
    void AddToyToTree(int index, engine::Handle<ToyView> toy);
    // The free places (all when none is) grow and come back in turn after `delay` real seconds;
    // ignored while a pulse runs.
    void ScalePlacesAnimation(float delay);
    void ScalePlacesAnimationReset();

    const std::vector<engine::Handle<ChristmasTreeToyPlace>>& ToyPlaces() const noexcept { return _toyPlaces; }
    std::vector<engine::Handle<ChristmasTreeToyPlace>> FreeToyPlaces() const;
    bool IsScaling() const noexcept { return _isScaling; }
    // Raised with the index of the tapped place.
    engine::Event<int>& OnTreeObjectSelected() { return _onTreeObjectSelected; }

private:
    void OnToySelected(engine::SceneObject* place);
    static void StopTweens(ChristmasTreeToyPlace& place);

    engine::Handle<engine::SceneObject> _christmasTree;
    std::vector<engine::Handle<ChristmasTreeToyPlace>> _toyPlaces;
    glm::vec3 _baseToyPlaceScale{1};
    glm::vec3 _freeAnimationScale{1.25f};
    float _freeAnimationDuration = 0.3f;
    float _freeAnimationToyDelay = 0.12f;
    bool _isScaling = false;
    ChristmasToyDecorationController* _toyDecorationController = nullptr;
    engine::Handle<ChristmasParticleSystem> _particleSystem;
    engine::Event<int> _onTreeObjectSelected;
};

// Lamps in colour groups: every `switchColorDelay` seconds the next group goes dark and the others
// light.
class Garland final : public engine::Component {
public:
    struct GarlandColor {
        glm::vec4 Color{1};
        std::vector<engine::Handle<engine::SpriteRenderer>> Lamps;
        static void Fields(engine::FieldTable<GarlandColor>& t);
        void TurnOn() const;
        void TurnOff() const;
    };

    static void Fields(engine::FieldTable<Garland>& t);

    void TurnOn();
    void TurnOff();
    // The group dark now; none before the first switch.
    int CurrentGroup() const noexcept { return _current; }

protected:
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;

private:
    void Advance();

    bool _shuffleStartColor = true;
    float _switchColorDelay = 0.5f;
    std::vector<GarlandColor> _colors;
    int _current = -1;
    float _currentDelay = 0;
};

}  // namespace games::elf_workshop
