#pragma once
// Builds the board of a level: one pool group of cards per content kind, pairs filled from the
// level's records, and the cards laid on a shuffled list of slots for their number.

#include "foundation/pools/pools.hpp"
#include "games/memory_cards/card_items.hpp"

#include <set>
#include <string>
#include <vector>

namespace games::memory_cards {

// The slots of a board of as many cards as it has slots.
struct PlaceholdersList {
    std::vector<engine::Handle<engine::SceneObject>> Placeholders;
    static void Fields(engine::FieldTable<PlaceholdersList>& t);
};

// One pool group: the card template of a content kind.
class CardItemsPoolTask final : public foundation::IPoolTask {
public:
    CardItemsPoolTask() = default;
    CardItemsPoolTask(CardContentType type, engine::SceneObject& prefab, int capacity)
        : _cardContentType(type), _cardPrefab(&prefab), _poolCapacity(capacity) {}
    static void Fields(engine::FieldTable<CardItemsPoolTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(_cardContentType); }
    engine::SceneObject* ItemPrefab() const override { return _cardPrefab.TryGet(); }
    int DefaultPoolCapacity() const override { return _poolCapacity; }

private:
    CardContentType _cardContentType = CardContentType::Sprite;
    engine::Handle<engine::SceneObject> _cardPrefab;
    int _poolCapacity = 0;
};

class CardsFactory final {
public:
    // Registers one pool group per task, in order.
    CardsFactory(const std::vector<CardItemsPoolTask>& poolTasks, engine::Handle<foundation::PoolController> pool,
                 games::Language language, engine::Handle<core::audio::AudioController> audioController);

    // 2 x pairsAmount active cards, closed and scaled to zero, on the slot list for their number
    // (shuffled in place); pair k is entries 2k and 2k + 1. Throws std::invalid_argument when no
    // slot list fits, and std::runtime_error when the level's data cannot give that many different
    // pairs.
    std::vector<engine::Handle<BaseCardItem>> CreateCards(const LevelCardData& levelCards, const CardBackData& backData,
                                                          std::vector<PlaceholdersList>& placeholders, int pairsAmount);
    void SetCardItemData(const std::vector<engine::Handle<BaseCardItem>>& pair, const BaseCardData& cardData,
                         const CardBackData& backData);

private:
    std::shared_ptr<BaseCardData> DrawRecord(const LevelCardData& levelCards,
                                             std::set<const BaseCardData*>& usedRecords);
    std::string DrawCharacter(const BaseTextCardData& data);
    engine::Handle<BaseCardItem> TakeCard(CardContentType type);

    games::Language _language;
    engine::Handle<core::audio::AudioController> _audioController;
    engine::Handle<foundation::PoolController> _objectsPool;
    std::set<std::string> _uniqueCardCharacters;
};

}  // namespace games::memory_cards
