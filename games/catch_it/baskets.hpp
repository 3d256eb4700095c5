#pragma once
// The baskets of a catch-it level and their stars. Each basket has as many star places as
// characters of its colour must be caught; each character that hides in the basket sends a lit
// star from the basket's hiding point into the next place, and a basket whose places are all lit
// closes. The control creates, colours, opens, fills and puts away the level's baskets and stars.

#include "core/audio/audio_controller.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/ease.hpp"
#include "games/catch_it/catch_it_controls.hpp"
#include "games/catch_it/catch_it_data.hpp"
#include "games/elements/fun/spawn_system.hpp"
#include "games/framework/input/touch_listeners.hpp"

#include <functional>
#include <string>
#include <vector>

namespace games::catch_it {

class BaseCharacterBehaviour;
class CharactersControl;

// A colour by its name, as authored; transparent black for a colour the map lacks.
using ColorsByName = engine::OrderedMap<std::string, glm::vec4>;
glm::vec4 ColorOf(const ColorsByName& colors, ColorType color);

// The colours of a level's baskets: distinct, never Default, and none of the previous level's
// while enough others remain; when too few remain, the previous level's colours make up the rest.
// Throws std::invalid_argument for more than the seven colours.
std::vector<ColorType> ChooseBasketsColor(int count, const std::vector<ColorType>& previous);

class StarBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<StarBehaviour>& t);

    // The place takes the basket colour's shade, fully opaque.
    void Initialize(ColorType color);
    // Grows from nothing; `action` runs once, as the star is nearly grown.
    void AppearAnimation(std::function<void()> action);
    // The lit star flies from `start` into the place.
    engine::Task<> StartMoveActiveStarAsync(glm::vec3 start);
    engine::Task<> MoveStarAsync();
    // The lit star hidden and the place transparent.
    void Dispose();

    engine::Transform& ActiveObjectTransform() const { return _activeStar->GetTransform(); }
    bool IsLit() const { return _activeStar->ActiveSelf(); }

    engine::Handle<engine::SpriteRenderer> _starBackground;
    engine::Handle<engine::SceneObject> _activeStar;
    ColorsByName _backgroundStarColors;
    float _duration = 0.3f;
    engine::Ease _appearEase = engine::Ease::OutBack;

    static constexpr float AppearDistance = 0.05f;
    static constexpr float FlightSeconds = 0.7f;

private:
    engine::Task<> WatchAppearAsync(std::function<void()> action);

    engine::Handle<engine::SceneObject> _targetTransform;
    glm::vec3 _start{0};
};

class BasketBehaviour final : public engine::Component, public IClickListener {
public:
    static void Fields(engine::FieldTable<BasketBehaviour>& t);

    static constexpr float StarsDelay = 0.2f;
    static constexpr float CloseAnimationDelay = 0.5f;
    static constexpr float CloseSoundDelay = 1;
    static constexpr float StarParticleDelay = 0.05f;

    // Keeps the particle system it holds; the circle effect takes the colour's tint; the basket
    // wears its colour's skin, active and closed.
    void Initialize(engine::Handle<CatchItParticleSystem> particles, engine::Handle<core::audio::AudioController> audio,
                    ColorType color);
    // Capacity, drop capacity and empty places all become `capacity`.
    void SetCapacity(int capacity);

    // The collider on, the open animation after the opening delay; taps are answered once it ends.
    engine::Task<> OpenBasketAsync();
    // Parents the stars to the places one by one, 0.2 s apart, each growing in.
    engine::Task<> InjectStarsAsync(std::vector<engine::Handle<StarBehaviour>> stars, std::function<void()> onAppear);
    // The next star flies in; nothing once every star was sent.
    engine::Task<> SetStarMoveAsync();
    engine::Task<> UpdateBasketIsFullAsync();
    engine::Task<> CloseBasketAsync();

    // A drop is refused once no character may still be dropped in.
    bool IsBlockDrag() const noexcept { return _capacityForDrag < 1; }
    // True when the drop capacity is now below one.
    bool UpdateCurrentCapacityForDrag();
    void UpdateOpenedStars();

    void SetInteractable(bool interactable);
    // Whether the shape lies in the basket's catching area while it catches.
    bool TouchesShape(const engine::WorldShape& shape) const;
    engine::SceneObject& StarPreset() const { return _starPreset.Get(); }
    engine::Transform& CharacterHidingPoint() const { return _characterHidingPoint->GetTransform(); }
    int Capacity() const noexcept { return _capacity; }
    ColorType Color() const noexcept { return _color; }
    bool IsFull() const noexcept { return _isFull; }
    bool IsClosed() const noexcept { return _isClosed; }
    bool IsOpenForTaps() const noexcept { return !_isClosed && !_isFull; }
    const std::vector<engine::Handle<StarBehaviour>>& Stars() const noexcept { return _stars; }
    SpineBasketControl& SpineControl() const { return _spineControl.Get(); }
    engine::Event<ColorType>& BasketClosed() noexcept { return _basketClosed; }

