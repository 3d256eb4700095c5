#include "games/christmas_sticker_pack/christmas_sticker_pack_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::christmas_sticker_pack {
namespace {

using GameHandle = engine::Handle<Game>;

ChristmasStickerPackGame* Room(const GameHandle& game) {
    return game.IsAlive() ? dynamic_cast<ChristmasStickerPackGame*>(game.TryGet()) : nullptr;
}

// The present is gone, the tutorial (if any) shows how to take a sticker, and the bar stands shown
// with a sticker in reach, or holds none.
bool BarReady(const GameHandle& game) {
    auto* room = Room(game);
    if (!room || !room->IsInFreePlay() || room->Installer().Present().Owner().ActiveSelf()) return false;
    const auto& tutorial = *room->PartsOfRoom().Tutorial;
    if (tutorial.IsPlaying() && !tutorial.IsDemonstrating()) return false;
    if (room->PartsOfRoom().Bar->Stickers().empty()) return true;
    auto& bar = room->Installer().BarView();
    return bar.IsShown() && ChristmasStickerPackPlayer::ReachableBarSticker(*room);
}

}  // namespace

BarSticker* ChristmasStickerPackPlayer::ReachableBarSticker(const ChristmasStickerPackGame& game) {
    const auto& scroll = game.Installer().BarView().Scroll();
    for (auto* sticker : game.PartsOfRoom().Bar->Stickers())
        if (sticker->Owner().ActiveInHierarchy() && !sticker->IsRemoved() && scroll.IsInside(*sticker) &&
            sticker->GetTransform().LocalScale().x > 0.9f && sticker->SlotWidth() >= sticker->SpacingSize())
            return sticker;
    return nullptr;
}

engine::Task<> ChristmasStickerPackPlayer::PullOutAsync(engine::Ref<GameTouches> touches, glm::vec3 from,
                                                        glm::vec3 to) {
    // Straight up first: the first step of a drag moves nothing, the next ones point up.
    const auto up = from + glm::vec3(0, 1.5f, 0);
    co_await touches->PressAsync(from);
    for (int step = 1; step <= MoveSteps; ++step)
        co_await touches->MoveAsync(glm::mix(from, up, static_cast<float>(step) / MoveSteps));
    for (int step = 1; step <= MoveSteps; ++step)
        co_await touches->MoveAsync(glm::mix(up, to, static_cast<float>(step) / MoveSteps));
    co_await touches->ReleaseAsync(to);
}

glm::vec3 ChristmasStickerPackPlayer::FreeBoardPoint(const ChristmasStickerPackGame& game) {
    const auto& parts = game.PartsOfRoom();
    return parts.Board->ToWorld(parts.Positions->GetRandomValidPosition());
}

engine::Task<> ChristmasStickerPackPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, GameHandle game) {
    co_await engine::Until([game] {
        auto* room = Room(game);
        return !room || room->IsPresentShowed() || room->IsInFreePlay();
    });
    if (auto* room = Room(game); room && room->IsPresentShowed()) {
        auto& present = room->Installer().Present();
        // A child taps once the present has come and the hand has begun to show it.
        co_await engine::Delay(1.5f);
        if (!Room(game)) co_return;
        if (!present.IsOpened()) co_await touches->TapAsync(present.TapPoint());
    }
    co_await engine::Until([game] { return !Room(game) || BarReady(game); });
    if (!Room(game)) co_return;
    // A tap puts the first reachable sticker on the board.
    auto* tapped = ReachableBarSticker(*Room(game));
    if (!tapped) {
        // No sticker to take: the child closes the bar and opens it again.
        auto& close = Room(game)->Installer().BarView().CloseButton();
        co_await touches->TapAsync(close.GetTransform().Position());
        co_await engine::Until(
            [game] { return !Room(game) || Room(game)->Installer().PresentButton().Owner().ActiveInHierarchy(); });
        if (!Room(game)) co_return;
        co_await touches->TapAsync(Room(game)->Installer().PresentButton().GetTransform().Position());
        co_await engine::Delay(CheerSeconds);
        co_return;
    }
    const RewardRef reward = tapped->StickerReward();
    co_await touches->TapAsync(tapped->GetTransform().Position());
    co_await engine::Delay(0.5f);
    auto* room = Room(game);
    if (!room) co_return;
    // That sticker goes into the trash can, back to the bar.
    for (auto* sticker : room->PartsOfRoom().GameStickers->Stickers()) {
        auto* view = dynamic_cast<GameSticker*>(sticker);
        if (!view || !view->Owner().ActiveInHierarchy() || sticker->StickerReward() != reward) continue;
        const auto to = room->Installer().TrashCan().GetTransform().Position();
        co_await touches->DragAsync(view->GetTransform().Position(), to, DragSeconds);
        break;
    }
    co_await engine::Delay(0.5f);
    co_await engine::Until([game] { return !Room(game) || BarReady(game); });
    if (!Room(game)) co_return;
    // Another is pulled out upwards and let go on the board, where Tibo cheers it.
    if (auto* sticker = ReachableBarSticker(*Room(game)))
        co_await PullOutAsync(touches, sticker->GetTransform().Position(), FreeBoardPoint(*Room(game)));
    co_await engine::Delay(CheerSeconds);
}

}  // namespace games::christmas_sticker_pack
