#include "games/fill_the_gaps/fill_the_gaps_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <algorithm>

namespace games::fill_the_gaps {

SlotPuzzlePiece* FillTheGapsPlayer::WaitingPiece(const FillTheGapsGame& game) {
    if (!game.IsBoardInteractive()) return nullptr;
    for (const auto& [piece, slot] : game.Location().SlotsMap()) {
        if (!piece || !slot || !piece->Interactive() || piece->IsScaling) continue;
        if (!piece->Owner().ActiveInHierarchy()) continue;
        glm::vec3 away = piece->GetTransform().Position() - piece->StartPosition;
        if (glm::dot(away, away) > 1e-6f) continue;
        return piece.TryGet();
    }
    return nullptr;
}

glm::vec3 FillTheGapsPlayer::GapOf(const FillTheGapsGame& game, const SlotPuzzlePiece& piece) {
    for (const auto& [open, slot] : game.Location().SlotsMap())
        if (open.TryGet() == &piece && slot) return slot->GetTransform().Position();
    return piece.GetTransform().Position();
}

std::optional<glm::vec3> FillTheGapsPlayer::OtherGap(const FillTheGapsGame& game, const SlotPuzzlePiece& piece) {
    for (const auto& [open, slot] : game.Location().SlotsMap())
        if (open && open.TryGet() != &piece && slot) return slot->GetTransform().Position();
    return std::nullopt;
}

std::optional<glm::vec3> FillTheGapsPlayer::EmptyPicture(const FillTheGapsGame& game) {
    const auto& container = game.Location().LocationContainer;
    if (!container) return std::nullopt;
    for (glm::vec3 corner : {glm::vec3(-2.9f, 3.0f, 0), glm::vec3(2.9f, 3.0f, 0), glm::vec3(-2.9f, -3.0f, 0)}) {
        const glm::vec3 at = container->GetTransform().Position() + corner;
        if (std::ranges::none_of(game.Location().SlotsMap(), [&](const auto& entry) {
                return entry.second && entry.second->IsPositionInInstallationArea(at);
            }))
            return at;
    }
    return std::nullopt;
}

engine::Task<> FillTheGapsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> FillTheGapsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

namespace {

// A wrong drop: the piece picked up, the finger moved to `to` in one step, so that the piece
// crosses no gap on its way, and let go there.
engine::Task<> DropAsync(engine::Ref<GameTouches> touches, engine::Handle<SlotPuzzlePiece> piece, glm::vec3 to) {
    co_await touches->PressAsync(piece->GetTransform().Position());
    co_await engine::Frames(2);
    co_await touches->MoveAsync(to);
    co_await engine::Frames(2);
    co_await touches->ReleaseAsync(to);
}

bool BackOnThePanel(const FillTheGapsGame& game, const SlotPuzzlePiece& piece) {
    const glm::vec3 away = piece.GetTransform().Position() - piece.StartPosition;
    return glm::dot(away, away) <= 1e-6f && piece.Interactive() && !piece.IsScaling &&
           std::ranges::any_of(game.Location().SlotsMap(),
                               [&](const auto& entry) { return entry.first.TryGet() == &piece; });
}

}  // namespace

engine::Task<> FillTheGapsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::shared_ptr<WrongMoves> record) {
    engine::Handle<FillTheGapsGame> gaps(&dynamic_cast<FillTheGapsGame&>(game.Get()));
    bool otherGapMade = !record, emptyPictureMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = gaps->LevelCompleted().Add([won] { *won = true; });
    while (gaps.IsAlive() && !*won) {
        auto* piece = gaps->IsLevelStarted() ? WaitingPiece(gaps.Get()) : nullptr;
        auto* touchesOf = gaps->SlotTouches();
        // A piece let go stays the last one let go once it is back on the panel: only one still on
        // its way back is waited for.
        auto* letGo = touchesOf ? touchesOf->EndDragPiece() : nullptr;
        if (!piece || !touchesOf || (letGo && !BackOnThePanel(gaps.Get(), *letGo))) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Handle<SlotPuzzlePiece> carried(piece);
        auto wrongDrop = [&](std::string name, glm::vec3 to, float settleSeconds) {
            return WrongMoves::MakeAsync(
                record, std::move(name), 0, DropAsync(touches, carried, to), settleSeconds,
                [gaps, carried] { return gaps && carried && BackOnThePanel(gaps.Get(), carried.Get()); },
                [gaps, carried] { return !gaps || !carried || BackOnThePanel(gaps.Get(), carried.Get()); });
        };
        if (!otherGapMade)
            if (auto other = OtherGap(gaps.Get(), *piece)) {
                otherGapMade = true;
                co_await wrongDrop("a piece dropped on another object's gap", *other, 0);
                continue;
            }
        if (!emptyPictureMade)
            if (auto empty = EmptyPicture(gaps.Get())) {
                emptyPictureMade = true;
                co_await wrongDrop("a piece let go on empty picture", *empty, LetGoSeconds);
                continue;
            }
        glm::vec3 from = piece->GetTransform().Position();
        glm::vec3 to = GapOf(gaps.Get(), *piece);
        co_await touches->PressAsync(from);
        co_await engine::NextFrame();
        // The child may leave the game at any moment of a carry: the finger then touches nothing.
        bool left = false;
        for (int step = 1; step <= MoveSteps && !left; ++step) {
            co_await touches->MoveAsync(glm::mix(from, to, static_cast<float>(step) / MoveSteps));
            co_await engine::NextFrame();
            left = !gaps.IsAlive();
        }
        if (left) break;
        co_await touches->ReleaseAsync(to);
        co_await engine::Frames(2);
    }
    if (gaps.IsAlive()) gaps->LevelCompleted().Remove(listener);
}

}  // namespace games::fill_the_gaps
