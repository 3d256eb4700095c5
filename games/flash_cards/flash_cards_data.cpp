/*
 * Maps authored data onto the card types by key and deals a level's cards in random order. The
 * field tables name what the data must hold; GetRandomBaseCards then looks a level up, checks its
 * list and hands back a shuffled copy, so an unusable list surfaces as an exception at the moment
 * the level is dealt. The copy shares its card records with the storage, so a change made through
 * one is seen through the other.
 */
#include "games/flash_cards/flash_cards_data.hpp"

#include "engine/data/field_table.hpp"
#include "foundation/collections/collection_extensions.hpp"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>

namespace games::flash_cards {

void BaseFlashCardData::Fields(engine::FieldTable<BaseFlashCardData>& t) {
    t.Add("sceneScale", &BaseFlashCardData::_sceneScale);
    t.Add("localizationKey", &BaseFlashCardData::LocalizationKey).Required();
    t.Add("cardType", &BaseFlashCardData::Type).Required();
    t.Add("actionAudioKey", &BaseFlashCardData::ActionAudioKey);
    t.Add("voiceOverAudioKey", &BaseFlashCardData::VoiceOverAudioKey).Required();
    t.Add("scenePosition", &BaseFlashCardData::ScenePosition);
    t.Add("sceneRotation", &BaseFlashCardData::SceneRotation);
    t.Add("backgroundColor", &BaseFlashCardData::BackgroundColor);
}

// The vector is tested as a whole, not by component: (0, 0, 0) gives (1, 1, 1), while (0, 1, 1)
// has a squared length of 2 and is returned with its zero x.
glm::vec3 BaseFlashCardData::SceneScale() const {
    // The engine's equality with zero: a squared length below 1e-10.
    return glm::dot(_sceneScale, _sceneScale) < 1e-10f ? glm::vec3(1) : _sceneScale;
}

void SpineFlashCardData::Fields(engine::FieldTable<SpineFlashCardData>& t) {
    t.Inherit<BaseFlashCardData>();
    t.Add("skeletonDataAsset", &SpineFlashCardData::SkeletonDataAsset).Required();
}

void SpriteFlashCardData::PrefetchAssets() const {
    CardSprite.Prefetch();
    SceneSprite.Prefetch();
}

void SpriteFlashCardData::ReleaseAssets() const {
    CardSprite.Release();
    SceneSprite.Release();
}

void SpriteFlashCardData::Fields(engine::FieldTable<SpriteFlashCardData>& t) {
    t.Inherit<BaseFlashCardData>();
    t.Add("cardSprite", &SpriteFlashCardData::CardSprite).Required();
    t.Add("sceneSprite", &SpriteFlashCardData::SceneSprite).Required();
}

void FlashCardsData::Fields(engine::FieldTable<FlashCardsData>& t) {
    t.Add("cardsData", &FlashCardsData::CardsData).Required();
}

void FlashCardsDataStorage::Fields(engine::FieldTable<FlashCardsDataStorage>& t) {
    t.Add("flashCardData", &FlashCardsDataStorage::FlashCardData).Required();
}

std::vector<std::shared_ptr<BaseFlashCardData>> FlashCardsDataStorage::GetRandomBaseCards(
    const std::string& levelId) const {
    const FlashCardsData* level = FlashCardData.Find(levelId);
    if (level == nullptr) throw std::out_of_range(fmt::format("No flash cards for the level '{}'", levelId));
    const auto& cards = level->CardsData;
    // Must come first: front() on an empty list is undefined, and a null entry would pass the
    // casts below as a skeleton.
    if (cards.empty() || std::ranges::any_of(cards, [](const auto& card) { return card == nullptr; }))
        throw std::invalid_argument(fmt::format("The level '{}' has no flash cards", levelId));
    // The first card sets the level's kind; a record that is not a SpriteFlashCardData counts as a
    // skeleton.
    const bool pictures = dynamic_cast<const SpriteFlashCardData*>(cards.front().get()) != nullptr;
    for (size_t i = 0; i < cards.size(); ++i) {
        if ((dynamic_cast<const SpriteFlashCardData*>(cards[i].get()) != nullptr) != pictures)
            throw std::invalid_argument(fmt::format("The level '{}' mixes pictures and skeletons", levelId));
        // Cards are compared by pointer with those before them: for i = 2 the search covers
        // entries 0 and 1. Two separate records with equal content pass.
        if (std::find(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(i), cards[i]) !=
            cards.begin() + static_cast<std::ptrdiff_t>(i))
            throw std::invalid_argument(fmt::format("The level '{}' lists a card twice", levelId));
    }
    auto shuffled = cards;
    foundation::ListExtensions::Shuffle(shuffled);
    return shuffled;
}

}  // namespace games::flash_cards
