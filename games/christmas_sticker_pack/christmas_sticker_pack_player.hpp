#pragma once
// Plays the sticker pack as a child does: opens the present when there is one (after the tutorial's
// hand has shown where), taps a sticker of the bar onto the board and drags it into the trash can,
// then pulls another out of the bar upwards onto the board. The room has no level to win: the
// player is done once its touches are given and Tibo has cheered the last sticker. With no sticker in the
// bar it closes the bar and opens it again.

#include "games/christmas_sticker_pack/christmas_sticker_pack_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::christmas_sticker_pack {

class ChristmasStickerPackPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;
    static constexpr int MoveSteps = 10;
    static constexpr float CheerSeconds = 2;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A bar sticker the child can reach now: shown inside the bar's strip; none without one.
    static BarSticker* ReachableBarSticker(const ChristmasStickerPackGame& game);
    // A finger pulls the bar sticker at `from` out upwards, as a child does, carries it to `to` and
    // lets go there.
    static engine::Task<> PullOutAsync(engine::Ref<GameTouches> touches, glm::vec3 from, glm::vec3 to);
    // Where a free place on the board lies, in the world.
    static glm::vec3 FreeBoardPoint(const ChristmasStickerPackGame& game);
};

}  // namespace games::christmas_sticker_pack
