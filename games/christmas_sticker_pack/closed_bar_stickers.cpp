/*
 * Fills the bar with locked slots from the factory and answers a tap on one with a spoken line and
 * an error vibration. The slots share one handler, which asks the reward system again at each tap,
 * so the line follows the limit as it stands then. The controller holds plain pointers to slots it
 * does not own, so Dispose has to run before they are destroyed.
 */
#include "games/christmas_sticker_pack/closed_bar_stickers.hpp"

#include "games/christmas_sticker_pack/sticker_pack_rules.hpp"

#include <utility>

namespace games::christmas_sticker_pack {

ClosedBarStickerController::ClosedBarStickerController(IClosedBarStickerFactory& factory,
                                                       const core::rewards::IRewardSystem& rewards,
                                                       engine::Handle<GamePartHost> host)
    : _factory(factory), _rewards(rewards), _host(std::move(host)) {}

void ClosedBarStickerController::Initialize(int stickerCount) {
    for (int i = 0; i < stickerCount; ++i) {
        auto& sticker = _factory.CreateClosedSticker();
        sticker.Clicked.Add(this, &ClosedBarStickerController::OnStickerClicked);
        _stickers.push_back(&sticker);
    }
}

void ClosedBarStickerController::StopAudio() {
    if (_clickedAudio && _clickedAudio->IsValid()) _clickedAudio->Stop(true);
}

void ClosedBarStickerController::Dispose() {
    // The list is emptied before the loop, so a second Dispose finds nothing left to detach.
    for (auto* sticker : std::exchange(_stickers, {})) sticker->Clicked.RemoveAll(this);
}

void ClosedBarStickerController::OnStickerClicked() {
    if (_isEffectActionsSuspended) return;
    // Raised before PlayVoice, so a listener that stops all voices does not cut off the line about
    // to start.
    AudioPlaying.Raise();
    const bool isDailyLimitReached = _rewards.IsDailyLimitReached();
    StopAudio();
    _clickedAudio = _host->PlayVoice(ClosedStickerLine(isDailyLimitReached));
    _host->VibrateError();
}

}  // namespace games::christmas_sticker_pack
