/*
 * Runs a hide-and-seek level from loading its field to celebrating the win. StartLevelAsync swaps
 * the fields' content, then starts StartGameFlowAsync, which loads the field, deals the animals,
 * plays the intro, hides the animals and finally opens the input. From there the field's events
 * drive play: a found animal passes through ProcessAnimalFoundAsync, and the last one starts the
 * finish. The animals, bar icons and flying icons of a level are kept in lists keyed by animal
 * type, so any one of them leads to the others. Tasks here outlive single frames and sometimes
 * levels, so they hold handles and test them after waiting.
 */
#include "games/hide_and_seek/hide_and_seek_game.hpp"

#include "core/common/text_case.hpp"
#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::hide_and_seek {

namespace {

// Searches by object identity, not by type, and gives the end iterator when the object is not in
// the list.
template <class List, class Value>
auto FindValue(List& list, const Value* value) {
    return std::find_if(list.begin(), list.end(),
                        [value](const auto& entry) { return entry.second.TryGet() == value; });
}

// Returns a copy of the handle, so the result stays usable after the list is cleared. The first
// match is the only one, because a level never has the same type twice.
template <class List>
auto FindType(List& list, AnimalType type) {
    auto found = std::find_if(list.begin(), list.end(), [type](const auto& entry) { return entry.first == type; });
    if (found == list.end()) throw std::out_of_range(fmt::format("The level has no {}", engine::EnumName(type)));
    return found->second;
}

struct AnimalSounds {
    AnimalType type;
    HideAndSeekAudioEnum name;
    AnimalVoicesAudionEnum voice;
};
// One row per animal that can appear in a level. A new AnimalType needs a row here, otherwise
// SoundsOf throws the first time that animal is found or tapped.
constexpr AnimalSounds AnimalSoundsTable[] = {
    {AnimalType::Cat, HideAndSeekAudioEnum::Cat, AnimalVoicesAudionEnum::Cat_Meow_3},
    {AnimalType::Dog, HideAndSeekAudioEnum::Dog, AnimalVoicesAudionEnum::Dog_Woof_0},
    {AnimalType::Duck, HideAndSeekAudioEnum::Duck, AnimalVoicesAudionEnum::Duck_Quack},
    {AnimalType::Frog, HideAndSeekAudioEnum::Frog, AnimalVoicesAudionEnum::Frog_Ribbit},
    {AnimalType::Mouse, HideAndSeekAudioEnum::Mouse, AnimalVoicesAudionEnum::Mouse_Squeak},
    {AnimalType::Pig, HideAndSeekAudioEnum::Pig, AnimalVoicesAudionEnum::Pig_Oink},
    {AnimalType::Sheep, HideAndSeekAudioEnum::Sheep, AnimalVoicesAudionEnum::Sheep_Baa},
    {AnimalType::Cow, HideAndSeekAudioEnum::Cow_1, AnimalVoicesAudionEnum::Cow_Moo},
    {AnimalType::Horse, HideAndSeekAudioEnum::Horse, AnimalVoicesAudionEnum::Horse_Neigh},
};

// None and Random have no row and throw: a Random entry must already have been turned into a real
// animal by the deal.
const AnimalSounds& SoundsOf(AnimalType type) {
    for (const auto& entry : AnimalSoundsTable)
        if (entry.type == type) return entry;
    throw std::invalid_argument(fmt::format("Audio enum for animal type {} not found.", engine::EnumName(type)));
}

}  // namespace

void LocationHolder::Fields(engine::FieldTable<LocationHolder>& t) {
    t.Add("locationType", &LocationHolder::LocationType).Required();
    t.Add("gameField", &LocationHolder::GameField).Required();
}

void PlaceholdersList::Fields(engine::FieldTable<PlaceholdersList>& t) {
    t.Add("placeholders", &PlaceholdersList::Placeholders).Required();
}

void HideAndSeekPoolTask::Fields(engine::FieldTable<HideAndSeekPoolTask>& t) {
    t.Add("itemPrefab", &HideAndSeekPoolTask::ItemPrefab).Required();
    // The capacity is the one setting here that the data may leave out.
    t.Add("defaultPoolCapacity", &HideAndSeekPoolTask::DefaultPoolCapacity);
}

