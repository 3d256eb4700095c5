/*
 * Plays a level by asking, on each turn of one loop, what the game would take a tap on now, and
 * sending that tap. Both entry points run the same loop; a null record means that no wrong moves
 * are made. The helpers that look for a target keep no state and read everything afresh from the
 * game, so the loop follows no script of steps and waits out fades and flights by finding nothing
 * to tap.
 */
#include "games/elf_workshop/elf_workshop_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::elf_workshop {

namespace {

// Both conditions are needed: an object can be clickable by its own account while it, or a parent
// of it, is switched off in the scene.
bool Takes(const IClickable& clickable, const engine::Component& component) {
    return clickable.IsClickable() && component.Owner().ActiveInHierarchy();
}

}  // namespace

std::optional<glm::vec3> ElfWorkshopPlayer::NextTap(const ElfWorkshopGame& game) {
    // During a fade, under an input lock or while a toy flies there is no target, so no tap is
    // spent where it could not be answered.
    if (game.Transition().InTransition() || !game.Transition().IsInputEnabled() || game.IsToyFlying())
        return std::nullopt;
    if (game.InRoom()) {
        if (!game.IsRoomInteractive()) return std::nullopt;
        const auto& places = game.Tree().ToyPlaces();
        if (places.empty()) return std::nullopt;
        auto free = game.Tree().FreeToyPlaces();
        // On a full tree the count of toys hung picks the place, so that repeated levels go round:
        // with 5 places and 7 toys hung, 7 % 5 gives index 2.
        const auto& place = free.empty() ? places[static_cast<size_t>(game.ToysHung()) % places.size()] : free.front();
        if (!Takes(*place, *place)) return std::nullopt;
        return place->GetTransform().Position();
    }
    const auto& workshop = game.Workshop();
    auto& bell = workshop.Bell();
    // A shown bell comes before the choices of the current state. If it does not take taps yet the
    // answer is nothing, and the toys and icons behind it are not tried.
    if (bell.IsShown()) {
        if (!Takes(bell, bell)) return std::nullopt;
        return bell.GetTransform().Position();
    }
    switch (workshop.State()) {
        case DecorationState::ToySelection:
        case DecorationState::ToyTemplateSelection:
            for (const auto& toy : workshop.OfferedToys())
                if (toy && Takes(*toy, *toy)) return toy->GetTransform().Position();
            return std::nullopt;
        case DecorationState::DecorationsSelection:
            // Icons of the current point are tried in the order the holder keeps them, and the
            // first that takes a tap wins.
            for (const auto& icon : workshop.DecorationsHolder().GetViewForPoint(workshop.CurrentPoint()))
                if (icon && Takes(*icon, *icon)) return icon->GetTransform().Position();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

engine::Handle<DecorationView> ElfWorkshopPlayer::DimmedIcon(const ElfWorkshopGame& game) {
    const auto& workshop = game.Workshop();
    // An empty handle means there is no dimmed icon to tap at the moment; the caller then goes on
    // with its ordinary tap and asks again on a later turn.
    if (game.InRoom() || workshop.State() != DecorationState::DecorationsSelection || workshop.Bell().IsShown() ||
        !game.Transition().IsInputEnabled())
        return {};
    for (const auto& icon : workshop.Icons())
        if (icon && !icon->IsClickable() && icon->Owner().ActiveInHierarchy() &&
            icon->Data().IconData.DecorationPoint != workshop.CurrentPoint())
            return icon;
    return {};
}

engine::Task<> ElfWorkshopPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> ElfWorkshopPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> ElfWorkshopPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so a game of another type throws std::bad_cast here instead of
    // giving a null handle.
    engine::Handle<ElfWorkshopGame> workshop(&dynamic_cast<ElfWorkshopGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener holds its own share of the flag, so the flag stays valid for as long as the
    // listener does, even if this coroutine is dropped first.
    auto listener = workshop->LevelCompleted().Add([won] { *won = true; });
    // Without a record both wrong moves count as already made, and the loop sends only right taps.
    bool missedInRoom = !record;
    bool dimmedTapped = !record;
    while (workshop.IsAlive() && workshop->IsLevelStarted() && !*won) {
        if (!missedInRoom && workshop->IsRoomInteractive()) {
            missedInRoom = true;
            // Taken before the tap, so that the last check can tell whether the tap hung a toy.
            const int hung = workshop->ToysHung();
            // Nothing there: the room stays as it is, ready for the next tap.
            co_await WrongMoves::MakeAsync(
                record, "a tap beside the tree", 0, touches->TapAsync(NowherePoint), 0,
                [workshop] { return workshop && workshop->IsRoomInteractive(); },
                [workshop, hung] { return !workshop || (workshop->InRoom() && workshop->ToysHung() == hung); });
            continue;
        }
        if (!dimmedTapped)
            if (auto icon = DimmedIcon(workshop.Get())) {
                dimmedTapped = true;
                const size_t worn = workshop->Workshop().AddedDecorations().size();
                co_await WrongMoves::MakeAsync(
                    record, "a tap on a dimmed icon", 0, touches->TapAsync(icon->GetTransform().Position()), 0,
                    [icon] { return icon && !icon->IsClickable(); },
                    [workshop, worn] { return !workshop || workshop->Workshop().AddedDecorations().size() == worn; });
                continue;
            }
        auto tap = NextTap(workshop.Get());
        // A frame has to pass before the next look; without the wait the loop would spin and the
        // game could never reach a state that has a target.
        if (!tap) {
            co_await engine::NextFrame();
            continue;
        }
        co_await touches->TapAsync(*tap);
        // The tap's answer (a bell rising, a fade starting) shows before the next is looked for.
        for (int frame = 0; frame < 3 && workshop.IsAlive(); ++frame) co_await engine::NextFrame();
    }
    // The event belongs to the game, so it is touched only if the game still lives. Removing the
    // listener keeps one from piling up with each level played.
    if (workshop.IsAlive()) workshop->LevelCompleted().Remove(listener);
}

}  // namespace games::elf_workshop
