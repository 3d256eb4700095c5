/*
 * Turns a level's records into a laid-out board of card pairs. For each pair it picks a record,
 * takes two cards of the level's content kind from the pool and gives both the same content and
 * audio identity, which is what later makes them match. Once all pairs exist, the cards go onto
 * the slot list whose size equals their number. Different pairs are kept apart by record for
 * animals and pictures, and by character for texts; the set of used characters lives in the
 * factory and starts afresh with each board.
 */
#include "games/memory_cards/cards_factory.hpp"

#include "foundation/collections/collection_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::memory_cards {

void PlaceholdersList::Fields(engine::FieldTable<PlaceholdersList>& t) {
    t.Add("placeholders", &PlaceholdersList::Placeholders).Required();
}

void CardItemsPoolTask::Fields(engine::FieldTable<CardItemsPoolTask>& t) {
    t.Add("cardContentType", &CardItemsPoolTask::_cardContentType).Required();
    t.Add("cardPrefab", &CardItemsPoolTask::_cardPrefab).Required();
    t.Add("poolCapacity", &CardItemsPoolTask::_poolCapacity);
}

CardsFactory::CardsFactory(const std::vector<CardItemsPoolTask>& poolTasks,
                           engine::Handle<foundation::PoolController> pool, games::Language language,
                           engine::Handle<core::audio::AudioController> audioController)
    : _language(language), _audioController(std::move(audioController)), _objectsPool(std::move(pool)) {
    // Each group is keyed by its content kind, the same key TakeCard asks for. The pool receives
    // the address of the caller's element, not of a copy made here.
    for (const auto& task : poolTasks) _objectsPool->AddGroupToPool(&task);
}

std::vector<engine::Handle<BaseCardItem>> CardsFactory::CreateCards(const LevelCardData& levelCards,
                                                                    const CardBackData& backData,
                                                                    std::vector<PlaceholdersList>& placeholders,
                                                                    int pairsAmount) {
    std::vector<engine::Handle<BaseCardItem>> cards;
    std::set<const BaseCardData*> usedRecords;
    // Characters are unique within one board only; without this, earlier boards would use up the
    // supply until DrawCharacter throws.
    _uniqueCardCharacters.clear();
    for (int i = 0; i < pairsAmount; ++i) {
        std::shared_ptr<BaseCardData> data;
        // Letters take the record of the current language for every pair, so their variety comes
        // from DrawCharacter alone. The other kinds draw a record per pair.
        if (levelCards.ContentType == CardContentType::Text_Letters)
            data = levelCards.GetCardDataByLanguage(_language);
        else
            data = DrawRecord(levelCards, usedRecords);
        if (!data)
            throw std::runtime_error(fmt::format("No {} cards for the language {}",
                                                 engine::EnumName(levelCards.ContentType),
                                                 engine::EnumName(_language)));
        std::vector<engine::Handle<BaseCardItem>> pair{TakeCard(levelCards.ContentType),
                                                       TakeCard(levelCards.ContentType)};
        SetCardItemData(pair, *data, backData);
        // Both cards are appended together, which keeps partners adjacent: with 3 pairs, the last
        // one is at entries 4 and 5.
        cards.insert(cards.end(), pair.begin(), pair.end());
    }

    int count = static_cast<int>(cards.size());
    PlaceholdersList* slots = nullptr;
    // The first list of exactly the right size wins; 3 pairs need a list of 6 slots, and one of 8
    // is not used with gaps.
    for (auto& list : placeholders)
        if (static_cast<int>(list.Placeholders.size()) == count) {
            slots = &list;
            break;
        }
    // The second test covers zero pairs: an empty list would match a count of 0 but is still
    // refused.
    if (!slots || slots->Placeholders.empty())
        throw std::invalid_argument(fmt::format("Placeholders for cards count {} were not found.", count));
    // The slots are shuffled, not the cards, so partners are spread over the board while the
    // returned vector keeps its pair order.
    foundation::ListExtensions::Shuffle(slots->Placeholders);
    for (int index = 0; index < count; ++index) {
        auto& card = *cards[index];
        card.Owner().SetActive(true);
        card.Owner().SetParent(slots->Placeholders[index].TryGet(), false);
        card.GetTransform().SetLocalPosition(glm::vec3(0));
        card.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        // A flight may have left a higher order on a reused card, and the pool reset does not
        // touch it.
        card.SetCommonSortingOrder(1);
    }
    return cards;
}