void HideAndSeekGame::Fields(engine::FieldTable<HideAndSeekGame>& t) {
    t.Add("levelsConfig", &HideAndSeekGame::_levelsConfig).Required();
    t.Add("locations", &HideAndSeekGame::_locations).Required();
    t.Add("animalsContainer", &HideAndSeekGame::_animalsContainer).Required();
    t.Add("animalFactoryTask", &HideAndSeekGame::_animalFactoryTask).Required();
    t.Add("animalsConfig", &HideAndSeekGame::_animalsConfig).Required();
    t.Add("fingerHelperController", &HideAndSeekGame::_fingerHelperController).Required();
    t.Add("fader", &HideAndSeekGame::_fader).Required();
    t.Add("introAnimalsPlaceholders", &HideAndSeekGame::_introAnimalsPlaceholders).Required();
    t.Add("canvasRectTransform", &HideAndSeekGame::_canvasRectTransform).Required();
    t.Add("labelContainer", &HideAndSeekGame::_labelContainer).Required();
    t.Add("label", &HideAndSeekGame::_label).Required();
    t.Add("iconsLayoutGroup", &HideAndSeekGame::_iconsLayoutGroup).Required();
    t.Add("iconsContainer", &HideAndSeekGame::_iconsContainer).Required();
    t.Add("iconsFactoryTask", &HideAndSeekGame::_iconsFactoryTask).Required();
    t.Add("iconsPoolContainer", &HideAndSeekGame::_iconsPoolContainer).Required();
    t.Add("starParticle", &HideAndSeekGame::_starParticle).Required();
    t.Add("winCelebration", &HideAndSeekGame::_winCelebration).Required();
    // Not marked as required, unlike the rest. MoveStarAsync multiplies by it, so it scales the
    // flight's duration.
    t.Add("starFlyVelocity", &HideAndSeekGame::_starFlyVelocity);
    t.Add("missTapParticlesTemplate", &HideAndSeekGame::_missTapParticlesTemplate).Required();
}

std::optional<std::string> HideAndSeekGame::BackgroundMusicKey() const {
    return engine::EnumKey(HideAndSeekAudioEnum::Background_music_19).ToString();
}

HideAndSeekAudioEnum HideAndSeekGame::GetAnimalName(AnimalType type) { return SoundsOf(type).name; }
AnimalVoicesAudionEnum HideAndSeekGame::GetAnimalVoice(AnimalType type) { return SoundsOf(type).voice; }

// The factories have to exist before the first CreateAnimals. The icon factory serves both the bar
// icons and the flying ones, so its pool is drawn on twice for each animal.
void HideAndSeekGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _animalsFactory = std::make_unique<foundation::PoolFactory>(
        _animalFactoryTask.ItemPrefab.Get(), _animalFactoryTask.DefaultPoolCapacity, _animalsContainer.Get());
    _iconsFactory = std::make_unique<foundation::PoolFactory>(
        _iconsFactoryTask.ItemPrefab.Get(), _iconsFactoryTask.DefaultPoolCapacity, _iconsPoolContainer.Get());
    _fingerHelperController->Hide();

    TouchController = engine::New<games::TouchController>(&Hints(), Services.GamePlayInput);
    // Every finger-down, also while the touch controller is off.
    _fingerDownListener = Services.GamePlayInput->FingerDown().Add(this, &HideAndSeekGame::CheckPastObjectTouch);
}

void HideAndSeekGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(IdleHelpHint, &HideAndSeekGame::ShowHelpAsync);
    // Once, until the help has run: it starts the idle clock again itself.
    Hints().ShowAfterIdle(IdleHelpHint, IsFirstLaunch() ? FirstLaunchHelpSeconds : HelpSeconds);
}

namespace {

// The content the locations' fields are read from; none where no content is installed.
engine::ContentPack* FieldsPack() {
    return core::scene_tools::SceneContent::IsInstalled() ? &core::scene_tools::SceneContent::Pack() : nullptr;
}

// Lets a field's pictures go once its objects, destroyed in this frame, are freed at its end.
engine::Task<> ReleaseFieldPicturesLater(engine::Ref<engine::ContentPack> pack, std::string key) {
    // The pack is held by a reference and the key by value, because this task resumes after the
    // game that started it has been destroyed.
    co_await engine::NextFrame();
    pack->ReleaseScenePictures(key);
}

}  // namespace

// The pointer leads into _locations. Null means the scene lists no such location: StartLevelAsync
// turns that into an empty key, while StartGameFlowAsync throws.
const LocationHolder* HideAndSeekGame::FindLocation(Location location) const {
    auto holder = std::find_if(_locations.begin(), _locations.end(),
                               [location](const LocationHolder& entry) { return entry.LocationType == location; });
    return holder == _locations.end() ? nullptr : &*holder;
}

// Accepts a scene only when it has exactly one root and that root carries the field component.
// Otherwise the roots just loaded are destroyed before the throw, so that no half-loaded field
// stays in the scene. The key is stored on success only, so _fieldKey names the last field that
// was really loaded.
engine::SceneObject& HideAndSeekGame::LoadField(const std::string& key) {
    auto* pack = FieldsPack();
    if (!pack) throw std::logic_error("The hide-and-seek fields are read from the content, which is not installed");
    auto roots = core::scene_tools::SceneContent::Load(Owner().GetScene(), key);
    auto* field = roots.size() == 1 ? roots.front()->GetComponent<GameFieldHideAndSeek>() : nullptr;
    if (!field) {
        for (auto* root : roots) root->Destroy();
        throw std::runtime_error(fmt::format("The scene {} is not one hide-and-seek field", key));
    }
    _fieldKey = key;
    return field->Owner();
}

