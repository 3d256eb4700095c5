#pragma once
// The Halloween creator: a ghost house with places for characters (ghosts) and a few props to tap.
// A tap on a place opens the pick panel beside it; a pumpkin, a monster or a cauldron picked opens
// the character editor, where the child drags decor onto it; the complete button parks it in the
// tapped place, which keeps it across runs, and the child is back in the house. Every tap on a
// place starts a new character; one finished on an occupied place replaces the one there.
//
// A level of the game is one character: the launcher's level runs from the house until the
// character is parked (completed) or dropped with the menu button in the editor (interrupted), and
// its id names the character and its place ("monster_2"). The launcher then starts the next one.

#include "engine/particles/particle_system.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/halloween_creativity/character_placeholder.hpp"
#include "games/halloween_creativity/editor_mediator.hpp"
#include "games/halloween_creativity/help_controllers.hpp"
#include "games/halloween_creativity/interactive_items.hpp"
#include "games/halloween_creativity/pick_panel.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::halloween_creativity {

class HalloweenCreativity final : public Game {
public:
    static void Fields(engine::FieldTable<HalloweenCreativity>& t);

    static constexpr float StartPause = 1.5f;
    // Simulated seconds of sky before the first frame, so that it looks settled.
    static constexpr float SkyPrewarmSeconds = 200;
    static constexpr float MusicFadeSeconds = 1;
    // How long a parked character is celebrated before its level ends.
    static constexpr float CelebrationSeconds = 2.5f;

    static constexpr HintId TutorialFirstSceneHint{"helper_tutorial_first_scene"};
    static constexpr HintId TapFirstSceneHint{"helper_tap_imitation_first_scene"};
    static constexpr HintId PulsationFirstSceneHint{"helper_pulsation_first_scene"};
    static constexpr HintId TapFirstSceneIntroHint{"helper_tap_imitation_first_scene_intro"};
    static constexpr HintId TutorialSecondSceneHint{"helper_tutorial_second_scene"};
    static constexpr HintId DragNotPlacedHint{"helper_drag_imitation_item_not_placed_second_scene"};
    static constexpr HintId DragPlacedHint{"helper_drag_imitation_item_placed_second_scene"};
    static constexpr HintId TapPlacedHint{"helper_tap_imitation_item_placed_second_scene"};
    static constexpr HintId DragIntroHint{"helper_drag_imitation_second_scene_intro"};

    engine::Task<> StartGameAsync() override;
    // Keeps the level for the next character; throws for a level without an id.
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    // "{character}_{place}": the type being built and the index of its place, from 0.
    std::string LevelId() const override;

    // The hints' operations, forwarded to the help controller of the scene shown now.
    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowTapImitationHelperAsync();
    engine::Task<> ShowSceneSpecificHelperAsync();
    engine::Task<> HideTapHelperAsync(bool force);
    engine::Task<> HideSceneSpecificHelperAsync(bool force);

    // A random place without a character; any place when all hold one.
    CharacterPlaceholder* GetRandomGhost() const;

    // For players and tests.
    GameState State() const noexcept { return _currentState; }
    const std::vector<engine::Handle<CharacterPlaceholder>>& Placeholders() const noexcept {
        return _characterPlaceholders;
    }
    const std::vector<engine::Handle<InteractiveItem>>& InteractiveItems() const noexcept { return _interactiveItems; }
    CharactersPickPanel& PickPanel() const { return _charactersPickPanel.Get(); }
    CharacterEditorScreenMediator& Mediator() const { return _characterScreenMediator.Get(); }
    CharacterPlaceholder* CurrentPlaceholder() const { return _currentCharacterPlaceholder.TryGet(); }
    // The house takes taps: the greeting has played and neither the panel nor the editor is open.
    bool IsHouseInteractive() const;
    // The editor is open and its intro (a tutorial or a hint) had its turn.
    bool IsEditorIntroDone() const noexcept { return _currentState == GameState::CharacterEditor && _editorIntroDone; }
    // Characters parked since the game started.
    int ParkedCount() const noexcept { return _parkedCount; }
    // Confetti of a win still in the air or falling.
    bool IsWinConfettiShown() const;

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void MenuButtonClicked() override;
    void OnDestroyed() override;

private:
    engine::Task<> PlayStartRoutineAsync();
    engine::Task<> OpenEditorAsync(CharacterType type);
    // The places show again what their stores kept.
    void RestoreCreations();
    void CharacterPlaceholderClickHandler(CharacterPlaceholder& placeholder);
    // Where the pick panel opens for a place: beside it, in the panel's canvas, whole on the screen.
    glm::vec2 PanelPointOf(const CharacterPlaceholder& placeholder) const;
    void CharacterPickHandler(CharacterType type);
    void CharacterCompleteHandler(CharacterAbstract& character);
    void OnCharactersPickPanelOpened();
    void OnCharactersPickPanelClosed();
    void OnDecorItemDragged();
    void OnCompleteButtonShown();
    void SetEventSubscription(bool subscribed);
    void SetMainLocationInteractable(bool interactable);
    void ResetHelpers();
    void RegisterHelpersForFirstScene();
    void RegisterHelpersForSecondScene();
    // Back in the house; its places and props take taps again unless `houseInteractable` is false.
    void ExitCharacterEditorState(bool houseInteractable = true);
    void EndCutTutorial();
    engine::Task<> CelebrateAsync();
    engine::Handle<engine::SceneObject> HandHelper() const;

    std::vector<engine::Handle<CharacterPlaceholder>> _characterPlaceholders;
    std::vector<engine::Handle<InteractiveItem>> _interactiveItems;
    engine::Handle<engine::ParticleSystem> _cloudsParticles;
    engine::Handle<engine::ParticleSystem> _starsParticles;
    engine::Handle<CharactersPickPanel> _charactersPickPanel;
    engine::Handle<CharacterEditorScreenMediator> _characterScreenMediator;
    engine::Handle<engine::SceneObject> _handHelper;
    engine::Handle<engine::SceneObject> _winParticles;
    engine::Handle<engine::SkeletonAnimation> _tibo;
    std::vector<HalloweenCreativityAudioEnum> _startVoiceOvers{HalloweenCreativityAudioEnum::Halloween_voice_start_1};
    engine::Ref<BaseHalloweenHelpController> _helpController;
    engine::Handle<CharacterPlaceholder> _currentCharacterPlaceholder;
    GameState _currentState = GameState::None;
    std::string _analyticLevelId;
    // The first launch as the game began: cleared once the start routine's tutorial had its turn.
    bool _firstLaunch = false;
    bool _started = false;
    bool _editorIntroDone = false;
    bool _subscribed = false;
    int _parkedCount = 0;
    std::vector<engine::ListenerId> _placeholderListeners;
    engine::ListenerId _completeListener = 0;
    engine::ListenerId _openedListener = 0;
    engine::ListenerId _closedListener = 0;
    engine::ListenerId _pickedListener = 0;
    engine::ListenerId _draggedListener = 0;
    engine::ListenerId _buttonShownListener = 0;
};

}  // namespace games::halloween_creativity
