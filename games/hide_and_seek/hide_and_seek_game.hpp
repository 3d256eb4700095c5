#pragma once
// The animal hide-and-seek game: the level's animals stand together in the dimmed scene, vanish
// one by one in a puff while their pictures fly into the bar at the top, and hide behind the
// objects of the location's field. Each tapped object vanishes; an animal behind it is named, plays
// its action and sends a star to its icon, which moves to the front of the bar. The last animal
// found wins the level.

#include "core/audio/audio_controller.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/hide_and_seek/animal_icon.hpp"
#include "games/hide_and_seek/game_field.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace games::hide_and_seek {

// A location and the scene of its field: one root holding a GameFieldHideAndSeek, read when a
// level takes place there.
struct LocationHolder {
    Location LocationType = Location::None;
    std::string GameField;
    static void Fields(engine::FieldTable<LocationHolder>& t);
};

// The intro's standing places for a level of that many animals.
struct PlaceholdersList {
    std::vector<engine::Handle<engine::SceneObject>> Placeholders;
    static void Fields(engine::FieldTable<PlaceholdersList>& t);
};

// A pool's template and how many items it makes up front.
struct HideAndSeekPoolTask {
    engine::Handle<engine::SceneObject> ItemPrefab;
    int DefaultPoolCapacity = 0;
    static void Fields(engine::FieldTable<HideAndSeekPoolTask>& t);
};

class HideAndSeekGame final : public Game {
public:
    static constexpr float FaderAlpha = 0.65f;
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float IntroStandSeconds = 3;
    static constexpr float IntroStaggerSeconds = 0.15f;
    static constexpr float IntroEndSeconds = 3;
    static constexpr float IconGrowSeconds = 0.3f;
    static constexpr float IconFlySeconds = 1;
    static constexpr float IconPunchSeconds = 0.2f;
    static constexpr float TutorialDelay = 0.5f;
    static constexpr int TutorialPoints = 2;
    static constexpr float SilentNameSeconds = 1;  // how long a name without a clip stays shown
    static constexpr int FoundSortingOrder = 100;
    static constexpr float StarRise = 0.5f;
    static constexpr float StarPunchSeconds = 0.4f;
    static constexpr float StarTurnDegrees = 200;
    static constexpr float IconGlideSeconds = 0.3f;
    static constexpr float FinishVoiceSeconds = 2;
    static constexpr float FirstLaunchHelpSeconds = 10;
    static constexpr float HelpSeconds = 25;
    static constexpr float ShakeSeconds = 0.8f;
    static constexpr float ShakeStrength = 0.2f;
    static constexpr int HelpPoints = 2;
    // The idle help, shown by the game's own rule rather than by the hint settings.
    static constexpr HintId IdleHelpHint{"hide_and_seek_idle_help"};

