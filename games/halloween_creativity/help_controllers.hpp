#pragma once
// The Halloween creator's hints, one controller a scene. The ghost house's points at a place (a
// ghost) and at the pick panel, and its tutorial plays a pick through once with the input locked,
// ending in the editor with the cauldron; the editor's points at the decor bar, the character and
// the complete button, and its tutorial drags a bar item onto the character for the child. Each
// offers a tutorial, a tap imitation and a hint of its own, and the two hides.

#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/halloween_creativity/character_placeholder.hpp"
#include "games/halloween_creativity/editor_mediator.hpp"
#include "games/halloween_creativity/halloween_creativity_enums.hpp"
#include "games/halloween_creativity/pick_panel.hpp"
#include "services/audio/audio_stream.hpp"

#include <functional>

namespace games::halloween_creativity {

class BaseHalloweenHelpController : public engine::ScopedObject {
public:
    static constexpr float HandScaleSeconds = 0.5f;
    static constexpr float Pause = 0.25f;
    static constexpr float TutorialPause = 0.5f;
    static constexpr glm::vec2 PulseSize{1.2f, 1.2f};
    static constexpr float TapPulseCycle = 1;
    static constexpr float FaderSeconds = 0.5f;
    static constexpr float FaderAlpha = 0.77f;

    // `game`: the hints run in its scope and play through it; `hand`: the pointing hand.
    BaseHalloweenHelpController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                                HalloweenCreativityAudioEnum tutorialAudio, HalloweenCreativityAudioEnum mainAudio);

    virtual engine::Task<> ShowTutorialAsync() = 0;
    virtual engine::Task<> ShowTapImitationHelperAsync() = 0;
    virtual engine::Task<> ShowSceneSpecificHelperAsync() = 0;
    virtual engine::Task<> HideSceneSpecificHelperAsync() = 0;
    // The tap imitation ends at once, the hand at no size.
    virtual engine::Task<> HideTapHelperAsync();

    // The hand taps `target` (a world point) `pulses` times; the sequence plays at once.
    engine::Ref<engine::Tween> ShowHandHelperTap(glm::vec3 target, int pulses);
    void ResetHandTapAnimation();
    engine::SceneObject* Hand() const { return _hand.TryGet(); }

protected:
    engine::Transform& HandTransform() const { return _hand->GetTransform(); }
    // The voice line of the hint shown now, stopped by the hides.
    void StopAudio();
    engine::Ref<services::audio::IAudioStream> PlayVoice(HalloweenCreativityAudioEnum key);

    engine::Handle<GamePartHost> _game;
    engine::Handle<engine::SceneObject> _hand;
    HalloweenCreativityAudioEnum _tutorialAudio;
    HalloweenCreativityAudioEnum _mainAudio;
    HeldSound _audioStream;
    engine::Ref<engine::Sequence> _handTapSequence;
};

class GhostHouseSceneHelpController final : public BaseHalloweenHelpController {
public:
    using GetRandomGhost = std::function<CharacterPlaceholder*()>;
    using GhostClicked = std::function<void(CharacterPlaceholder&)>;
    using CharacterPicked = std::function<void(CharacterType)>;

    static constexpr float PanelPulseCycle = 0.3f;
    static constexpr float PanelPulseDelay = 0.6f;
    static constexpr float MoveSeconds = 1;

    GhostHouseSceneHelpController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                                  HalloweenCreativityAudioEnum tutorialAudio,
                                  HalloweenCreativityAudioEnum clickHereAudio,
                                  engine::Handle<CharactersPickPanel> charactersPickPanel,
                                  GetRandomGhost getRandomGhost, GhostClicked ghostClicked,
                                  CharacterPicked characterPicked);

    // A place tapped and the cauldron picked, for the child to see.
    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> ShowTapImitationHelperAsync() override;
    // The pick panel's buttons pulse one after the other.
    engine::Task<> ShowSceneSpecificHelperAsync() override;
    engine::Task<> HideSceneSpecificHelperAsync() override;
    engine::Task<> HideTapHelperAsync() override;

    // Where the pick panel's last button stands in the world (the panel is on the overlay).
    glm::vec3 LastPickItemPoint() const;

private:
    void ResetPulsationAnimation();

    engine::Handle<CharactersPickPanel> _charactersPickPanel;
    GetRandomGhost _getRandomGhost;
    GhostClicked _ghostClicked;
    CharacterPicked _characterPicked;
    engine::Ref<engine::Sequence> _pulsationSequence;
};

class CharacterEditorSceneHelpController final : public BaseHalloweenHelpController {
public:
    static constexpr float DragSeconds = 0.75f;
    static constexpr float DragPulseCycle = 0.5f;

    CharacterEditorSceneHelpController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                                       HalloweenCreativityAudioEnum tutorialAudio,
                                       HalloweenCreativityAudioEnum mainAudio,
                                       engine::Handle<CharacterEditorScreenMediator> mediator);

    // A bar item dragged onto the character for the child, and applied there.
    engine::Task<> ShowTutorialAsync() override;
    // The hand taps the complete button, silently.
    engine::Task<> ShowTapImitationHelperAsync() override;
    // The hand drags from a bar item to the character; the item itself stays.
    engine::Task<> ShowSceneSpecificHelperAsync() override;
    engine::Task<> HideSceneSpecificHelperAsync() override { return HideTapHelperAsync(); }
    engine::Task<> HideTapHelperAsync() override;

private:
    engine::Handle<CharacterEditorScreenMediator> _characterEditorScreenMediator;
};

}  // namespace games::halloween_creativity
