/*
 * Completes the level being played and relaunches the game at the next one, for developers who
 * want to step through levels. The click handler finds the open game, credits the completion in
 * points where the difficulty works by points, waits for the game to finish the level, then asks
 * the sequenced launcher for the next index. Game and launcher are held by handles across that
 * wait, as either may be destroyed meanwhile. The rest of the code builds the panel and adds a
 * tools object to game scenes that offers this panel and the language one.
 */
#include "games/framework/development/change_game_level_panel.hpp"

#include "engine/container/container.hpp"
#include "engine/container/object_context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/difficulty/difficulty_data.hpp"
#include "games/framework/difficulty/points_difficulty_controller.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/launch/game_launcher_factory.hpp"
#include "games/framework/launch/sequenced_game_launcher.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "ui/development/development_configurator.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <algorithm>

namespace games {

namespace {

// The game of the open scenes, inactive ones included.
Game* OpenGame() {
    // Checked first, so asking for a game without a scene manager gives null.
    if (!engine::SceneManager::Exists()) return nullptr;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        if (auto* game = scene->FindObjectOfType<Game>(true)) return game;
    return nullptr;
}

// The game scene's developer options, given the scene's container once the scene has started (its
// context runs after the scene's parts are made).
class GameDevelopmentTools final : public ui::development::DevelopmentConfigurator {
public:
    engine::Handle<engine::ObjectContext> context;

protected:
    void OnStarted() override { Register(); }
    void Update(const engine::FrameTime&) override {
        // Polls each frame until the context has run, then stops, as Register clears the flag when
        // it gets through.
        if (_waiting) Register();
    }

private:
    // Registers with development mode once the scene's container exists.
    void Register() {
        auto* held = context.TryGet();
        // Three cases: a context that has not run makes this wait, one that has run supplies its
        // container, and a missing context registers at once without one.
        _waiting = held && !held->HasRun();
        if (_waiting) return;
        if (held) Construct(held->GetContainer());
        // The base's start is called here and not in OnStarted, so it comes after Construct has
        // received the container.
        DevelopmentConfigurator::OnStarted();
    }
    bool _waiting = false;
};

// Other controller kinds get no completion credit from the panel.
bool RatesByPoints(const GameDifficultyData& data) {
    return data.Controller == DifficultyControllerKind::Points ||
           data.Controller == DifficultyControllerKind::PointsWithMistakesCoefficient;
}

}  // namespace

void ChangeGameLevelPanel::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<GameLauncherFactory>>(),
              container.Resolve<std::shared_ptr<IGameDifficultyDataProvider>>());
}

void ChangeGameLevelPanel::Construct(std::shared_ptr<GameLauncherFactory> gameLauncherFactory,
                                     std::shared_ptr<IGameDifficultyDataProvider> gameDifficultyDataProvider) {
    _gameLauncherFactory = std::move(gameLauncherFactory);
    _gameDifficultyDataProvider = std::move(gameDifficultyDataProvider);
}

void ChangeGameLevelPanel::OnStarted() {
    auto* button = nextLevelButton.TryGet();
    if (!button) return;
    _clickListener =
        button->Clicked.Add([this] { foundation::FrameTaskExtensions::Run(OnNextLevelButtonClickedAsync()); });
}

void ChangeGameLevelPanel::OnDestroyed() {
    // The listener captures this, so it must be removed before the panel goes. The optional is
    // empty when OnStarted found no button, and then there is nothing to remove.
    if (auto* button = nextLevelButton.TryGet(); button && _clickListener) button->Clicked.Remove(*_clickListener);
    _clickListener.reset();
}