    static void Fields(engine::FieldTable<HideAndSeekGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> PrepareNextLevelAsync() override;

    // The name's text key and the voice of each animal. Throws std::invalid_argument for a type
    // without them (None, Random).
    static HideAndSeekAudioEnum GetAnimalName(AnimalType type);
    static AnimalVoicesAudionEnum GetAnimalVoice(AnimalType type);

    // For players and tests.
    GameFieldHideAndSeek* CurrentGameField() const { return _currentGameField.TryGet(); }
    const std::vector<std::pair<AnimalType, engine::Handle<AnimalItem>>>& Animals() const noexcept { return _animals; }
    const std::vector<std::pair<AnimalType, engine::Handle<AnimalIcon>>>& AnimalIcons() const noexcept {
        return _animalIcons;
    }
    int AnimalsFound() const noexcept { return _animalsFound; }
    bool IsLevelOutroStarted() const noexcept { return _levelOutroStarted; }
    HelpAction NextHelpAction() const noexcept { return _nextHelpAction; }
    // True while taps reach the field.
    bool TakesTouches() const { return TouchController && TouchController->Enabled(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    const LocationHolder* FindLocation(Location location) const;
    // Reads the field's scene into this one (inactive, as written); throws when the scene is missing
    // or is not one field.
    engine::SceneObject& LoadField(const std::string& key);
    // Starts decoding the pictures of the field's scene.
    void PrefetchField(const std::string& key);
    // The previous level's clean-up, then its field's pictures go, but those of the next field,
    // which are decoded from then on.
    engine::Task<> SwapFieldAsync(std::string nextKey);
    engine::Task<> StartGameFlowAsync(LevelsConfig::LevelData levelData, bool showTutorial);
    void CreateAnimals(const std::vector<AnimalType>& animals);
    AnimalIcon& GetIconFromPool();
    engine::Task<> PlayIntroAsync();
    engine::Task<> ProcessAnimalDisappearingAsync(engine::Handle<AnimalItem> animal);
    void LaunchFlyingIcon(AnimalType type, engine::Handle<AnimalItem> animal);
    void PlaceAnimals();
    engine::Task<> PlayTutorial();
    void OnHidingObjectClicked(bool withAnimal);
    void OnAnimalFound(AnimalItem* animal);
    void CancelAnimalAnimation();
    engine::Task<> ProcessAnimalFoundAsync(engine::Handle<AnimalItem> animal);
    engine::Task<> MoveStarAsync(glm::vec3 from, glm::vec3 to);
    engine::Task<> MoveIconAsync(AnimalType type);
    engine::Task<> ProcessFinishLevelAsync();
    void OnAnimalClicked(AnimalItem* animal);
    void OnIconClicked(AnimalIcon* icon);
    // Shakes an object or points at one, in turn; the idle clock starts again as it begins and
    // once it ends.
    engine::Task<> ShowHelpAsync();
    engine::Task<> ShakeRandomObjectAsync();
    engine::Task<> PointRandomObjectAsync();
    void PlayAnimalVoice(AnimalType type);
    void CheckPastObjectTouch(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    engine::Task<> DestroyLaterAsync(engine::Handle<engine::SceneObject> object, float seconds);

    AnimalType TypeOf(const AnimalItem& animal) const;
    const AnimalData& DataOf(AnimalType type) const;
    // Places the camera canvas of the bar before the screen is next drawn, so that the icons'
    // world positions are right for the flights.
    void FitBar();
    void FadeFader(float alpha);
    engine::Task<> FadeLabelAsync(float alpha);
    void UnsubscribeField();

    // Authored.
    engine::AssetRef<LevelsConfig> _levelsConfig;
    std::vector<LocationHolder> _locations;
    engine::Handle<engine::SceneObject> _animalsContainer;
    HideAndSeekPoolTask _animalFactoryTask;
    engine::AssetRef<AnimalsConfig> _animalsConfig;
    engine::Handle<effects::HintHand> _fingerHelperController;
    engine::Handle<engine::SpriteRenderer> _fader;
    std::vector<PlaceholdersList> _introAnimalsPlaceholders;
    engine::Handle<engine::RectTransform> _canvasRectTransform;
    engine::Handle<engine::CanvasGroup> _labelContainer;
    engine::Handle<engine::UiText> _label;
    engine::Handle<engine::HorizontalLayoutGroup> _iconsLayoutGroup;
    engine::Handle<engine::RectTransform> _iconsContainer;
    HideAndSeekPoolTask _iconsFactoryTask;
    engine::Handle<engine::SceneObject> _iconsPoolContainer;
    engine::Handle<engine::SceneObject> _starParticle;
    // Confetti from the last animal found to the level's end.
    engine::Handle<effects::WinCelebration> _winCelebration;
    float _starFlyVelocity = 0.12f;
    engine::Handle<engine::ParticleSystem> _missTapParticlesTemplate;

    foundation::RandomList<HideAndSeekAudioEnum> _finishVoiceOvers{
        {HideAndSeekAudioEnum::Wow_you_are_doing_a_greate_job,
         HideAndSeekAudioEnum::Good_job_let_see_what_we_have_here}};
    foundation::RandomList<HideAndSeekAudioEnum> _hidingObjectsDisappearingAudios{
        {HideAndSeekAudioEnum::Disappear_1, HideAndSeekAudioEnum::Disappear_2, HideAndSeekAudioEnum::Disappear_3,
         HideAndSeekAudioEnum::Disappear_4}};
    glm::vec3 _starStartScale{2, 2, 2};
    HelpAction _nextHelpAction = HelpAction::Shake;

    // The running level; the three lists hold the same types, in the order of the level's list.
    std::vector<std::pair<AnimalType, engine::Handle<AnimalItem>>> _animals;
    std::vector<std::pair<AnimalType, engine::Handle<AnimalIcon>>> _animalIcons;
    std::vector<std::pair<AnimalType, engine::Handle<AnimalIcon>>> _flyingIcons;
    std::vector<const AnimalData*> _animalData;
    std::unique_ptr<foundation::PoolFactory> _animalsFactory;
    std::unique_ptr<foundation::PoolFactory> _iconsFactory;
    int _animalsFound = 0;
    int _animalsNamed = 0;
    bool _levelOutroStarted = false;
    engine::Ref<engine::Tween> _objectShakeTween;
    engine::Ref<engine::Tween> _starTween;
    engine::CancellationSource _animalCancellationTokenSource;
    bool _animalInUse = false;
    engine::Handle<GameFieldHideAndSeek> _currentGameField;
    Location _currentLocation = Location::None;
    // The scene of the last field read, whose pictures the pack keeps until the next level's.
    std::string _fieldKey;
    engine::ListenerId _fingerDownListener = 0;
};

}  // namespace games::hide_and_seek