// Quietly does nothing when no content is installed or the scene is unknown, since a missing field
// is reported later by the load itself.
void HideAndSeekGame::PrefetchField(const std::string& key) {
    if (auto* pack = FieldsPack(); pack && pack->HasScene(key)) pack->PrefetchScene(key);
}

engine::Task<> HideAndSeekGame::SwapFieldAsync(std::string nextKey) {
    co_await PrepareNextLevelAsync();
    // The field's objects are freed at the end of the frame that destroyed them.
    co_await engine::NextFrame();
    // _fieldKey still names the previous field at this point, because LoadField replaces it only
    // once the next field is in. It is empty before the first level.
    auto* pack = FieldsPack();
    // The last field's own pictures go before any of the next one's is decoded.
    if (pack && pack->HasScene(nextKey))
        pack->PrefetchScene(nextKey, _fieldKey);
    else if (pack && !_fieldKey.empty())
        pack->ReleaseScenePictures(_fieldKey);
    // Its pictures are made in a frame of their own, so that the field's first frame neither waits
    // for them nor sends them to the GPU.
    if (pack) {
        co_await engine::NextFrame();
        co_await pack->MakeScenePicturesAsync(nextKey);
        co_await engine::NextFrame();
    }
}

// The level's id is parsed as a location name, and that location together with the current
// difficulty selects the level data.
engine::Task<> HideAndSeekGame::StartLevelAsync(LevelRef levelData) {
    const LocationHolder* next = FindLocation(engine::ParseEnum<Location>(levelData->Id()));
    std::string nextKey = next ? next->GameField : std::string();
    // While the screen is covered the previous field goes with its pictures, and the next one's are
    // decoded.
    engine::Handle<HideAndSeekGame> self(this);
    // The swap runs inside the prologue, which also clears the previous level through
    // PrepareNextLevelAsync. When the prologue reports false, just the next field's prefetch is
    // started here.
    if (!co_await LevelPrologueAsync([self, nextKey] { return self->SwapFieldAsync(nextKey); })) PrefetchField(nextKey);
    _currentLocation = engine::ParseEnum<Location>(levelData->Id());
    LevelsConfig::LevelData level =
        _levelsConfig->GetLevelData(DifficultyProvider()->CurrentDifficulty(), _currentLocation);
    // The flow is not awaited, so the base start below does not wait for the intro or the
    // tutorial. It takes the level data by value because it keeps running after this coroutine has
    // ended.
    foundation::FrameTaskExtensions::Run(StartGameFlowAsync(std::move(level), IsFirstLaunch()));
    co_await Game::StartLevelAsync(std::move(levelData));
}

// The order matters: the animals are made before the intro, which chooses its places by their
// number, and are handed to the field only after the intro has finished with them.
engine::Task<> HideAndSeekGame::StartGameFlowAsync(LevelsConfig::LevelData levelData, bool showTutorial) {
    const LocationHolder* holder = FindLocation(_currentLocation);
    if (!holder)
        throw std::invalid_argument(fmt::format("The scene has no field for {}", engine::EnumName(_currentLocation)));
    auto& field = LoadField(holder->GameField);
    field.SetActive(true);
    _currentGameField = field.GetComponent<GameFieldHideAndSeek>();

    // Held through the intro and the tutorial, so that no tap can open a hiding object before the
    // animals are behind them.
    LockInputAndHelpers();
    _fader->style.tint = glm::vec4(0, 0, 0, 0);
    _labelContainer->alpha = 0;
    _animalsFound = 0;
    // PlayTutorial waits for this count to rise above zero, so a value left from the last level
    // would end its wait at once.
    _animalsNamed = 0;
    CreateAnimals(levelData.Animals);
    // A hidden animal must not answer taps. ProcessAnimalFoundAsync makes each one tappable again
    // once its find is complete.
    for (const auto& [type, animal] : _animals) animal->SetInteractable(false);
    _currentGameField->AnimalFound().Add(this, &HideAndSeekGame::OnAnimalFound);
    _currentGameField->HidingObjectClicked().Add(this, &HideAndSeekGame::OnHidingObjectClicked);
    _currentGameField->CreateHidingObjects(levelData.ObjectsCount);

    co_await PlayIntroAsync();
    PlaceAnimals();
    if (showTutorial) {
        co_await engine::Delay(TutorialDelay);
        co_await PlayTutorial();
    }
    UnlockInputAndHelpers();
}

