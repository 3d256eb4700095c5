#pragma once
// The level part of the colour pop game: it reads the level's picture scene under itself, starts
// its play with the chosen letters, offers the hints while letters are left to match, and says
// when the picture's closing animation has ended. The pack holds the pictures of the level shown
// alone: its scene's and those of the items it shows, read ahead with the scene.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "games/color_pop/color_pop_data.hpp"
#include "games/color_pop/game_scene_controller.hpp"
#include "games/color_pop/symbols_helper_actions.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/hints/hints.hpp"

#include <string>
#include <vector>

namespace games::color_pop {

class SymbolsGamePart final : public engine::Component {
public:
    // The part's hints, offered while its symbols are being placed.
    static constexpr std::string_view HintGroup = "symbols";
    static constexpr HintId TutorialHint{"helper_move_item_tutorial"};
    static constexpr HintId ImitationHint{"helper_move_item_imitation"};
    static constexpr HintTrigger IntroTrigger{"intro_tutorial"};

    static void Fields(engine::FieldTable<SymbolsGamePart>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    // Reads the level's picture scene under this part's object.
    void SetupLaunchData(const LevelData& level, bool firstLevelInSession, bool firstLaunch);
    int SymbolsCount() const;
    void StartGameplay(std::vector<LetterData> letters, const LevelData& level);
    // Takes the level's scene away.
    void Reset();
    // Between levels, while the screen is covered: the last picture goes with its pictures and its
    // items', then the next one's and those of the items it will show are read and made ahead.
    engine::Task<> SwapSceneAsync(std::string nextKey, std::vector<LetterData> nextItems);
    // The first level's picture and items are read ahead while the game starts.
    void PrefetchScene(const std::string& key, const std::vector<LetterData>& items);

    SymbolsHelperActionsHolder& Helpers() const { return _symbolsHelperActionsHolder.Get(); }
    // The current level's scene; null between levels.
    GameSceneController* CurrentScene() const { return _currentSceneController.TryGet(); }
    // The letters the current scene shows, by letter position.
    const std::vector<LetterData>& Letters() const;
    engine::Event<>& PartCompleted() noexcept { return _partCompleted; }

protected:
    void OnDestroyed() override;

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnAllSymbolsPlaced();
    void OnGameCompleted();
    void ResetHints(const GameRaycastHit2D& hit2D);
    void UnsubscribeScene();

    engine::Handle<SymbolsHelperActionsHolder> _symbolsHelperActionsHolder;
    engine::Handle<GameSceneController> _currentSceneController;
    engine::Handle<GamePartHost> _host;
    // The scene whose pictures the pack holds for this part, and the items' pictures.
    std::string _sceneKey;
    std::vector<std::string> _itemPictures;
    bool _firstLevelInSession = false;
    bool _firstLaunch = false;
    bool _subscribed = false;
    engine::Event<> _partCompleted;
};

}  // namespace games::color_pop
