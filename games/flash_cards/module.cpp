#include "games/flash_cards/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/flash_cards/flash_cards_data.hpp"
#include "games/flash_cards/flash_cards_game.hpp"
#include "games/flash_cards/flash_cards_game_part.hpp"
#include "games/flash_cards/hide_and_seek_game_part.hpp"
#include "games/flash_cards/item_data_holders.hpp"

namespace games::flash_cards {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<CardType>();
    registry.Add<BaseFlashCardData>("BaseFlashCardData");
    registry.Add<SpineFlashCardData, BaseFlashCardData>("SpineFlashCardData");
    registry.Add<SpriteFlashCardData, BaseFlashCardData>("SpriteFlashCardData");
    registry.Add<FlashCardsData>("FlashCardsData");
    registry.Add<FlashCardsDataStorage>("FlashCardsDataStorage");
    registry.Add<FlashCardsGamePart>("FlashCardsGamePart");
    registry.Add<FlashCardsGame>("FlashCardsGame");
    registry.Add<LocationsHolder>("LocationsHolder");
    registry.Add<HideAndSeekGamePart>("HideAndSeekGamePart");
    registry.Add<SpineItemDataHolder>("SpineItemDataHolder");
    registry.Add<SpriteItemDataHolder>("SpriteItemDataHolder");
}

}  // namespace games::flash_cards