// Fills the three lists in the same order and under the same types. The key is the type of the
// dealt data, so a Random entry is stored under the animal it became.
void HideAndSeekGame::CreateAnimals(const std::vector<AnimalType>& animals) {
    _animalData = _animalsConfig->DealLevelAnimals(animals);
    for (const AnimalData* data : _animalData) {
        auto* animal = dynamic_cast<AnimalItem*>(&_animalsFactory->GetFreeObject());
        if (!animal) throw std::runtime_error("Unexpected animal type in animals factory");
        animal->Owner().SetActive(true);
        animal->SetAnimationData(engine::ObjectOf(data->Asset));
        animal->Clicked().Add(this, &HideAndSeekGame::OnAnimalClicked);
        _animals.emplace_back(data->Type, animal);

        // Each animal takes two icons: one that stays in the bar and one that flies there during
        // the intro. Three animals therefore take six icons from the pool. Only the bar icon
        // listens for taps.
        auto& icon = GetIconFromPool();
        auto& flying = GetIconFromPool();
        icon.SetSprite(engine::ObjectOf(data->Icon));
        flying.SetSprite(engine::ObjectOf(data->Icon));
        icon.Clicked().Add(this, &HideAndSeekGame::OnIconClicked);
        _animalIcons.emplace_back(data->Type, &icon);
        _flyingIcons.emplace_back(data->Type, &flying);
    }
}

// The factory hands out its general pooled type, so the cast catches a prefab of the wrong kind
// here and not at its first use.
AnimalIcon& HideAndSeekGame::GetIconFromPool() {
    auto* icon = dynamic_cast<AnimalIcon*>(&_iconsFactory->GetFreeObject());
    if (!icon) throw std::runtime_error("Unexpected animal type in animal icons factory");
    return *icon;
}

engine::Task<> HideAndSeekGame::PlayIntroAsync() {
    FadeFader(FaderAlpha);
    // The list must have exactly as many places as there are animals; a longer one is not used in
    // part. A level with three animals needs a list of three, or the intro throws.
    auto places = std::find_if(_introAnimalsPlaceholders.begin(), _introAnimalsPlaceholders.end(),
                               [this](const auto& list) { return list.Placeholders.size() == _animals.size(); });
    if (places == _introAnimalsPlaceholders.end() || places->Placeholders.empty())
        throw std::invalid_argument(fmt::format("Placeholders for animal count {} were not found.", _animals.size()));
    // The first animal stands at the last place.
    for (size_t i = 0; i < _animals.size(); ++i) {
        auto& animal = _animals[i].second->Owner();
        // With three places, animal 0 goes to place 2, animal 1 to place 1 and animal 2 to place
        // 0. Scale and position are then set afresh, so nothing from an earlier use of the pooled
        // animal shows.
        animal.SetParent(places->Placeholders[places->Placeholders.size() - 1 - i].TryGet(), false);
        animal.GetTransform().SetLocalScale(glm::vec3(1));
        animal.GetTransform().SetLocalPosition(glm::vec3(0));
    }
    co_await engine::Delay(IntroStandSeconds);
    PlayEffect(HideAndSeekAudioEnum::Transition_0);

    // The bar icons become active with their content hidden, so that the layout already gives each
    // its slot while the slots still look empty. The flying icons need those slots as targets.
    for (const auto& [type, icon] : _animalIcons) {
        icon->Owner().SetParent(&_iconsContainer->Owner(), false);
        icon->Owner().SetActive(true);
        icon->SetContentVisible(false);
    }
    FitBar();
    // Done at once and not left to a later layout pass, because the flights read the icons'
    // positions.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_iconsContainer.Get());

    // The loop waits between its steps, and _animals may be cleared meanwhile, which would
    // invalidate its iterators. It walks a copy of the handles instead.
    auto animals = _animals;
    for (const auto& [type, animal] : animals) {
        // Not awaited, so the disappearances overlap, each starting IntroStaggerSeconds after the
        // one before. The fader lifts after the last has started, not after it has ended, and the
        // closing delay covers the rest.
        foundation::FrameTaskExtensions::Run(ProcessAnimalDisappearingAsync(animal));
        co_await engine::Delay(IntroStaggerSeconds);
    }
    FadeFader(0);
    co_await engine::Delay(IntroEndSeconds);
}

// Plays one animal's disappearance, then flies its icon into the bar. The flying icon is launched
// by the animation's callback, so it is already growing at the animal's place when the flight
// begins.
engine::Task<> HideAndSeekGame::ProcessAnimalDisappearingAsync(engine::Handle<AnimalItem> animal) {
    AnimalType type = TypeOf(animal.Get());
    engine::Handle<HideAndSeekGame> self(this);
    co_await animal->PlayIntroDisappearingAnimationAsync([self, type, animal] {
        if (self.IsAlive()) self->LaunchFlyingIcon(type, animal);
    });
    auto flying = FindType(_flyingIcons, type);
    auto icon = FindType(_animalIcons, type);
    FitBar();
    auto& transform = flying->GetTransform();
    co_await *engine::DoMove(transform, icon->GetTransform().Position(), IconFlySeconds);
    co_await *engine::DoPunchScale(transform, glm::vec3(0.2f, 0.2f, 0), IconPunchSeconds, 10, 1);
    // The flying icon is put away and the bar icon's content shown in the same step, so the two
    // look like one icon that has landed.
    flying->Reset();
    icon->SetContentVisible(true);
    PlayEffect(HideAndSeekAudioEnum::Correct_4);
}

