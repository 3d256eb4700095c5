#pragma once
// Plays the Halloween creator as a child who makes one character a level: once the house takes
// taps it taps an empty place (any place when all are taken), picks the next character in turn on
// the panel, drags decor from the bar onto the character and taps the complete button. The
// first-launch tutorial taps a place and picks the cauldron itself, and drags its first item; the
// player waits for it as a child watches, and goes on in the editor it opened. Making wrong moves,
// it also lets an item go beside the character once a level, which shrinks away back to its pool.

#include "games/framework/game/game_player.hpp"
#include "games/halloween_creativity/halloween_creativity_game.hpp"

namespace games::halloween_creativity {

class HalloweenCreativityPlayer final : public IGamePlayer {
public:
    // Items dragged onto each character.
    static constexpr int ItemsPerCharacter = 3;
    static constexpr float DragSeconds = 0.6f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The editor stands ready: its character made, its bar in place and full, its intro over.
    static bool IsEditorReady(const HalloweenCreativity& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<HalloweenCreativity> game,
                                    std::shared_ptr<WrongMoves> record, CharacterType type);
    static engine::Task<> DecorateAsync(engine::Ref<GameTouches> touches, engine::Handle<HalloweenCreativity> game,
                                        std::shared_ptr<WrongMoves> record);
};

}  // namespace games::halloween_creativity
