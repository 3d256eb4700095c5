#pragma once
// The bar's locked gift slots, after the open stickers: a tap wiggles the slot (the slot's own doing)
// and Tibo says whether another gift can still be earned today. His line stops every other voice
// first (AudioPlaying) and the previous slot's line.

#include "core/rewards/reward_interfaces.hpp"
#include "engine/core/event.hpp"
#include "games/christmas_sticker_pack/sticker_stores.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "services/audio/audio_stream.hpp"

#include <vector>

namespace games::christmas_sticker_pack {

// One locked slot; it raises Clicked after its wiggle began.
class IClosedBarSticker {
public:
    virtual ~IClosedBarSticker() = default;
    engine::Event<> Clicked;
};

class IClosedBarStickerFactory {
public:
    virtual ~IClosedBarStickerFactory() = default;
    // A locked slot handed to the bar after the open stickers; it lives as long as the bar.
    virtual IClosedBarSticker& CreateClosedSticker() = 0;
};

class ClosedBarStickerController final : public engine::Object, public IEffectsActionSuspension {
public:
    static constexpr int StickerCount = 12;

    ClosedBarStickerController(IClosedBarStickerFactory& factory, const core::rewards::IRewardSystem& rewards,
                               engine::Handle<GamePartHost> host);

    // Before a slot's line: the game stops every other voice.
    engine::Event<> AudioPlaying;

    void Initialize(int stickerCount = StickerCount);
    // Stops the last slot's line as finished, so that a wait on it ends.
    void StopAudio();
    void SetSuspended(bool isSuspended) override { _isEffectActionsSuspended = isSuspended; }
    // As the scene ends, while its slots still stand.
    void Dispose();

    const std::vector<IClosedBarSticker*>& Stickers() const noexcept { return _stickers; }

private:
    void OnStickerClicked();

    IClosedBarStickerFactory& _factory;
    const core::rewards::IRewardSystem& _rewards;
    engine::Handle<GamePartHost> _host;
    std::vector<IClosedBarSticker*> _stickers;
    engine::Ref<services::audio::IAudioStream> _clickedAudio;
    bool _isEffectActionsSuspended = false;
};

}  // namespace games::christmas_sticker_pack