// Animals and pictures are drawn until an unused record turns up; for other kinds the first draw
// is returned, even if null, and the caller checks it. Records are compared by address, so two
// separate records with equal content count as different.
std::shared_ptr<BaseCardData> CardsFactory::DrawRecord(const LevelCardData& levelCards,
                                                       std::set<const BaseCardData*>& usedRecords) {
    bool unique = levelCards.ContentType == CardContentType::Spine || levelCards.ContentType == CardContentType::Sprite;
    // The bag may be part-way through a cycle: twice its size always reaches a whole fresh cycle.
    size_t attempts = 2 * levelCards.ItemData.size();
    // With 4 records there are at most 8 draws. If one is left in the current cycle, the fifth
    // draw already completes a whole new one. An empty level makes no draw and throws at once.
    for (size_t attempt = 0; attempt < attempts; ++attempt) {
        auto data = levelCards.GetUniqueCardData();
        if (!unique) return data;
        if (data && usedRecords.insert(data.get()).second) return data;
    }
    throw std::runtime_error(
        fmt::format("The level has {} different cards, fewer than its pairs need", usedRecords.size()));
}

// Draws a character that no earlier pair on this board has, in at most twice as many tries as the
// record has characters. A repeat fails to insert and is drawn again.
std::string CardsFactory::DrawCharacter(const BaseTextCardData& data) {
    size_t attempts = 2 * data.SplitCharacters().size();
    for (size_t attempt = 0; attempt < attempts; ++attempt) {
        std::string character = data.GetRandomCharacter();
        if (_uniqueCardCharacters.insert(character).second) return character;
    }
    throw std::runtime_error(
        fmt::format("The cards \"{}\" have too few different characters for the board", data.Characters));
}

engine::Handle<BaseCardItem> CardsFactory::TakeCard(CardContentType type) {
    auto* item = _objectsPool->GetObjectFromPool(engine::EnumKey(type));
    // The cast turns both a null item and an item that is no card into null, so either case ends
    // in the same exception.
    auto* card = dynamic_cast<BaseCardItem*>(item);
    if (!card) throw std::runtime_error(fmt::format("There are no {} cards to take", engine::EnumName(type)));
    return card;
}

void CardsFactory::SetCardItemData(const std::vector<engine::Handle<BaseCardItem>>& pair, const BaseCardData& cardData,
                                   const CardBackData& backData) {
    for (const auto& item : pair) {
        item->SetBackData(backData);
        item->SetAudioData(_audioController, _language);
        if (!cardData.LocalizationKey.empty()) item->Initialize(cardData.LocalizationKey);
    }
    // The second argument is a null pointer that carries only the wanted type and is never
    // dereferenced. A pool that delivers the wrong kind of card for the record causes
    // std::bad_cast.
    auto kindOf = [](const engine::Handle<BaseCardItem>& item, auto* kind) -> auto& {
        auto* cast = dynamic_cast<std::remove_pointer_t<decltype(kind)>*>(item.TryGet());
        if (!cast) throw std::bad_cast();
        return *cast;
    };
    if (const auto* sprite = dynamic_cast<const SpriteCardData*>(&cardData)) {
        for (const auto& item : pair) {
            auto& card = kindOf(item, static_cast<SpriteCardItem*>(nullptr));
            card.SetAudioKey(sprite->AudioKey);
            card.SetSprite(engine::ObjectOf(sprite->Sprite));
        }
    } else if (const auto* spine = dynamic_cast<const SpineCardData*>(&cardData)) {
        for (const auto& item : pair) {
            auto& card = kindOf(item, static_cast<SpineCardItem*>(nullptr));
            card.SetAudioKey(spine->AudioKey);
            card.SetSpineAnimation(engine::ObjectOf(spine->SpineAnimation));
        }
    } else if (const auto* text = dynamic_cast<const BaseTextCardData*>(&cardData)) {
        // Character, identity and colour are drawn once, before the loop, so both cards get the
        // same ones. Drawing inside the loop could give partners different characters, and IsEqual
        // would not match them.
        std::string character = DrawCharacter(*text);
        engine::EnumKey identity = text->GetCharacterAudioEnum(character);
        glm::vec4 colour = text->GetRandomColor();
        for (const auto& item : pair) {
            auto& card = kindOf(item, static_cast<TextCardItem*>(nullptr));
            card.SetText(character, colour);
            card.SetAudioKey(identity);
            // A number has a localization key per character, which replaces any key set from the
            // record in the first loop; this must therefore come later.
            if (const auto* number = dynamic_cast<const NumberCardData*>(text))
                card.Initialize(number->GetLocalizationKey(character));
        }
    }
}

}  // namespace games::memory_cards
