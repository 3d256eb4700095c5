/*
 * Runs the coloured baskets of a level: gives them colours and places, opens them, fills them with
 * stars and closes each one when its last star has landed. DataUpdate must come first, as it
 * prepares the baskets that later calls look up by colour. MoveStarAsync flies one star and closes
 * the basket if that filled it; the closing event goes from the basket through BasketsControl to
 * CharactersControl. UnloadLevelData releases stars and baskets but keeps handles to them, so the
 * next level can use them again.
 */
#include "games/catch_it/baskets.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/catch_it/character_states.hpp"
#include "games/catch_it/characters_control.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::catch_it {

namespace {

constexpr int PlayableColors = 7;

void PlayOn(const engine::Handle<core::audio::AudioController>& audio, CatchItAudioEnum key) {
    if (auto* controller = audio.TryGet())
        controller->PlaySound(engine::EnumKey(key), services::audio::AudioGroupType::Effects, false);
}

}  // namespace

glm::vec4 ColorOf(const ColorsByName& colors, ColorType color) {
    const glm::vec4* found = colors.Find(engine::EnumName(color));
    // A colour without an entry becomes fully transparent black rather than an error.
    return found ? *found : glm::vec4(0);
}

// Draws without putting back, so the colours are distinct, and takes those absent from the
// previous choice first. With 4 previous colours and a count of 4, the 3 fresh ones are all used
// and 1 is repeated.
std::vector<ColorType> ChooseBasketsColor(int count, const std::vector<ColorType>& previous) {
    if (count > PlayableColors)
        throw std::invalid_argument(
            fmt::format("A level cannot have {} baskets of distinct colours: there are {}", count, PlayableColors));
    std::vector<ColorType> fresh;
    std::vector<ColorType> repeated;
    for (int value = 1; value <= PlayableColors; ++value) {
        auto color = static_cast<ColorType>(value);
        (std::find(previous.begin(), previous.end(), color) == previous.end() ? fresh : repeated).push_back(color);
    }
    std::vector<ColorType> chosen;
    auto take = [&chosen](std::vector<ColorType>& from) {
        int index = foundation::PelloRandom::Range(0, static_cast<int32_t>(from.size()));
        chosen.push_back(from[static_cast<size_t>(index)]);
        from.erase(from.begin() + index);
    };
    while (static_cast<int>(chosen.size()) < count && !fresh.empty()) take(fresh);
    while (static_cast<int>(chosen.size()) < count) take(repeated);
    return chosen;
}

// --- StarBehaviour

void StarBehaviour::Fields(engine::FieldTable<StarBehaviour>& t) {
    t.Add("starBackground", &StarBehaviour::_starBackground).Required();
    t.Add("activeStar", &StarBehaviour::_activeStar).Required();
    t.Add("backgroundStarColors", &StarBehaviour::_backgroundStarColors).Required();
    t.Add("duration", &StarBehaviour::_duration);
    t.Add("appearEase", &StarBehaviour::_appearEase);
}

void StarBehaviour::Initialize(ColorType color) {
    _targetTransform = &Owner();
    glm::vec4 shade = ColorOf(_backgroundStarColors, color);
    // Forces full opacity whatever alpha the table holds, so a colour missing from the table shows
    // as opaque black.
    shade.a = 1;
    _starBackground->style.tint = shade;
}

void StarBehaviour::AppearAnimation(std::function<void()> action) {
    auto& transform = GetTransform();
    transform.SetLocalScale(glm::vec3(0));
    engine::DoScale(transform, glm::vec3(1), _duration)->SetEase(_appearEase);
    // The watcher runs on its own, so this call returns at once. The action fires when the scale
    // is first seen within AppearDistance of full size, which can be before the tween ends.
    foundation::FrameTaskExtensions::Run(WatchAppearAsync(std::move(action)));
}

engine::Task<> StarBehaviour::WatchAppearAsync(std::function<void()> action) {
    co_await engine::Until(
        [this] { return glm::distance(GetTransform().LocalScale(), glm::vec3(1)) <= AppearDistance; });
    if (action) action();
}

engine::Task<> StarBehaviour::StartMoveActiveStarAsync(glm::vec3 start) {
    _start = glm::vec3(start.x, start.y, 0);
    co_await MoveStarAsync();
}