// The steps run in a fixed order: look everything up, rate the level, detach the launcher,
// complete the level, add the missing credit, relaunch. A missing game is logged and ends the
// task; a missing dependency or launch throws before any points change.
engine::Task<> ChangeGameLevelPanel::OnNextLevelButtonClickedAsync() {
    // The panel goes with the scene the relaunch replaces: nothing of it is read after the wait.
    engine::Handle<Game> game(OpenGame());
    if (!game) {
        engine::Log::Error("Game object not found");
        co_return;
    }
    auto factory = _gameLauncherFactory;
    auto difficulty = _gameDifficultyDataProvider;
    if (!factory || !difficulty) throw std::logic_error("the level panel was given no launcher factory or difficulty");
    // A handle, because the launcher is needed again after the wait and may be gone by then.
    engine::Handle<BaseGameLauncher> current(factory->CurrentLauncher());
    auto* launcher = current.TryGet();
    if (!launcher || !launcher->CurrentGameModel()) throw std::logic_error("no game was launched");

    // A completed level is credited once: by the game, when its completion reports it as games do,
    // else here with what the rate gives. Without such a rate, half of the first range's maximum.
    auto data = difficulty->GetGameDifficultyData(launcher->CurrentGameModel()->GameData()->Type());
    // Null when the launcher uses another kind of controller; the points steps are then skipped
    // and the level is still completed.
    auto* points = dynamic_cast<PointsDifficultyController*>(launcher->DifficultyController().get());
    std::optional<PointsRateData> completion;
    if (RatesByPoints(data) && points) {
        auto rate = std::ranges::find_if(
            data.PointsRates, [](const PointsRateData& entry) { return entry.Type == RateType::CompleteLevel; });
        if (rate != data.PointsRates.end()) {
            completion = *rate;
            // Rates the level with 0 points for now. The real amount follows after the wait,
            // unless the game has reported it: for a rate of 10 the calls here pass 0 and then 10,
            // or 0 alone.
            points->UpdatePoints(*completion, 0);  // the level is rated: its end is no fault
        } else {
            if (data.PointsRanges.empty()) throw std::logic_error("the game's difficulty has no points ranges");
            PointsRateData half;
            half.Type = RateType::CompleteLevel;
            // Integer division: a first range ending at 25 gives 12. This credit is final, as
            // completion stays empty and the step after the wait is skipped.
            half.Points = data.PointsRanges.front().Max / 2;
            points->UpdatePoints(half, half.Points);
        }
    }
    // Shared with the listener, so the flag stays valid for as long as either the listener or this
    // task holds it.
    auto reported = std::make_shared<bool>(false);
    // Must be added before CompleteLevelAsync, which is when the game may raise the event; a later
    // listener would miss it and the level would be credited twice.
    auto listener = game->RatePointReached().Add([reported](RateType type) {
        if (type == RateType::CompleteLevel) *reported = true;
    });
    // The launcher would take the completion for the child's and go on by itself.
    launcher->UnSubscribeGameEvents();
    co_await game->CompleteLevelAsync();
    if (auto* held = game.TryGet()) held->RatePointReached().Remove(listener);
    // Looks the launcher and its controller up afresh, as the pointers taken before the wait may
    // no longer be valid. If either is gone, no credit is given.
    auto* after = current.TryGet();
    auto* credited = after ? dynamic_cast<PointsDifficultyController*>(after->DifficultyController().get()) : nullptr;
    if (completion && !*reported && credited) credited->UpdatePoints(*completion, completion->Points);
    // Set before the relaunch, so the next level starts with the flag on.
    Game::SetFirstLevelInSession(true);
    // A null from the handle also fails this cast, so a launcher lost during the wait ends in the
    // same exception.
    auto* sequenced = dynamic_cast<SequencedGameLauncher*>(current.TryGet());
    if (!sequenced)
        throw std::logic_error("the game's launcher is not a sequenced launcher: the level stays completed");
    int next = sequenced->GetNextSequenceLevelIndex();
    // An index of -1 stands for no next level and wraps to 0, so stepping on from the last level
    // starts the sequence again.
    sequenced->RelaunchRequested(next == -1 ? 0 : next);
}

// Raises the same event that the click handler listens to; with CompleteLevel during its wait,
// this would count as the game's own report and suppress the panel's credit.
void ChangeGameLevelPanel::InvokeRatePointReachedEvent(IGame& game, RateType type) {
    game.RatePointReached().Raise(type);
}

void ChangeGameLevelPanel::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels) {
    using Kit = ui::tools::KitDrawing;
    using ui::development::ConsoleLook;
    // The captured values are kept for as long as the factory is registered, since the panel is
    // built later, in the scene passed in.
    ui::development::DevelopmentPanels::Register(
        std::string(PanelPath),
        [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> ui::development::DevelopmentView& {
            constexpr float KeySize = ui::development::DebugConsole::TargetSize;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "ChangeGameLevel", "Game level", 640, screenPixels(), fonts);
            auto& next = ConsoleLook::KeyOn(card, "NextLevelButton", "Next level", ConsoleLook::Chosen(), fonts);
            Kit::Place(next.Owner(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, KeySize});
            auto& note = Kit::Child(card, "Note");
            // The note is 48 high and centred KeySize from the button's centre. With a KeySize of
            // 80 the button reaches 40 from the middle and the note begins at 56, so they don't
            // overlap.
            Kit::Place(note, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -KeySize}, {560, 48});
            ConsoleLook::WordsOn(note, fonts, "Completes this level and starts the next", 24);
            auto& panel = root.AddComponent<ChangeGameLevelPanel>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            // Must be set before OnStarted runs, which attaches no click listener when the handle
            // is empty.
            panel.nextLevelButton = engine::Handle<engine::Button>(&next);
            return panel;
        });
}

// Adds a part to the game scene template, so call it before the scenes that should have these
// options are built.
void ChangeGameLevelPanel::AddToGameScenes() {
    GameSceneTemplate::AddPart("DevelopmentTools", [](engine::Scene& scene, GameScene& parts) {
        auto& object = scene.CreateObject("DevelopmentTools");
        auto& tools = object.AddComponent<GameDevelopmentTools>();
        // Each option opens a panel by name, so the language entry needs
        // ChangeGameLanguagePanel::Register to have run as well.
        tools.developmentOptions = {
            {"Next level", "Game", false, std::make_shared<ui::development::PanelInvoker>("ChangeGameLevel")},
            {"Language", "Game", false, std::make_shared<ui::development::PanelInvoker>("ChangeGameLanguage")}};
        // Given before the tools start: without a context, Register would go ahead with no
        // container.
        tools.context = parts.Context;
    });
}

}  // namespace games
