#pragma once
// The workshop: the bench on which the child makes one tree toy in three steps. First the plain
// shapes stand in a row and the child picks one; then the patterns of that shape; then a bar of
// decoration icons ordered top, middle, bottom, of which only the current point's are lit. Each
// pick raises the bell, and the bell confirms it; the third decoration confirmed, the elf's hand
// takes the toy away, the screen fades and the game receives the toy. The reset button undoes the
// last choice of the step.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "games/elf_workshop/bell_and_particles.hpp"
#include "games/elf_workshop/elf.hpp"
#include "games/elf_workshop/hand_hint.hpp"
#include "games/elf_workshop/object_holders.hpp"
#include "games/elf_workshop/toy_decoration_controller.hpp"
#include "games/elf_workshop/transition_fading.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/hints/hints.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace games::elf_workshop {

PELLO_ENUM(DecorationState, int32_t, None = 0, ToySelection = 1, ToyTemplateSelection = 2, DecorationsSelection = 3,
           Complete = 4)

// The point that comes after `point`: Top, Middle, Bottom, then None.
DecorationPoint NextPoint(DecorationPoint point);

class ChristmasDecorationBehaviour final : public engine::Component {
public:
    using FinishedToy = std::pair<std::optional<ToyData>, std::vector<DecorationData>>;

    static constexpr int MaxDecorationCount = 3;
    // Real seconds before the screen fades between two steps, and after the last decoration.
    static constexpr float StepWait = 0.5f;
    static constexpr float CompleteWait = 1.4f;
    static constexpr float FadeInSeconds = 0.2f;
    static constexpr float HelpSeconds = 10;
    static constexpr float CallSeconds = 3;
    static constexpr int HelpMisTaps = 4;
    static constexpr HintId HandHintId{"elf_workshop_bench_hand"};
    static constexpr HintId CallHintId{"elf_workshop_bench_call"};
    static constexpr std::string_view HintGroup = "bench";

    static void Fields(engine::FieldTable<ChristmasDecorationBehaviour>& t);

    void Initialize(ChristmasToyDecorationController& controller, TransitionFading& transition, GamePartHost& game,
                    ChristmasParticleSystem& particles, HandHint& hand);
    // Its hints, registered by the game once its hints exist.
    void InitializeHelpers();
    // The workshop shown at its first step.
    void StartDecorating();
    void Hide();
    // Leaves for the room behind the black screen.
    void Quit();
    // Undoes the last choice of the step.
    void ResetChanges();
    bool IsResetChangesAvailable() const;

    int CurrentDecorationStep() const noexcept { return _currentDecorationStep; }
    void SetCurrentDecorationStep(int step) noexcept { _currentDecorationStep = step; }
    DecorationState State() const noexcept { return _decorationState; }
    DecorationPoint CurrentPoint() const noexcept { return _decorationPoint; }
    const std::vector<DecorationData>& AddedDecorations() const noexcept { return _addedDecorations; }
    const engine::Handle<ToyView>& PreviewToy() const noexcept { return _previewToy; }
    const std::vector<engine::Handle<ToyView>>& OfferedToys() const noexcept { return _toysTemplates; }
    const std::vector<engine::Handle<DecorationView>>& Icons() const noexcept { return _decorationsIcons; }
    ChristmasBellButton& Bell() const { return *_bellButton; }
    ChristmasDecorationObjectHolder& DecorationsHolder() const { return *_decorationsHolder; }

    engine::Event<>& OnQuit() { return _onQuit; }
    engine::Event<FinishedToy>& OnDecoratingComplete() { return _onDecoratingComplete; }

private:
    void Reset();
    void SetPreviewToy(engine::Handle<ToyView> toy);
    void ChangeView(const ToyView& tapped);
    void SetStateToySelection();
    void SetStateToyTemplateSelection(ToyData toy, bool resetPattern);
    void SetStateDecorateSelection(ToyData toy, std::vector<DecorationData> decorations, std::vector<int> marked);
    void OnToySelected(engine::SceneObject* tapped);
    void OnToyTemplateSelected(engine::SceneObject* tapped);
    void SelectToy(engine::SceneObject* tapped);
    void OnDecorationSelected(engine::SceneObject* tapped);
    void UnSelectCurrentDecoration();
    void AddDecorationToPreview(const DecorationData& decoration, bool noFade, std::function<void()> completion = {});
    void RemoveDecorationFromPreview(const DecorationData& decoration, bool noFade,
                                     std::function<void()> completion = {});
    void RemoveLastDecoration();
    void HookBell(void (ChristmasDecorationBehaviour::*handler)());
    void UnhookBell();
    void CompleteToySelection();
    void CompleteTemplateSelection();
    void CompleteDecorating();
    void BellButtonClicked();
    void ShowActivePoint();

    void RegisterHelpers();
    void UnRegisterHelpers();
    engine::Task<> ShowHelp();
    engine::Task<> HideHelp(bool force);
    void StopHelp();
    engine::Task<> AnimateHolders();

    engine::Handle<engine::SceneObject> _decoratingView;
    engine::Handle<ChristmasBellButton> _bellButton;
    engine::Handle<ChristmasElfHandBehaviour> _elfHand;
    engine::Handle<ChristmasToyObjectsHolder> _toysHolder;
    engine::Handle<ChristmasDecorationObjectHolder> _decorationsHolder;
    engine::Handle<engine::SceneObject> _decoratedToyPlace;
    engine::Handle<engine::SceneObject> _emptyToy;

    engine::Handle<GamePartHost> _game;
    ChristmasToyDecorationController* _toyDecorationController = nullptr;
    TransitionFading* _transitionFading = nullptr;
    engine::Handle<ChristmasParticleSystem> _particleSystem;
    HandHint* _helpHand = nullptr;

    int _maxDecorationCount = MaxDecorationCount;
    int _currentDecorationStep = 0;
    DecorationState _decorationState = DecorationState::None;
    DecorationPoint _decorationPoint = DecorationPoint::None;
    std::optional<ToyData> _selectedToy;
    std::optional<DecorationData> _selectedDecoration;
    engine::Handle<ToyView> _previewToy;
    std::vector<engine::Handle<ToyView>> _toysTemplates;
    std::vector<engine::Handle<DecorationView>> _decorationsIcons;
    std::vector<DecorationData> _addedDecorations;
    void (ChristmasDecorationBehaviour::*_bellHandler)() = nullptr;
    engine::ListenerId _bellListener = 0;
    engine::Event<> _onQuit;
    engine::Event<FinishedToy> _onDecoratingComplete;
};

}  // namespace games::elf_workshop