engine::Task<> StarBehaviour::MoveStarAsync() {
    auto& star = _activeStar->GetTransform();
    _activeStar->SetActive(true);
    star.SetPosition(_start);
    // The star flies to its own place in the basket: the owner set by Initialize, or this
    // component's transform without one. The target position is read once, when the flight begins.
    co_await *engine::DoMove(star,
                             _targetTransform ? _targetTransform->GetTransform().Position() : GetTransform().Position(),
                             FlightSeconds);
}

void StarBehaviour::Dispose() {
    _activeStar->SetActive(false);
    _starBackground->style.tint = glm::vec4(0);
}

// --- BasketBehaviour

void BasketBehaviour::Fields(engine::FieldTable<BasketBehaviour>& t) {
    t.Add("particleOpenDelay", &BasketBehaviour::_particleOpenDelay);
    t.Add("spineControl", &BasketBehaviour::_spineControl).Required();
    t.Add("collider", &BasketBehaviour::_collider).Required();
    t.Add("starPreset", &BasketBehaviour::_starPreset).Required();
    t.Add("characterHidingPoint", &BasketBehaviour::_characterHidingPoint).Required();
    t.Add("starsSpawnPoint", &BasketBehaviour::_starsSpawnPoint).Required();
    t.Add("circleParticles", &BasketBehaviour::_circleParticles).Required();
    t.Add("basketColors", &BasketBehaviour::_basketColors).Required();
}

void BasketBehaviour::PlayEffect(CatchItAudioEnum key) { PlayOn(_audioController, key); }

void BasketBehaviour::Initialize(engine::Handle<CatchItParticleSystem> particles,
                                 engine::Handle<core::audio::AudioController> audio, ColorType color) {
    // A particle system once set is kept while it exists, whereas audio and colour are replaced by
    // every call.
    if (!_catchItParticleSystem) _catchItParticleSystem = particles;
    _circleParticles->startColor = ColorOf(_basketColors, color);
    _audioController = audio;
    _color = color;
    Owner().SetActive(true);
    _spineControl->SetSkin(color);
    _isClosed = true;
}

// Three counts start equal and then part: _capacity keeps the number of stars to make,
// _capacityForDrag falls in UpdateCurrentCapacityForDrag, and _openedStars falls as each star
// lands, so despite its name it is the number still missing.
void BasketBehaviour::SetCapacity(int capacity) {
    _capacity = capacity;
    _capacityForDrag = capacity;
    _openedStars = capacity;
}

// A balance of requests, not a flag: the collider is on only at exactly 1. From 0, one true
// enables it, and a second true makes 2 and turns it off.
void BasketBehaviour::SetInteractable(bool interactable) {
    _interactableCount += interactable ? 1 : -1;
    _collider->SetEnabled(_interactableCount == 1);
}

engine::Task<> BasketBehaviour::PlayParticleAsync(CatchItParticleType type, float delay) {
    if (!_catchItParticleSystem) co_return;
    co_await _catchItParticleSystem->PlayParticleAsync(type, GetTransform().Position(), ParticlePlay{.Delay = delay});
}

engine::Task<> BasketBehaviour::OpenBasketAsync() {
    SetInteractable(true);
    engine::Handle<BasketBehaviour> self(this);
    // Subscribed before the animation is played, so that its start is not missed. The callbacks
    // hold a handle and test it, since the basket may be gone when they run.
    _spineControl->SubscribeToAnimationStart([self] {
        if (self)
            foundation::FrameTaskExtensions::Run(
                self->PlayParticleAsync(CatchItParticleType::Basket, self->_particleOpenDelay));
    });
    co_await engine::Delay(_particleOpenDelay);
    // The task ends while the animation still plays. The basket counts as open only when Completed
    // fires; until then taps and closing are ignored.
    auto entry = _spineControl->PlayAnimation(_spineControl->OpenName, false, 0);
    entry->Completed.Add(this, [self](engine::TrackEntry&) {
        if (self) self->_isClosed = false;
    });
}

namespace {
// The star places are filled by index: a template with too few fails with the counts.
engine::SceneObject* PlaceAt(const std::vector<engine::Handle<engine::SceneObject>>& places, size_t index) {
    if (index >= places.size())
        throw std::out_of_range(
            fmt::format("The basket has {} star places; star {} has none", places.size(), index + 1));
    return places[index].TryGet();
}
}  // namespace

