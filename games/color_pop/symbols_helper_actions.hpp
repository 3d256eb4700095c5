#pragma once
// The colour pop hints: a guided tutorial that dims the screen and carries a tile onto its letter
// for the child, and an imitation in which the hand shows that move. Both point at the first tile
// not yet matched and the letter it belongs to.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/color_pop/color_pop_enums.hpp"
#include "games/color_pop/color_pop_symbols.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"

namespace games::color_pop {

class SymbolsHelperActionsHolder final : public engine::Component {
public:
    static constexpr float TutorialStartSeconds = 3.5f;
    static constexpr float TutorialMoveDelay = 1.75f;
    static constexpr float HandGrowSeconds = 0.7f;
    static constexpr float HandWaitSeconds = 0.25f;
    static constexpr float MoveSeconds = 1;
    static constexpr float AfterMoveSeconds = 0.5f;

    static void Fields(engine::FieldTable<SymbolsHelperActionsHolder>& t);

    void Initialize(engine::Handle<SymbolsController> symbols, engine::Handle<GamePartHost> host, bool isFirstLaunch,
                    bool isFirstLaunchInSession);

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowItemMoveImitationHelpAsync();
    engine::Task<> ShowItemMoveImitationAsync();
    // Ends a running hint at once: its animation jumps to its end, its voice stops, the hand goes.
    void HideHelpers();
    engine::Task<> HideHelpersAsync();

    bool IsTutorialRunning() const noexcept { return _lockedInput; }

protected:
    void OnDestroyed() override;

private:
    void PlaceCircle(glm::vec3 world);
    void UnlockInput();
    void StopVoice();

    engine::Handle<engine::SceneObject> _helper;
    foundation::RandomList<ColorPopAudioEnum> _imitationHelperSounds{
        {ColorPopAudioEnum::Let_s_match_and_color, ColorPopAudioEnum::Match_the_same_letters}};
    engine::Handle<SymbolsController> _symbolsController;
    engine::Handle<GamePartHost> _host;
    bool _isFirstLaunch = false;
    bool _isFirstLaunchInSession = false;
    bool _lockedInput = false;
    HeldSound _audioStream;
    engine::Ref<engine::Tween> _helperSequence;
};

}  // namespace games::color_pop
