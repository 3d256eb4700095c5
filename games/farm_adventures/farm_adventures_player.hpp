#pragma once
// Plays the farm as a child who watches the chutes: in the barn it touches the haystack under the
// chute of the right-coloured egg that is furthest down, so that Tibo walks there with his bucket,
// and with the rabbits it drags each egg onto the rabbit whose wheelbarrow has its colour. Making
// wrong moves, it also touches the rooster once in the barn, which crows and leaves Tibo where he
// stands, and gives an egg to a rabbit of another colour once a level: the rabbit shakes its head
// and the egg goes back. The game counts no mistake for either.

#include "games/farm_adventures/farm_adventures_game.hpp"
#include "games/framework/game/game_player.hpp"

#include <memory>

namespace games::farm_adventures {

class FarmAdventuresPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.5f;
    // The egg's way back after a release, and a little more.
    static constexpr float SentBackSeconds = 1.6f;
    // Where the rooster's body is above his feet, and the time given to his crow.
    static constexpr glm::vec3 RoosterBody{0, 0.6f, 0};
    static constexpr float RoosterSettleSeconds = 0.5f;
    // Frames a right delivery is given to be counted.
    static constexpr int DeliveryFrames = 30;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The chicken whose chute the right egg furthest down rolls on; null when no right egg rolls.
    static const ChickenInfo* ChuteToCatch(const BarnGamePart& barn);
    // The standing place whose hatch point is nearest to the point.
    static int PlaceNearest(const TiboController& tibo, glm::vec2 point);
    // A visible egg and the rabbit of its colour (or, `wrong`, of another); nulls when there is none.
    static std::pair<RabbitEgg*, RabbitController*> Delivery(const RabbitsGamePart& rabbits, bool wrong);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::farm_adventures