engine::Task<> BasketBehaviour::InjectStarsAsync(std::vector<engine::Handle<StarBehaviour>> stars,
                                                 std::function<void()> onAppear) {
    _stars = stars;
    for (size_t i = 0; i < stars.size(); ++i) {
        auto& star = stars[i];
        // A lost star is skipped, but its index still uses up a place, so the others keep theirs.
        if (!star) continue;
        star->Owner().SetParent(PlaceAt(_starsSpawnPoint, i), false);
        star->GetTransform().SetLocalPosition(glm::vec3(0));
        star->Owner().SetActive(true);
        star->AppearAnimation(onAppear);
        co_await engine::Delay(StarsDelay);
    }
}

engine::Task<> BasketBehaviour::SetStarMoveAsync() {
    // Despite its name this is where the flight starts: the star leaves the hiding point and ends
    // at its own place.
    glm::vec3 target = CharacterHidingPoint().Position();
    ++_lastActiveStarIndex;
    // The index moves before the test, so the first star after a reset to -1 is 0. A call beyond
    // the last star returns without effects or counting.
    if (_lastActiveStarIndex >= static_cast<int>(_stars.size())) co_return;
    engine::Handle<StarBehaviour> star = _stars[static_cast<size_t>(_lastActiveStarIndex)];
    _circleParticles->Play();
    _spineControl->PlayAnimation(_spineControl->ActionName, false, 0);
    PlayEffect(CatchItAudioEnum::Win_1);
    foundation::FrameTaskExtensions::Run(PlayStarParticleAsync(star));
    if (star) co_await star->StartMoveActiveStarAsync(target);
    PlayEffect(CatchItAudioEnum::Tap_9);
    // Counted after the flight, so the basket becomes full only when the star has arrived.
    UpdateOpenedStars();
}

engine::Task<> BasketBehaviour::PlayStarParticleAsync(engine::Handle<StarBehaviour> star) {
    if (!_catchItParticleSystem || !star) co_return;
    ParticlePlay play{.Delay = StarParticleDelay};
    // Tests the star at the moment of the call, as it may be gone by then; the answer is null in
    // that case.
    play.ReParentAct = [star]() -> engine::Transform* { return star ? &star->ActiveObjectTransform() : nullptr; };
    co_await _catchItParticleSystem->PlayParticleAsync(CatchItParticleType::Star, glm::vec3(0), std::move(play));
}

void BasketBehaviour::UpdateOpenedStars() {
    --_openedStars;
    _isFull = _openedStars < 1;
}

// Changes the count as well as answering, so call it once per star. With a capacity of 2 the first
// call gives false and the second true.
bool BasketBehaviour::UpdateCurrentCapacityForDrag() {
    --_capacityForDrag;
    return _capacityForDrag < 1;
}

engine::Task<> BasketBehaviour::UpdateBasketIsFullAsync() {
    if (_isFull) co_await CloseBasketAsync();
}

engine::Task<> BasketBehaviour::CloseBasketAsync() {
    if (_isClosed) co_return;
    // Set before the first wait, so a second call during the closing returns at the guard above.
    _isClosed = true;
    SetInteractable(false);
    _lastActiveStarIndex = -1;
    // Raised before the particles and the animation, so listeners hear of the closing at its
    // start.
    _basketClosed.Raise(_color);
    co_await PlayParticleAsync(CatchItParticleType::Basket, 0);
    co_await engine::Delay(CloseAnimationDelay);
    _spineControl->PlayAnimation(_spineControl->CloseName, false, 0);
    co_await engine::Delay(CloseSoundDelay);
    PlayEffect(CatchItAudioEnum::Tap_20);
    _interactableCount = 0;
}

void BasketBehaviour::OnFingerDownHandler() {
    if (_isFull || _isClosed) return;
    _spineControl->PlayAnimation(_spineControl->TapName, false, 0);
    PlayEffect(CatchItAudioEnum::Win_1);
}

void BasketBehaviour::Dispose() {
    _spineControl->Dispose();
    _isFull = false;
    _lastActiveStarIndex = -1;
    _stars.clear();
}

// --- BasketsControl

BasketsControl::BasketsControl(engine::Ref<engine::TaskScope> scope, engine::Handle<fun::SpawnSystem> spawnSystem,
                               engine::Handle<core::audio::AudioController> audio,
                               engine::Handle<CatchItParticleSystem> particles,
                               engine::Handle<CharactersControl> charactersControl)
    : ScopedObject(std::move(scope)),
      _spawnSystem(spawnSystem),
      _audioController(audio),
      _particle(particles),
      _charactersControl(charactersControl) {
    if (auto* characters = _charactersControl.TryGet())
        _charactersListener = _basketClosed.Add(characters, &CharactersControl::BasketClosed);
}

