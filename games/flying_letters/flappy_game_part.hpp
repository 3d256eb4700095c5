#pragma once
// The flight of a flying letters level: the cactus shoots the word apart, the flyer comes in and
// the child taps the fly-up button to keep it aloft while it flies right through a scrolling
// location, picking the word's letters into the HUD book and dodging obstacles that cost hearts.
// Fourteen letters end the flight at a portal; the last heart lost ends it in a fall.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/flying_letters/flight_locations.hpp"
#include "games/flying_letters/flight_pieces.hpp"
#include "games/flying_letters/interactables.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "services/audio/audio_stream.hpp"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class ParticleSystem;
class SceneCamera;
}  // namespace engine

namespace games::flying_letters {

class FlappyGamePart final : public engine::Component {
public:
    static constexpr int FirsGameVoiceHelperFrequency = 3;
    static constexpr int CasualGameVoiceHelperFrequency = 2;
    static constexpr int LettersToCollectCount = 14;
    static constexpr float FirstGameHelpDelay = 5;
    static constexpr float CasualHelpDelay = 10;
    static constexpr int FirstGameMissTaps = 2;
    static constexpr int CasualGameMissTaps = 3;
    static constexpr float MusicFadeSeconds = 1;
    static constexpr float HudShowSeconds = 1;
    static constexpr float HudPulseScale = 1.2f;
    static constexpr float HudPulseSeconds = 0.6f;
    static constexpr float HomeViewSeconds = 0.5f;
    static constexpr float FlyInSeconds = 2;
    static constexpr float HintPulseSeconds = 1;
    static constexpr float TutorialPulseSeconds = 0.9f;
    static constexpr int TutorialTaps = 4;
    static constexpr float EndCameraSeconds = 0.5f;
    static constexpr float PortalBeamSeconds = 0.5f;
    static constexpr float BookPulseSeconds = 0.5f;
    static constexpr int BookPulses = 3;
    static constexpr float BookFlySeconds = 1;
    static constexpr float EndLetterSeconds = 1;
    static constexpr float EndLetterScale = 0.5f;
    static constexpr float EndLetterStep = 0.2f;
    static constexpr float EndLettersPause = 1;
    static constexpr float DeathFallSeconds = 2;
    static constexpr float DeathCameraSeconds = 1.5f;
    static constexpr float DeathScreenSeconds = 0.5f;
    static constexpr const char* FirstLaunchKey = "PoopFirstLaunch";

    // The hand over the fly-up button.
    static constexpr HintId FlyHint{"flying_letters_fly_up_hand"};
    // The room between the fly-up button's top edge and the centre of the lowest letter, in units:
    // more than half a letter.
    static constexpr float FlyUpButtonClearance = 0.6f;

    static void Fields(engine::FieldTable<FlappyGamePart>& t);

    // Once, when the game sets up: the host, the half width of the span where things are made
    // ahead of and behind the camera, and the top of the camera's view.
    void Setup(engine::Handle<GamePartHost> host, float generationWidth, float cameraTopPos);
    void StartFlappyGame(LocationType locationType, std::vector<LetterDataStorage> letters,
                         const DifficultySettings& settings);
    // Between levels, under the cover, after Reset: when the next level flies elsewhere, the
    // location flown last goes with its own pictures, and the next one's are read and made, so that
    // the next flight starts without reading them and two locations' pictures are never held
    // together.
    engine::Task<> ReadyLocationAsync(LocationType locationType);
    // Reads the location's scene ahead and has its pictures decoded, for the first flight.
    void PrefetchLocation(LocationType locationType);
    // Called by the game after every frame's updates: the camera follows the flyer.
    void CameraStep();
    void Reset();
    void StopMovement();
    void Dispose();

    engine::Event<> PlayedDied;
    engine::Event<> GameFinished;

    engine::Task<> ShowHintAsync();
    engine::Task<> HideHintAsync(bool force);

