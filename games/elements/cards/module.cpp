/*
 * Enters the card enums and types in the registry it is given, and the sound enum in the audio
 * converter too.
 */
#include "games/elements/cards/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/elements/cards/flash_card.hpp"
#include "games/elements/cards/touch_swipe_detector.hpp"

namespace games::cards {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<Direction>();
    registry.AddEnum<GiftState>();
    registry.AddEnum<FlashCardsAudioEnum>();
    // Goes through a static call, so its effect isn't confined to the registry argument.
    core::audio::AudioEnumConverter::Register<FlashCardsAudioEnum>("games::cards");
    registry.Add<GiftWrapColors>("GiftWrapColors");
    registry.Add<FlashCard>("FlashCard");
    registry.Add<TouchSwipeDetector>("TouchSwipeDetector");
}

}  // namespace games::cards