void HideAndSeekGame::LaunchFlyingIcon(AnimalType type, engine::Handle<AnimalItem> animal) {
    auto flying = FindType(_flyingIcons, type);
    FitBar();
    flying->Owner().SetActive(true);
    flying->GetTransform().SetLocalScale(glm::vec3(0));
    auto* rect = flying->Owner().GetComponent<engine::RectTransform>();
    // The anchors go to the centre because the position computed below is measured from there,
    // hence the 0.5 subtracted from each fraction.
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    glm::vec2 canvasSize = _canvasRectTransform->Rect().Size();
    float scale = 1;
    if (auto* canvas = _canvasRectTransform->Owner().GetComponent<engine::Canvas>()) scale = canvas->ScaleFactor();
    glm::vec2 screen = canvasSize * scale;
    glm::vec2 point = Parts().Camera->WorldToScreen(animal->GetTransform().Position(), glm::ivec2(screen));
    rect->SetAnchoredPosition(
        glm::vec2((point.x / screen.x - 0.5f) * canvasSize.x, (point.y / screen.y - 0.5f) * canvasSize.y));
    engine::DoScale(flying->GetTransform(), glm::vec3(1), IconGrowSeconds);
}

// Takes the animals off the intro's places first, then lets the field put them behind its hiding
// objects.
void HideAndSeekGame::PlaceAnimals() {
    std::vector<engine::Handle<AnimalItem>> animals;
    for (const auto& [type, animal] : _animals) {
        animal->Owner().SetParent(_animalsContainer.TryGet(), false);
        animals.push_back(animal);
    }
    _currentGameField->PlaceAnimals(animals);
}

engine::Task<> HideAndSeekGame::PlayTutorial() {
    if (_animals.empty()) co_return;
    auto animal = _animals.front().second;
    _fingerHelperController->Owner().GetTransform().SetPosition(animal->GetTransform().Position());
    co_await _fingerHelperController->PointAsync(TutorialPoints);
    _fingerHelperController->Hide();
    // The input is locked, so the first animal is revealed by this call and not by the player's
    // tap.
    _currentGameField->ActivateAnimalWithObject(animal.Get());
    // The found animal's name is shown and said with the input locked: the tutorial ends with it,
    // so that the level does not take taps while the name still shows.
    co_await engine::Until(
        [self = engine::Handle<HideAndSeekGame>(this)] { return !self.IsAlive() || self->_animalsNamed > 0; });
}

// An empty object leaves the game open and cuts short the animation of an animal being celebrated.
// One with an animal locks the input at once, so nothing else can be tapped before
// ProcessAnimalFoundAsync takes over.
void HideAndSeekGame::OnHidingObjectClicked(bool withAnimal) {
    _fingerHelperController->Hide();
    Hints().ResetRules();
    Vibrate();
    PlayEffect(_hidingObjectsDisappearingAudios.Get());
    if (withAnimal)
        LockInputAndHelpers();
    else
        CancelAnimalAnimation();
}

// A cancelled source stays cancelled, so a fresh one must replace it, or every later animation
// would start with a cancelled token. Nothing is cancelled unless a find is in progress.
void HideAndSeekGame::CancelAnimalAnimation() {
    if (!_animalInUse) return;
    _animalCancellationTokenSource.Cancel();
    _animalCancellationTokenSource = engine::CancellationSource();
}

void HideAndSeekGame::OnAnimalFound(AnimalItem* animal) {
    foundation::FrameTaskExtensions::Run(ProcessAnimalFoundAsync(animal));
}