void BasketsControl::PlayEffect(CatchItAudioEnum key) { PlayOn(_audioController, key); }

void BasketsControl::DataUpdate(const LevelDifficultyData& difficulty, engine::SceneObject& basketTemplate,
                                const std::vector<BasketPositionData>& basketContainers) {
    _basketPreset = &basketTemplate;
    _basketsContainers = basketContainers;
    _basketsCount = difficulty.BasketAmount;
    // The order matters: SetBasketData and SetCapacity index the baskets that CreateBaskets makes.
    CreateBaskets();
    SetBasketData();
    SetCapacity(difficulty);
}

void BasketsControl::CreateBaskets() {
    // Only the shortfall is created: after a level with 2 baskets, one with 4 makes 2 more.
    // Baskets stay in the list between levels, so the closing listener is added once per basket
    // and its event is not doubled.
    while (static_cast<int>(_baskets.size()) < _basketsCount) {
        auto& copy = _spawnSystem->Create(_basketPreset.Get());
        auto* basket = copy.GetComponent<BasketBehaviour>();
        if (!basket) throw std::invalid_argument(fmt::format("The basket template {} has no basket", copy.Name()));
        basket->BasketClosed().Add(this, &BasketsControl::OnFireBasketClosed);
        _baskets.emplace_back(basket);
    }
}

void BasketsControl::SetBasketData() {
    std::vector<ColorType> colors = ChooseBasketsColor(_basketsCount, _previousColors);
    _previousColors = colors;
    if (_basketsCount < 1 || _basketsCount > static_cast<int>(_basketsContainers.size()))
        throw std::invalid_argument(fmt::format("The environment has {} basket layouts; the level asks for {} baskets",
                                                _basketsContainers.size(), _basketsCount));
    // Entry n - 1 holds the layout for n baskets, so 3 baskets use entry 2, which needs at least 3
    // places.
    const auto& layout = _basketsContainers[static_cast<size_t>(_basketsCount - 1)].BasketPositions;
    if (static_cast<int>(layout.size()) < _basketsCount)
        throw std::invalid_argument(
            fmt::format("The layout for {} baskets has {} places", _basketsCount, layout.size()));
    for (int i = 0; i < _basketsCount; ++i) {
        auto& basket = _baskets[static_cast<size_t>(i)];
        basket->Owner().SetParent(layout[static_cast<size_t>(i)].TryGet(), false);
        basket->GetTransform().SetLocalScale(glm::vec3(1));
        basket->GetTransform().SetLocalPosition(glm::vec3(0));
        basket->Initialize(_particle, _audioController, colors[static_cast<size_t>(i)]);
    }
}

void BasketsControl::SetCapacity(const LevelDifficultyData& difficulty) {
    for (int i = 0; i < _basketsCount; ++i)
        _baskets[static_cast<size_t>(i)]->SetCapacity(difficulty.GetBasketStarsAmount());
}

engine::Task<> BasketsControl::OpenBasketsAsync() {
    // Each basket is awaited before the next begins. The loop runs over a copy of the list, and
    // each handle is tested because a basket may have gone during a wait.
    for (const auto& basket : GetActiveBasket())
        if (basket) co_await basket->OpenBasketAsync();
}

engine::Task<> BasketsControl::SetStarsToBasketAndPlayAnimationAsync() {
    for (const auto& basket : GetActiveBasket()) {
        if (!basket) continue;
        std::vector<engine::Handle<StarBehaviour>> stars;
        for (int i = 0; i < basket->Capacity(); ++i) {
            engine::Handle<StarBehaviour> star;
            // Takes stars kept by UnloadLevelData before creating new ones, discarding handles
            // whose star no longer exists.
            while (!_freeStars.empty() && !star) {
                star = _freeStars.back();
                _freeStars.pop_back();
            }
            if (!star) {
                auto& copy = _spawnSystem->Create(basket->StarPreset());
                star = copy.GetComponent<StarBehaviour>();
                if (!star) throw std::invalid_argument(fmt::format("The star template {} has no star", copy.Name()));
            }
            star->Initialize(basket->Color());
            stars.push_back(star);
            _stars.push_back(star);
        }
        engine::Handle<BasketsControl> self(this);
        co_await basket->InjectStarsAsync(stars, [self] {
            if (self) self->PlayEffect(CatchItAudioEnum::Tap_4);
        });
    }
}

