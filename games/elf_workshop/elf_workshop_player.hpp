#pragma once
// Plays the elf workshop as a child who knows the way: it taps the first free place of the tree
// (the next one round when the tree is full), then the first toy of the row and the bell, the
// first pattern and the bell, and for each point the first lit icon and the bell, and waits until
// the elf has thrown the toy onto the tree. Making wrong moves, it also taps beside everything in
// the room and a dimmed icon in the bar once a level; neither counts as a mistake, and neither
// changes anything.

#include "games/elf_workshop/elf_workshop_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::elf_workshop {

class ElfWorkshopPlayer final : public IGamePlayer {
public:
    // Where a tap hits nothing in the room, in world units.
    static constexpr glm::vec3 NowherePoint{3.6f, 2.2f, 0};

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // What the child taps next, when there is something to tap now.
    static std::optional<glm::vec3> NextTap(const ElfWorkshopGame& game);
    // An icon of the bar that is not of the point now decorated.
    static engine::Handle<DecorationView> DimmedIcon(const ElfWorkshopGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::elf_workshop