// Shows and says the name with the input locked, then unlocks it for the action animation, the
// star and the icon's move. The find counts towards the win only after all of these.
engine::Task<> HideAndSeekGame::ProcessAnimalFoundAsync(engine::Handle<AnimalItem> animal) {
    _animalInUse = true;
    // Kept so that the animal can go back to its own order at the end; until then it is drawn at
    // the order for found animals.
    int sortingOrder = animal->SortingOrder();
    animal->SetSortingOrder(FoundSortingOrder);
    LockInputAndHelpers();
    if (auto* audio = Parts().Audio.TryGet()) audio->SetTapSoundEnable(false);

    AnimalType type = TypeOf(animal.Get());
    const std::string& key = DataOf(type).LocalizedKey;
    _label->SetText(core::ToUpper(Text(key)));
    co_await FadeLabelAsync(1);
    auto name = PlayVoice(GetAnimalName(type));
    float seconds = LengthOf(name);
    // A voice line without a length, such as one that could not be played, would make the label
    // vanish at once, so a fixed time stands in for it.
    co_await engine::Delay(seconds > 0 ? seconds : SilentNameSeconds);
    co_await FadeLabelAsync(0);
    ++_animalsNamed;
    // From here the player may go on searching, and tapping an empty object cancels the animation
    // that follows.
    UnlockInputAndHelpers();

    engine::Handle<HideAndSeekGame> self(this);
    co_await animal->PlayActionAnimationAsync(
        [self, type] {
            if (self.IsAlive()) self->PlayAnimalVoice(type);
        },
        _animalCancellationTokenSource.Token());

    PlayEffect(HideAndSeekAudioEnum::Transition_0);
    auto icon = FindType(_animalIcons, type);
    FitBar();
    co_await MoveStarAsync(animal->GetTransform().Position(), icon->GetTransform().Position());
    PlayEffect(HideAndSeekAudioEnum::Correct_5);
    icon->SetFoundedState();
    co_await MoveIconAsync(type);

    if (auto* audio = Parts().Audio.TryGet()) audio->SetTapSoundEnable(true);
    animal->SetInteractable(true);
    _animalInUse = false;
    ++_animalsFound;
    // Compared after the star and the icon have arrived, so the finish never overlaps them. With
    // three animals the third find brings the count to 3 and starts it.
    if (_animalsFound == static_cast<int>(_animals.size())) {
        // Remembered before the wait, because _currentGameField is cleared and later set to
        // another field when the next level is prepared.
        engine::Handle<GameFieldHideAndSeek> field = _currentGameField;
        co_await ProcessFinishLevelAsync();
        // The completion may have started the next level already, whose intro keeps the input
        // locked and which may have taken this animal from the pool again: leave both to it.
        if (_currentGameField != field) co_return;
        UnlockInputAndHelpers();
    }
    if (animal.IsAlive()) animal->SetSortingOrder(sortingOrder);
}

// There is a single star for all finds, so a tween still running on it is stopped before the star
// is placed again. It pops above the animal first and then flies to the icon.
engine::Task<> HideAndSeekGame::MoveStarAsync(glm::vec3 from, glm::vec3 to) {
    if (_starTween) _starTween->Kill(false);
    auto& star = _starParticle->GetTransform();
    star.SetPosition(glm::vec3(from.x, from.y + StarRise, from.z));
    star.SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The last flight left the star at half size, so its starting scale has to be restored.
    star.SetLocalScale(_starStartScale);
    _starParticle->SetActive(true);
    auto punch = engine::DoPunchScale(star, glm::vec3(0.5f, 0.5f, 0), StarPunchSeconds, 10, 1);
    _starTween = punch;
    co_await *punch;

    // The factor acts as seconds per unit of distance: at 0.1 a distance of 5 takes 0.5 seconds,
    // and a larger factor makes the flight slower.
    float duration = glm::distance(from, glm::vec3(to.x, to.y, 0)) * _starFlyVelocity;
    // Negative angles are brought into the positive range before the turn is added: -90 becomes
    // 270, and the target is 270 plus StarTurnDegrees.
    glm::vec3 angles = star.LocalEulerAngles();
    for (int axis = 0; axis < 3; ++axis)
        if (angles[axis] < 0) angles[axis] += 360;
    auto flight = engine::New<engine::Sequence>();
    flight->Join(engine::DoLocalRotate(star, angles + glm::vec3(0, 0, StarTurnDegrees), duration))
        .Join(engine::DoMove(star, glm::vec3(to.x, to.y, star.Position().z), duration))
        .Join(engine::DoScale(star, glm::vec3(0.5f, 0.5f, 0), duration));
    flight->SetTarget(_starParticle.Get());
    _starTween = flight;
    co_await *flight;
    _starParticle->SetActive(false);
}

// Positions are recorded before the reorder and put back after the layout, so the slots jump while
// the visible contents do not; the contents then glide into their slots together.
engine::Task<> HideAndSeekGame::MoveIconAsync(AnimalType type) {
    std::vector<engine::Handle<AnimalIcon>> icons;
    std::vector<glm::vec3> positions;
    for (const auto& [iconType, icon] : _animalIcons) {
        icons.push_back(icon);
        positions.push_back(icon->ContentContainer().GetTransform().Position());
    }
    // The latest find goes to the front. A bar of Cat, Dog, Pig becomes Pig, Cat, Dog when the pig
    // is found, and Dog, Pig, Cat when the dog follows.
    FindType(_animalIcons, type)->Owner().SetSiblingIndex(0);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_iconsContainer.Get());
    // Each content stays where it was and glides into its new place.
    for (size_t i = 0; i < icons.size(); ++i) icons[i]->ContentContainer().GetTransform().SetPosition(positions[i]);
    co_await engine::WhenAll(icons, &AnimalIcon::GlideContentHomeAsync, IconGlideSeconds);
}

