#pragma once
// The present the child finds on entering with stickers still new: it holds the newest of them and
// opens at a tap, or by itself after fifteen seconds of game time. As it starts opening every new
// reward is received (PresentClicked); once it has opened and gone, PresentHide.

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"
#include "games/framework/game/game_part_host.hpp"

namespace games::christmas_sticker_pack {

// The drawn present: it shows the reward's sticker inside, plays its idle animation while shown and
// its opening at Open, raising PresentStartedOpening as the opening begins and PresentOpened once the
// sticker has come out.
class IPresentView {
public:
    virtual ~IPresentView() = default;
    engine::Event<> PresentStartedOpening;
    engine::Event<> PresentOpened;
    virtual void Initialize(const RewardRef& sticker) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Open() = 0;
};

class PresentController final : public engine::ScopedObject {
public:
    static constexpr float DelayToOpenPresent = 15.0f;

    PresentController(engine::Ref<engine::TaskScope> scope, IPresentView& view, engine::Handle<GamePartHost> host);

    engine::Event<> PresentClicked;
    engine::Event<> PresentHide;

    // Shows the present when `rewards` hold new ones, with the last of them inside; else hides it.
    bool TryToShow(const Rewards& rewards);
    // Opens the present; once only, however often it is asked.
    void Open();

    // The rewards that were new as the present was shown, received once it opened.
    const Rewards& NewRewards() const noexcept { return _newRewards; }
    // The reward inside the present, or none.
    RewardRef OpenedReward() const { return _newRewards.empty() ? RewardRef() : _newRewards.back(); }

private:
    engine::Task<> OpenAfterDelayAsync();
    void OnPresentStartedOpening();
    void OnPresentOpened();

    IPresentView& _view;
    engine::Handle<GamePartHost> _host;
    Rewards _newRewards;
    bool _isOpening = false;
};

}  // namespace games::christmas_sticker_pack
