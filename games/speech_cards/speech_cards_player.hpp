#pragma once
// Plays sentence cards as a child who can read: once the cards have landed, it drags each to its
// own slot; once the picture has grown in, it rubs over it row by row until it is coloured. Making
// wrong moves, it also drops a card on the slot of another word once a level (a mistake; the card
// shakes and goes back to its start) and releases one beside every slot (no mistake; it glides back
// to its start after the grace second).

#include "games/framework/game/game_player.hpp"
#include "games/speech_cards/speech_cards_game.hpp"

#include <utility>

namespace games::speech_cards {

class SpeechCardsPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.5f;
    static constexpr float RowSeconds = 0.4f;
    // Rows of the rub, in units apart: less than the brush's width, so that no stripe is missed.
    static constexpr float RowStep = 0.5f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A card at rest that takes touches, and its slot, while the cards take touches; nulls otherwise.
    static std::pair<SpeechCard*, SpeechCardReceiver*> NextMove(const SpeechCardsGame& game);
    // The rows to rub over the picture, left to right, bottom to top; none while it does not take
    // touches.
    static std::vector<std::pair<glm::vec3, glm::vec3>> Rows(const SpeechCardsGame& game);
    // A slot of another word than the card's, while the cards take touches; null otherwise.
    static SpeechCardReceiver* WrongSlot(const SpeechCardsGame& game, const SpeechCard& card);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::speech_cards