engine::Task<> HideAndSeekGame::ProcessFinishLevelAsync() {
    // Turns on the particles for taps that hit nothing, in CheckPastObjectTouch, until the next
    // level is prepared.
    _levelOutroStarted = true;
    PlayVoice(_finishVoiceOvers.Get());
    // Every animal is found: confetti rains while the praise is spoken.
    _winCelebration->Begin(*this);
    co_await engine::Delay(FinishVoiceSeconds);
    // The input stays open while the praise is spoken and is locked just before the level
    // completes.
    LockInputAndHelpers();
    PlayEffect(HideAndSeekAudioEnum::Win_0);
    StopBackgroundMusic();
    co_await CompleteLevelAsync();
}

// Undoes what CreateAnimals and StartGameFlowAsync set up. It also runs before the first level,
// when the lists are empty and there is no field.
engine::Task<> HideAndSeekGame::PrepareNextLevelAsync() {
    co_await Game::PrepareNextLevelAsync();
    _winCelebration->End();
    _levelOutroStarted = false;
    for (const auto& [type, animal] : _animals)
        if (animal.IsAlive()) {
            // Removed before the animal returns to the pool. CreateAnimals adds the handler each
            // time, so an animal dealt again would otherwise answer one tap twice.
            animal->Clicked().Remove(this, &HideAndSeekGame::OnAnimalClicked);
            animal->ReturnToPool();
        }
    for (const auto& [type, icon] : _animalIcons)
        if (icon.IsAlive()) {
            icon->Clicked().Remove(this, &HideAndSeekGame::OnIconClicked);
            icon->Reset();
            // The intro moved the icon into the bar, so it has to go back under the pool's
            // container, or the next level's bar would still hold it.
            icon->Owner().SetParent(_iconsPoolContainer.TryGet(), false);
        }
    for (const auto& [type, icon] : _flyingIcons)
        if (icon.IsAlive() && icon->Owner().ActiveSelf()) icon->Reset();
    _animals.clear();
    _animalIcons.clear();
    _flyingIcons.clear();
    _animalData.clear();
    if (_currentGameField) {
        // Unsubscribed first, so that clearing and destroying the field cannot call back into the
        // game.
        UnsubscribeField();
        _currentGameField->Clear();
        _currentGameField->Owner().Destroy();
    }
    _currentGameField = {};
}

// Serves taps on the animal and, through OnIconClicked, taps on its icon. The token is taken at
// the moment of the tap, since CancelAnimalAnimation replaces the source.
void HideAndSeekGame::OnAnimalClicked(AnimalItem* animal) {
    AnimalType type = TypeOf(*animal);
    engine::Handle<HideAndSeekGame> self(this);
    foundation::FrameTaskExtensions::Run(animal->PlayActionAnimationAsync(
        [self, type] {
            if (self.IsAlive()) self->PlayAnimalVoice(type);
        },
        _animalCancellationTokenSource.Token()));
}

void HideAndSeekGame::OnIconClicked(AnimalIcon* icon) {
    Vibrate();
    auto entry = FindValue(_animalIcons, icon);
    if (entry == _animalIcons.end()) return;
    if (auto animal = FindType(_animals, entry->first); animal.IsAlive()) OnAnimalClicked(animal.TryGet());
}

// Alternates between shaking an object and pointing at one. The kind changes even when the field
// had no object to offer.
engine::Task<> HideAndSeekGame::ShowHelpAsync() {
    _fingerHelperController->Hide();
    Hints().ResetRules();
    if (_nextHelpAction == HelpAction::Point)
        co_await PointRandomObjectAsync();
    else
        co_await ShakeRandomObjectAsync();
    // Reset a second time, so that the next idle wait is counted from the end of this help and not
    // from its start.
    Hints().ResetRules();
    _nextHelpAction = _nextHelpAction == HelpAction::Point ? HelpAction::Shake : HelpAction::Point;
}

engine::Task<> HideAndSeekGame::ShakeRandomObjectAsync() {
    // Two shakes at once would both write an object's position, so the earlier one is stopped
    // first.
    if (_objectShakeTween) _objectShakeTween->Kill(false);
    if (!_currentGameField) co_return;
    auto object = _currentGameField->GetRandomObject();
    if (!object) co_return;
    auto shake = engine::DoShakePosition(object->GetTransform(), glm::vec3(ShakeStrength, ShakeStrength, 0),
                                         ShakeSeconds, 10, 90);
    _objectShakeTween = shake;
    co_await *shake;
}

engine::Task<> HideAndSeekGame::PointRandomObjectAsync() {
    if (!_currentGameField) co_return;
    auto object = _currentGameField->GetRandomObject();
    if (!object) co_return;
    _fingerHelperController->Owner().GetTransform().SetPosition(object->GetTransform().Position());
    co_await _fingerHelperController->PointAsync(HelpPoints);
    _fingerHelperController->Hide();
}

void HideAndSeekGame::PlayAnimalVoice(AnimalType type) { PlayEffect(GetAnimalVoice(type)); }