    void OnFingerDownHandler() override;
    void OnFingerUpHandler() override {}
    void OnSingleTapHandler() override {}
    // Callbacks dropped, empty and not full.
    void Dispose();

    float _particleOpenDelay = 0.2f;
    engine::Handle<SpineBasketControl> _spineControl;
    engine::Handle<engine::Collider> _collider;
    engine::Handle<engine::SceneObject> _starPreset;
    engine::Handle<engine::SceneObject> _characterHidingPoint;
    std::vector<engine::Handle<engine::SceneObject>> _starsSpawnPoint;
    engine::Handle<engine::ParticleSystem> _circleParticles;
    ColorsByName _basketColors;

private:
    engine::Task<> PlayParticleAsync(CatchItParticleType type, float delay);
    engine::Task<> PlayStarParticleAsync(engine::Handle<StarBehaviour> star);
    void PlayEffect(CatchItAudioEnum key);

    engine::Handle<CatchItParticleSystem> _catchItParticleSystem;
    engine::Handle<core::audio::AudioController> _audioController;
    ColorType _color = ColorType::Default;
    int _capacity = 0;
    int _capacityForDrag = 0;
    int _openedStars = 0;
    bool _isFull = false;
    int _lastActiveStarIndex = -1;
    bool _isClosed = true;
    std::vector<engine::Handle<StarBehaviour>> _stars;
    int _interactableCount = 0;
    engine::Event<ColorType> _basketClosed;
};

class BasketsControl final : public engine::ScopedObject {
public:
    BasketsControl(engine::Ref<engine::TaskScope> scope, engine::Handle<fun::SpawnSystem> spawnSystem,
                   engine::Handle<core::audio::AudioController> audio, engine::Handle<CatchItParticleSystem> particles,
                   engine::Handle<CharactersControl> charactersControl);

    // Stores the layouts, makes the baskets still missing, colours and places the level's and
    // gives each its star count.
    void DataUpdate(const LevelDifficultyData& difficulty, engine::SceneObject& basketTemplate,
                    const std::vector<BasketPositionData>& basketContainers);
    engine::Task<> OpenBasketsAsync();
    engine::Task<> SetStarsToBasketAndPlayAnimationAsync();
    std::vector<engine::Handle<BasketBehaviour>> GetActiveBasket() const;
    // A random active basket that is not full; null when none.
    BasketBehaviour* GetRandomBasket() const;
    // Whether the character's collider, grown as a held character is, overlaps the catching area of
    // a basket on screen.
    bool AnyTouches(const BaseCharacterBehaviour& character) const;
    engine::Task<> MoveStarAsync(ColorType color);
    // Lowers the drop capacity of that colour's basket; true when it is now spent and that basket is
    // the last one not full.
    bool UpdateBasketCapacity(ColorType color);
    engine::Task<> UpdateBasketIsFullAsync(ColorType color);
    bool CheckIsFull(ColorType color) const;
    void UnloadLevelData();
    void Dispose();

    // The basket of a colour: the first of the list with it. Throws std::out_of_range without one.
    BasketBehaviour& BasketOf(ColorType color) const;
    engine::Event<ColorType>& BasketClosed() noexcept { return _basketClosed; }

private:
    void CreateBaskets();
    void SetBasketData();
    void SetCapacity(const LevelDifficultyData& difficulty);
    void OnFireBasketClosed(ColorType color);
    void PlayEffect(CatchItAudioEnum key);

    engine::Handle<fun::SpawnSystem> _spawnSystem;
    engine::Handle<core::audio::AudioController> _audioController;
    engine::Handle<CatchItParticleSystem> _particle;
    engine::Handle<CharactersControl> _charactersControl;
    std::vector<engine::Handle<BasketBehaviour>> _baskets;
    std::vector<engine::Handle<StarBehaviour>> _stars;
    std::vector<engine::Handle<StarBehaviour>> _freeStars;
    engine::Handle<engine::SceneObject> _basketPreset;
    std::vector<BasketPositionData> _basketsContainers;
    int _basketsCount = 0;
    std::vector<ColorType> _previousColors;
    engine::Event<ColorType> _basketClosed;
    engine::ListenerId _charactersListener = 0;
};

}  // namespace games::catch_it
