#pragma once
// The elf workshop: a room with a Christmas tree and an elf beside it. The child taps a place on
// the tree; behind a black screen the workshop opens, where the toy is made in three steps; when
// it is finished the room comes back and the elf throws the new toy onto the place that was tapped.
// The tree keeps every toy made, across runs; a place that holds one can be tapped again to make
// another. The last free place filled, the elf cheers. The game has no end of its own: each toy on
// the tree is a level won, and the child leaves by the menu button.
//
// A finished toy is kept as the workshop hands it over, before it flies: leaving the game during
// the flight loses nothing. From the hand-over until it has landed the input stays locked.

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "games/elements/paths/bezier_path.hpp"
#include "games/elf_workshop/christmas_tree.hpp"
#include "games/elf_workshop/decoration_behaviour.hpp"
#include "games/framework/game/game_base.hpp"

#include <memory>
#include <optional>
#include <string>

namespace games::elf_workshop {

// Taps on what answers them now: a touch on nothing counts as a mis-tap for the hints.
class ChristmasTouchController final : public BaseTouchController {
public:
    using BaseTouchController::BaseTouchController;

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDownHandler(const GameRaycastHit2D& hit2D);

    IClickable* _clickable = nullptr;
    engine::ListenerId _fingerDown = 0;
};

// The scene's data: the views' pool groups, the catalogues, the two sceneries, the curve of the
// throw and the workshop's reset button.
class ChristmasDataHolder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChristmasDataHolder>& t);

    const std::vector<ToyPoolTask>& ToyPoolTasks() const noexcept { return _toyPoolTask; }
    const std::vector<DecorationPoolTask>& DecorationPoolTasks() const noexcept { return _decorationPoolTask; }
    ChristmasToyDecorationController::Toys ToysStorage() const;
    ChristmasToyDecorationController::Decorations DecorationsStorage() const;
    engine::SceneObject& EnvironmentRoom() const { return *_environmentRoom; }
    engine::SceneObject& EnvironmentWorkflow() const { return *_environmentWorkflow; }
    paths::BezierPath& ThrowPath() const { return *_throwPath; }
    engine::Button& ResetButton() const { return *_resetButton; }

private:
    std::vector<DecorationPoolTask> _decorationPoolTask;
    std::vector<ToyPoolTask> _toyPoolTask;
    std::vector<engine::AssetRef<elf_workshop::DecorationsStorage>> _decorationsStorage;
    std::vector<engine::AssetRef<elf_workshop::ToysStorage>> _toysStorage;
    engine::Handle<engine::SceneObject> _environmentRoom;
    engine::Handle<engine::SceneObject> _environmentWorkflow;
    engine::Handle<paths::BezierPath> _throwPath;
    engine::Handle<engine::Button> _resetButton;
};

class ElfWorkshopGame final : public Game {
public:
    static constexpr float OpenWorkshopWait = 0.5f;
    static constexpr float PulseDelay = 0.5f;
    // Seconds the confetti rains over a full tree.
    static constexpr float CelebrationSeconds = 4;
    static constexpr float HelpSeconds = 10;
    static constexpr float PulseSeconds = 4;
    static constexpr int HelpMisTaps = 4;
    static constexpr float HelpHideSeconds = 2.5f;
    static constexpr HintId TutorialHint{"helper_tutorial_first_session"};
    static constexpr HintId TreeHandHint{"elf_workshop_tree_hand"};
    static constexpr HintId PulseHint{"elf_workshop_tree_pulse"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};
    static constexpr std::string_view HintGroup = "tree";

    static void Fields(engine::FieldTable<ElfWorkshopGame>& t);

    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    // "TreeToy3" for the third place of the tree.
    std::string LevelId() const override;

    // For players and tests.
    ChristmasTreeBehaviour& Tree() const { return *_treeBehaviour; }
    ChristmasDecorationBehaviour& Workshop() const { return *_decorationBehaviour; }
    ChristmasElfBehaviour& Elf() const { return *_elfBehaviour; }
    ChristmasToyDecorationController& Toys() const { return *_toyDecorationController; }
    const TransitionFading& Transition() const { return *_transitionFading; }
    int SelectedToyIndex() const noexcept { return _selectedToyIndex; }
    bool InRoom() const noexcept { return _inRoom; }
    // The room takes taps on the tree.
    bool IsRoomInteractive() const;
    // A finished toy on its way to the tree.
    bool IsToyFlying() const noexcept { return _flyingToy; }
    // Toys hung since the game started, and whether the toy of the place tapped last has landed.
    int ToysHung() const noexcept { return _toysHung; }
    bool IsTappedToyHung() const noexcept { return _tappedToyHung; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    // In the workshop the menu button goes back to the room; in the room (or while a screen fades)
    // it leaves the game.
    void MenuButtonClicked() override;
    void OnDestroyed() override;

private:
    void ShowRoom(bool unlockInput = true);
    void StartDecorating();
    void OpenWorkshop();
    void OnTreeObjectSelected(int index);
    void OnToyDecoratingComplete(ChristmasDecorationBehaviour::FinishedToy toy);
    void OnToyLanded(int index, engine::Handle<ToyView> toy);
    void CameOutFromDecoration();
    void StopActionAudio();
    void StartHandleResetChangesButtonAvailable();
    void StopHandleResetChangesButtonAvailable();
    engine::Task<> HandleResetChangesButtonAvailable();
    void OnResetClicked();
    void Celebrate();
    void ShowWinParticles(bool shown);

    engine::Task<> ShowTutorial();
    engine::Task<> ShowHelp();
    engine::Task<> HideHelp(bool force);
    engine::Task<> ScaleTree();
    void RegisterHelpers();
    void UnRegisterHelpers();

    engine::Handle<foundation::PoolController> _objectsPoolController;
    engine::Handle<ChristmasDataHolder> _dataHolder;
    engine::Handle<ChristmasDecorationBehaviour> _decorationBehaviour;
    engine::Handle<ChristmasTreeBehaviour> _treeBehaviour;
    engine::Handle<ChristmasElfBehaviour> _elfBehaviour;
    engine::Handle<ChristmasParticleSystem> _particleSystem;
    engine::Handle<engine::SceneObject> _helpHand;  // the scene's own; else the template's
    engine::Handle<engine::CanvasGroup> _ui;
    std::vector<engine::Handle<engine::SceneObject>> _winParticles;

    std::unique_ptr<ChristmasToyDecorationController> _toyDecorationController;
    std::unique_ptr<DecorationFactory> _decorationFactory;
    std::unique_ptr<ToyFactory> _toyFactory;
    engine::Ref<TransitionFading> _transitionFading;
    std::unique_ptr<HandHint> _hand;
    int _selectedToyIndex = 0;
    bool _inRoom = false;
    bool _flyingToy = false;
    int _toysHung = 0;
    bool _tappedToyHung = false;
    HeldSound _actionAudioStream;
    std::optional<engine::RoutineId> _handleResetChangesButtonAvailable;
    engine::ListenerId _resetListener = 0;
};

}  // namespace games::elf_workshop