// Called for every finger-down, but acts only during the outro and only where the touch met no 2D
// object.
void HideAndSeekGame::CheckPastObjectTouch(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
    if (!_levelOutroStarted || hit2D.HasObject()) return;
    auto& particles =
        engine::CloneSceneObject(_missTapParticlesTemplate->Owner(), _missTapParticlesTemplate->Owner().Parent());
    // The ray's origin gives the touch point directly, with z set to 0; this holds for a camera
    // that looks straight along z.
    particles.GetTransform().SetPosition(glm::vec3(ray.origin.x, ray.origin.y, 0));
    particles.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    particles.SetActive(true);
    auto* system = particles.GetComponent<engine::ParticleSystem>();
    system->Play();
    // A particle born at the very end of the emission still lives its full time. With a duration
    // of 1 second and lifetimes of up to 0.5, the copy is removed after 1.5 seconds.
    foundation::FrameTaskExtensions::Run(DestroyLaterAsync(&particles, system->duration + system->startLifetime.max));
}

engine::Task<> HideAndSeekGame::DestroyLaterAsync(engine::Handle<engine::SceneObject> object, float seconds) {
    co_await engine::Delay(seconds);
    if (object.IsAlive()) object->Destroy();
}

// Knows the current level's animals only. Once PrepareNextLevelAsync has cleared the list, an
// animal of the old level throws here.
AnimalType HideAndSeekGame::TypeOf(const AnimalItem& animal) const {
    auto found = FindValue(_animals, &animal);
    if (found == _animals.end()) throw std::invalid_argument("The animal is not one of the level's");
    return found->first;
}

const AnimalData& HideAndSeekGame::DataOf(AnimalType type) const {
    for (const AnimalData* data : _animalData)
        if (data->Type == type) return *data;
    throw std::out_of_range(fmt::format("The level has no {}", engine::EnumName(type)));
}

// Brings the canvas to the present screen size and lays it out, so that icon positions read right
// afterwards are up to date. Without a canvas or an event system the layout is left as it is.
void HideAndSeekGame::FitBar() {
    auto* canvas = _canvasRectTransform->Owner().GetComponent<engine::Canvas>();
    if (!canvas || !engine::EventSystem::Exists()) return;
    canvas->Fit(engine::EventSystem::Current().ScreenSize());
    canvas->UpdateLayout();
}

// Starts from the alpha the fader has now, so a fade begun during another does not jump back. It
// is not awaited; the handle guards against the fader going away first.
void HideAndSeekGame::FadeFader(float alpha) {
    engine::Handle<engine::SpriteRenderer> fader = _fader;
    auto fade = engine::Tween::To([fader] { return fader.IsAlive() ? fader->style.tint.a : 0.0f; },
                                  [fader](float value) {
                                      if (fader.IsAlive()) fader->style.tint.a = value;
                                  },
                                  alpha, FadeSeconds);
    fade->SetTarget(_fader->Owner());
}

// Unlike FadeFader this one is awaited, because the name is spoken only once the label is fully
// shown.
engine::Task<> HideAndSeekGame::FadeLabelAsync(float alpha) {
    engine::Handle<engine::CanvasGroup> group = _labelContainer;
    auto fade = engine::Tween::To([group] { return group.IsAlive() ? group->alpha : 0.0f; },
                                  [group](float value) {
                                      if (group.IsAlive()) group->alpha = value;
                                  },
                                  alpha, FadeSeconds);
    fade->SetTarget(_labelContainer->Owner());
    co_await *fade;
}

void HideAndSeekGame::UnsubscribeField() {
    if (!_currentGameField) return;
    _currentGameField->AnimalFound().Remove(this, &HideAndSeekGame::OnAnimalFound);
    _currentGameField->HidingObjectClicked().Remove(this, &HideAndSeekGame::OnHidingObjectClicked);
}

// The game can be destroyed in the middle of a level, so this drops the subscriptions and tweens
// that would otherwise still reach it.
void HideAndSeekGame::OnDestroyed() {
    Game::OnDestroyed();
    UnsubscribeField();
    if (_currentGameField) _currentGameField->Clear();
    if (Services.GamePlayInput && _fingerDownListener) Services.GamePlayInput->FingerDown().Remove(_fingerDownListener);
    for (const auto& [type, icon] : _animalIcons)
        if (icon.IsAlive()) icon->Clicked().Remove(this, &HideAndSeekGame::OnIconClicked);
    if (_objectShakeTween) _objectShakeTween->Kill(false);
    if (_starTween) _starTween->Kill(false);
    _animalsFactory.reset();
    _iconsFactory.reset();
    // An empty key means that no field was ever loaded, so there are no pictures to release.
    if (auto* pack = FieldsPack(); pack && !_fieldKey.empty())
        foundation::FrameTaskExtensions::Run(
            ReleaseFieldPicturesLater(engine::Ref<engine::ContentPack>(pack), _fieldKey));
}

}  // namespace games::hide_and_seek
