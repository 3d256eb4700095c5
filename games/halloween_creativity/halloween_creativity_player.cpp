#include "games/halloween_creativity/halloween_creativity_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <array>
#include <cmath>

namespace games::halloween_creativity {
namespace {

constexpr std::array<CharacterType, 3> TypesInTurn = {CharacterType::Pumpkin, CharacterType::Monster,
                                                      CharacterType::Cauldron};
// World units from the character's centre where a wrong drop lands, clear of the widest of them.
constexpr float BesideCharacter = 3.3f;
// Where on a character (world units from its centre) the player lets its items go.
constexpr std::array<glm::vec2, 3> DropSpots = {glm::vec2(-0.7f, 0.6f), glm::vec2(0.7f, 0.6f), glm::vec2(0, -1.3f)};
// World units from its place within which the bar stands still.
constexpr float BarSettled = 0.01f;

using GameHandle = engine::Handle<HalloweenCreativity>;

bool Alive(const GameHandle& game) { return game.IsAlive() && game->IsLevelStarted(); }

engine::Task<> UntilAsync(GameHandle game, std::function<bool()> done) {
    while (Alive(game) && !done()) co_await engine::NextFrame();
}

// The pick panel's button of the type, once the panel takes clicks.
CharacterPickItem* PickItemOf(const HalloweenCreativity& game, CharacterType type) {
    auto& panel = game.PickPanel();
    if (!panel.Owner().ActiveInHierarchy() || !panel.IsInteractable()) return nullptr;
    for (const auto& item : panel.GetItems())
        if (item.IsAlive() && item->Type() == type) return item.TryGet();
    return nullptr;
}

bool IsBack(const engine::Handle<decor::DecorItem>& item) { return !item.IsAlive() || !item->IsOutOfPool(); }

// Each character in turn, by how many the house has seen parked.
CharacterType NextType(const HalloweenCreativity& game) {
    return TypesInTurn[static_cast<size_t>(game.ParkedCount()) % TypesInTurn.size()];
}

}  // namespace

bool HalloweenCreativityPlayer::IsEditorReady(const HalloweenCreativity& game) {
    if (!game.IsEditorIntroDone() || game.Input().IsLock()) return false;
    auto& mediator = game.Mediator();
    auto* behaviour = mediator.CurrentBehaviour();
    auto* view = mediator.View();
    if (!behaviour || !behaviour->Character() || !view || !view->Bar()) return false;
    auto& bar = *view->Bar();
    // The bar has slid in, full.
    const float shownX = view->BarStartX() - CharacterEditorScreen::BarSlide;
    return std::abs(bar.GetTransform().Position().x - shownX) < BarSettled &&
           static_cast<int>(bar.Items().size()) == CharacterEditorScreenMediator::BarItemsNumber;
}

engine::Task<> HalloweenCreativityPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    GameHandle halloween(&dynamic_cast<HalloweenCreativity&>(game.Get()));
    return PlayAsync(std::move(touches), halloween, nullptr, NextType(*halloween));
}

engine::Task<> HalloweenCreativityPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                      engine::Handle<Game> game,
                                                                      std::shared_ptr<WrongMoves> record) {
    GameHandle halloween(&dynamic_cast<HalloweenCreativity&>(game.Get()));
    return PlayAsync(std::move(touches), halloween, std::move(record), NextType(*halloween));
}

engine::Task<> HalloweenCreativityPlayer::PlayAsync(engine::Ref<GameTouches> touches, GameHandle game,
                                                    std::shared_ptr<WrongMoves> record, CharacterType type) {
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = game->LevelCompleted().Add([won] { *won = true; });
    co_await UntilAsync(game,
                        [&] { return game->IsHouseInteractive() || game->State() == GameState::CharacterEditor; });
    if (Alive(game) && game->State() != GameState::CharacterEditor) {
        auto* place = game->GetRandomGhost();
        if (place) co_await touches->TapAsync(place->GetTransform().Position());
        co_await UntilAsync(game,
                            [&] { return PickItemOf(*game, type) || game->State() == GameState::CharacterEditor; });
        if (auto* item = Alive(game) ? PickItemOf(*game, type) : nullptr)
            co_await touches->TapButtonAsync(engine::Handle<engine::Button>(item->Button()));
    }
    co_await UntilAsync(game, [&] { return IsEditorReady(*game); });
    if (Alive(game)) co_await DecorateAsync(touches, game, record);
    co_await UntilAsync(game, [&] {
        auto* button = game->Mediator().View()->CompleteButton();
        return button && button->Owner().ActiveInHierarchy() && button->IsInteractable();
    });
    if (Alive(game)) co_await touches->TapAsync(game->Mediator().View()->CompleteButton()->GetTransform().Position());
    co_await UntilAsync(game, [&] { return *won; });
    if (game.IsAlive()) game->LevelCompleted().Remove(listener);
}

engine::Task<> HalloweenCreativityPlayer::DecorateAsync(engine::Ref<GameTouches> touches, GameHandle game,
                                                        std::shared_ptr<WrongMoves> record) {
    auto& mediator = game->Mediator();
    if (record) {
        engine::Handle<decor::DecorItem> item(mediator.GetRandomBarItem());
        const glm::vec3 from = item->GetTransform().Position();
        const glm::vec3 beside = mediator.GetCharacterPosition() + glm::vec3(-BesideCharacter, 0, 0);
        // Let go beside the character, it shrinks away back to its pool; the bar is full again.
        co_await WrongMoves::MakeAsync(
            record, "a decor item let go beside the character", 0, touches->DragAsync(from, beside, DragSeconds),
            decor::StrayItem::EndDragTimeOut + 0.5f, [item] { return IsBack(item); },
            [game, item] { return !Alive(game) || (IsBack(item) && IsEditorReady(*game)); });
    }
    for (int i = 0; i < ItemsPerCharacter && Alive(game); ++i) {
        co_await UntilAsync(game, [&] { return IsEditorReady(*game); });
        auto* item = Alive(game) ? mediator.GetRandomBarItem() : nullptr;
        if (!item) break;
        // Each where it shows on the character: its top, its sides, its bottom.
        const glm::vec3 spot =
            mediator.GetCharacterPosition() + glm::vec3(DropSpots[static_cast<size_t>(i) % DropSpots.size()], 0);
        co_await touches->DragAsync(item->GetTransform().Position(), spot, DragSeconds);
        co_await engine::Delay(0.3f);
    }
}

}  // namespace games::halloween_creativity
