#pragma once
// Plays flash cards as a child who follows the game: in the carousel it taps the centre card until
// its wrap is clear, then the left card to bring the next picture in, until every card is open;
// in the hide-and-seek scene it taps the item that the big card shows, then the card in the sky,
// until every picture is found. The intro and the first-launch tutorial play on their own; the
// player waits for them as a child watches. Making wrong moves, it also taps the carousel's
// background once, and a wrong item in the location once a level: neither is a mistake the game
// counts, and neither moves anything.

#include "games/flash_cards/flash_cards_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::flash_cards {

class FlashCardsPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The carousel's view standing at the left, taking taps; null when none stands there now.
    static cards::FlashCard* LeftCard(const FlashCardsGamePart& carousel);
    // An item in the location that is not the one to find; null when every item is.
    static BaseItemDataHolder* WrongItem(const HideAndSeekGamePart& part);
    static BaseItemDataHolder* RightItem(const HideAndSeekGamePart& part);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
    static engine::Task<> OpenAllCardsAsync(engine::Ref<GameTouches> touches, engine::Handle<FlashCardsGame> game,
                                            std::shared_ptr<WrongMoves> record);
    static engine::Task<> FindAllItemsAsync(engine::Ref<GameTouches> touches, engine::Handle<FlashCardsGame> game,
                                            std::shared_ptr<WrongMoves> record);
};

}  // namespace games::flash_cards