    // For the game, players and tests.
    const LettersDataStorage& LettersData() const { return *_lettersDataStorage; }
    std::vector<LocationType> LocationTypes() const;
    PoopBehaviour& Flyer() const { return *_poop; }
    engine::Button& FlyUpButton() const { return *_flyUpButton; }
    // The world height of the fly-up button's top edge as the gathering's camera shows it: letters
    // and obstacles are placed above it, so that none passes under the button.
    float FlyUpButtonTop() const;
    InteractablesController* Interactables() const { return _interactablesController.Raw(); }
    Location* CurrentLocation() const { return _locations.Current(); }
    HeartsPanelBehaviour& Hearts() const { return *_heartsPanel; }
    BookBehaviour& Book() const { return *_book; }
    WordBehaviour& Word() const { return *_word; }
    int Lives() const noexcept { return _poopLives; }
    int VoiceHelperFrequency() const noexcept { return _voiceHelperFrequency; }
    bool IsGathering() const noexcept { return _gathering; }
    bool IsInTutorial() const noexcept { return _inTutorial; }
    bool IsFlightRunning() const { return _flightRoutine.IsValid() && !_flightRoutine.IsDone(); }
    bool IsDeathScreenShown() const;
    engine::SceneObject& HelpHand() const { return *_helpHand; }

protected:
    void LateUpdate(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    engine::Task<> FlightRoutine();
    engine::Task<> TutorialAsync();
    engine::Task<> TutorialTapsAsync(int count, float pulseSeconds);
    engine::Task<> HurtSequenceAsync(float duration, RoruduRireAudioEnum hitSound, int flight);
    engine::Task<> LetterVoiceAsync(std::string letter, float delay, int flight);
    // The flight's scenes (flappy_scenes.cpp): the cactus and the flyer coming in, the end at the
    // portal with the book's letters, the fall; and the moves they wait for.
    engine::Task<> OpeningSceneAsync();
    engine::Task<> FlyerEntranceAsync();
    float ShowHudElement(engine::SceneObject& element);
    engine::Task<> EndSequenceAsync();
    engine::Task<> LandingAsync();
    engine::Task<> BookSceneAsync();
    engine::Task<> DeathSequenceAsync();
    engine::Task<> CameraMoveAsync(float size, glm::vec2 point, float seconds);
    engine::Task<> MoveAsync(engine::Ref<engine::Tween> tween);
    void FlightStep();
    void StartMusic(RoruduRireAudioEnum key);
    void StopMusic();
    void EnableHelp(bool enabled);
    void ResetHelper();
    void StopHelpVoice();
    void OnFlyUpClicked();
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnLetterPicked(std::string letter);
    void OnLetterFinishedFly(glm::vec2 point);
    void OnObstacleHit(float duration, RoruduRireAudioEnum hitSound);
    void OnCactusShot(glm::vec2 point);
    void OnCactusAiming();
    void OnCactusLaughed();
    void OnProjectileHit();
    engine::SceneCamera& Camera() const;
    engine::Transform& CameraTransform() const;
    engine::Ref<engine::Tween> Track(engine::Ref<engine::Tween> tween);

    // Authored.
    engine::AssetRef<LettersDataStorage> _lettersDataStorage;
    engine::Handle<FlyingLetter> _letterTemplate;
    engine::Handle<engine::SceneObject> _endBook;
    engine::Handle<engine::SceneObject> _endBookSpineAnimation;
    std::vector<engine::Handle<engine::ParticleSystem>> _endBookParticles;
    std::vector<LocationSettings> _locationSettings;
    engine::Handle<CactusBehaviour> _cactus;
    engine::Handle<PoopBehaviour> _poop;
    engine::Handle<WordBehaviour> _word;
    engine::Handle<ProjectileBehaviour> _projectile;
    engine::Handle<BookBehaviour> _book;
    float _letterToBookOffset = 0;
    float _bookEndSize = 0.5f;
    engine::Handle<engine::ParticleSystem> _pickUpParticles;
    engine::Handle<HeartsPanelBehaviour> _heartsPanel;
    engine::Handle<engine::Button> _flyUpButton;
    engine::Handle<engine::UiImage> _flyUpImage;
    engine::Handle<engine::SceneObject> _endLetter;
    float _deathCameraModificator = 0.8f;
    engine::Handle<engine::UiImage> _deathScreen;
    float _deathCameraOffsetY = 0.3f;
    engine::Handle<engine::SceneObject> _helpHand;
    engine::Handle<engine::ParticleSystem> _particleForBook;

    foundation::RandomList<RoruduRireAudioEnum> _endLocationAudio{
        {RoruduRireAudioEnum::Wow_you_are_doing_a_greate_job,
         RoruduRireAudioEnum::You_are_doing_greate_job_lets_move_on}};
    foundation::RandomList<RoruduRireAudioEnum> _tapAudio{
        {RoruduRireAudioEnum::Jump_1, RoruduRireAudioEnum::Jump_2, RoruduRireAudioEnum::Jump_3}};
    engine::Handle<GamePartHost> _host;
    engine::Handle<engine::SceneObject> _root;
    glm::vec3 _cameraOriginalPos{0};
    float _cameraOriginalSize = 1;
    FlightLocations _locations;
    std::unique_ptr<LettersFactory> _lettersFactory;
    engine::Ref<InteractablesController> _interactablesController;
    float _generationWidth = 0;
    float _cameraTopPos = 0;
    std::vector<engine::Ref<engine::Tween>> _hudSequences;
    std::vector<engine::Handle<engine::SceneObject>> _endSequenceLetters;
    std::optional<foundation::RandomList<glm::vec4>> _colors;
    std::unique_ptr<foundation::PlayerPrefsBool> _firstLaunch;
    int _voiceHelperFrequency = CasualGameVoiceHelperFrequency;
    float _helpDelay = CasualHelpDelay;
    int _helpMissTaps = CasualGameMissTaps;
    engine::Task<> _flightRoutine;
    DifficultySettings _difficultySettings;
    std::optional<foundation::RandomList<LetterDataStorage>> _lettersData;
    engine::Ref<engine::Tween> _helpTweener;
    HeldSound _backAudioStream;
    HeldSound _helpAudioStream;
    bool _cameraCanMove = false;
    float _cameraOffsetX = 0;
    int _collectedLettersCount = 0;
    float _flySpeed = 0;
    int _poopLives = 0;
    int _helpShowedTimes = 0;
    bool _gathering = false;
    bool _inTutorial = false;
    bool _tutorialStarted = false;
    bool _subscribed = false;
    // Counts flights, so that work of a flight that was reset does nothing.
    int _flight = 0;
    engine::ListenerId _fingerUpListener = 0;
};

}  // namespace games::flying_letters
