#pragma once
// Plays flying letters as a child who can steer: it keeps the flyer at the height of the next
// letter ahead, away from obstacles, by tapping the fly-up button, and then drags each letter chip
// into the next slot of the word. Making wrong moves, it also drops the next chip on a slot further
// along the word and on another chip, once a level each: neither is a mistake (only a lost flight
// is), and the chip flies back to where it was picked up.

#include "games/flying_letters/flying_letters_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::flying_letters {

class FlyingLettersPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The height the flyer should keep now: the next letter's, moved off an obstacle in the way.
    static float TargetHeight(const FlappyGamePart& flight);
    // The screen point of a canvas object's centre.
    static glm::vec2 ScreenCentre(const engine::SceneObject& ui, glm::ivec2 screen);

private:
    // Half the height of the piece's collider as it stands in the world.
    static float RadiusOf(const engine::SceneObject& piece);
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::flying_letters
