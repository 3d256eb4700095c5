#pragma once
// Tibo's greeting as the sticker pack opens: the game's own effects are muted while he speaks, the
// bar is shown or held back by the greeting chosen (sticker_pack_rules.hpp), and once he is done
// (or his greeting failed) the effects come back and the inactivity count starts. Leaving the game
// ends it with the game's tasks.

#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/christmas_sticker_pack/inactivity_voice.hpp"
#include "games/christmas_sticker_pack/sticker_board_flow.hpp"
#include "games/christmas_sticker_pack/sticker_pack_rules.hpp"

#include <vector>

namespace games::christmas_sticker_pack {

// Tibo's four greetings, each awaited to its last line.
class ITiboIntros {
public:
    virtual ~ITiboIntros() = default;
    virtual engine::Task<> PlayIntroAsync(EntryIntro intro) = 0;
};

class EntryGreeting final : public engine::ScopedObject {
public:
    static constexpr float AfterIntroSeconds = 0.2f;

    // `participants`: every part that mutes its effects while Tibo greets the child.
    EntryGreeting(engine::Ref<engine::TaskScope> scope, ITiboIntros& tibo, IStickerBarController& bar,
                  std::vector<IEffectsActionSuspension*> participants, InactivityVoice& inactivity);

    engine::Task<> PlayEntrySceneAsync(int rewardCount, bool isPresentShowed, bool isDailyLimitReached);
    bool IsEffectActionsSuspended() const noexcept { return _isEffectActionsSuspended; }

private:
    engine::Task<> PlayEntryTiboSceneAsync(int rewardCount, bool isPresentShowed, bool isDailyLimitReached);
    void ToggleEffectActionSuspension(bool isSuspended);

    ITiboIntros& _tibo;
    IStickerBarController& _bar;
    std::vector<IEffectsActionSuspension*> _participants;
    InactivityVoice& _inactivity;
    bool _isEffectActionsSuspended = false;
};

}  // namespace games::christmas_sticker_pack