std::vector<engine::Handle<BasketBehaviour>> BasketsControl::GetActiveBasket() const {
    std::vector<engine::Handle<BasketBehaviour>> active;
    for (const auto& basket : _baskets)
        if (basket && basket->Owner().ActiveSelf()) active.push_back(basket);
    return active;
}

BasketBehaviour* BasketsControl::GetRandomBasket() const {
    std::vector<BasketBehaviour*> open;
    for (const auto& basket : GetActiveBasket())
        if (!basket->IsFull()) open.push_back(basket.TryGet());
    // Callers must handle null: no basket is active, or all the active ones are full.
    if (open.empty()) return nullptr;
    return open[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(open.size())))];
}

bool BasketBehaviour::TouchesShape(const engine::WorldShape& shape) const {
    const auto* collider = _collider.TryGet();
    // A switched-off collider counts as no contact, so a basket that is not interactable is never
    // touched.
    return collider && collider->IsActiveAndEnabled() && collider->Overlaps(shape);
}

bool BasketsControl::AnyTouches(const BaseCharacterBehaviour& character) const {
    const auto* own = character._collider.TryGet();
    if (!own) return false;
    // As it will be once held: a hint that takes a character grows it.
    const auto shape = own->ComputeWorldShape().ScaledAbout(glm::vec2(character.CharacterTransform().Position()),
                                                            PlayableCharacterDragState::HeldScale);
    for (const auto& basket : GetActiveBasket())
        if (basket->TouchesShape(shape)) return true;
    return false;
}

BasketBehaviour& BasketsControl::BasketOf(ColorType color) const {
    // The level's baskets are at the front of the list, so one left over from a larger level,
    // which may still hold the same colour, is not found before them.
    for (const auto& basket : _baskets)
        if (basket && basket->Color() == color) return *basket;
    throw std::out_of_range(fmt::format("The level has no {} basket", engine::EnumName(color)));
}

engine::Task<> BasketsControl::MoveStarAsync(ColorType color) {
    engine::Handle<BasketBehaviour> basket(&BasketOf(color));
    // The flight must finish first: it is what marks the basket full, and the next step closes it
    // only then.
    co_await basket->SetStarMoveAsync();
    co_await UpdateBasketIsFullAsync(color);
}

bool BasketsControl::UpdateBasketCapacity(ColorType color) {
    bool spent = BasketOf(color).UpdateCurrentCapacityForDrag();
    auto active = GetActiveBasket();
    auto notFull = std::count_if(active.begin(), active.end(), [](const auto& basket) { return !basket->IsFull(); });
    // True when the last drag goes to the only basket not yet full. This basket still counts
    // itself, because it becomes full only when its star lands: with 2 baskets, one of them full,
    // notFull is 1 here.
    return spent && notFull == 1;
}

engine::Task<> BasketsControl::UpdateBasketIsFullAsync(ColorType color) {
    engine::Handle<BasketBehaviour> basket(&BasketOf(color));
    co_await basket->UpdateBasketIsFullAsync();
}

bool BasketsControl::CheckIsFull(ColorType color) const { return BasketOf(color).IsFull(); }

// Passes on each basket's event, so a listener subscribes once here, whatever the number of
// baskets.
void BasketsControl::OnFireBasketClosed(ColorType color) { _basketClosed.Raise(color); }

void BasketsControl::UnloadLevelData() {
    for (const auto& star : _stars) {
        if (!star) continue;
        star->Dispose();
        _freeStars.push_back(star);
        _spawnSystem->ReleaseObject(star->Owner());
    }
    for (const auto& basket : _baskets) {
        if (!basket) continue;
        basket->Dispose();
        _spawnSystem->ReleaseObject(basket->Owner());
    }
    // Emptied so that a second unload does not put the same stars into _freeStars twice.
    _stars.clear();
}

void BasketsControl::Dispose() {
    // The id is zeroed afterwards, so a second call removes nothing.
    if (_charactersListener) _basketClosed.Remove(_charactersListener);
    _charactersListener = 0;
}

}  // namespace games::catch_it
