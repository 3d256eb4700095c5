// Tibo's rig has every clip the kitchen plays, and each fires the events whose sounds the kitchen
// plays at the moment the motion shows it: the knock as the food flies off, the sneeze, the burp
// and the drink. A hop in them fires nothing, since over falling food every event but the kick's
// sounds a punch.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "games/cooking/cooking_mascot_clips.hpp"
#include "games/cooking/cooking_rules.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace games::cooking {
namespace {

TEST(CookingMascotClips, TibosRigHasEveryKitchenClipWithTheEventsOfItsSounds) {
    auto pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
    const auto rig = pack->Skeleton("tibo");
    ASSERT_TRUE(rig);
    auto eventsOf = [&rig](std::string_view clip) {
        std::vector<std::pair<std::string, float>> events;
        const auto* animation = rig->FindAnimation(clip);
        if (!animation) return events;
        for (const auto& key : animation->events) events.emplace_back(rig->events[key.event].name, key.time);
        return events;
    };
    for (auto clip : clips::Cooking) {
        const auto* animation = rig->FindAnimation(clip);
        ASSERT_NE(animation, nullptr) << clip;
        EXPECT_GT(animation->duration, 0.5f) << clip;
        for (const auto& [event, time] : eventsOf(clip))
            EXPECT_NE(CookingEventSound(event, false), CookingAudioEnum::Punch_02)
                << clip << " fires " << event << ", a punch over falling food";
    }
    for (auto clip : clips::Eating) {
        const auto* animation = rig->FindAnimation(clip);
        ASSERT_NE(animation, nullptr) << clip;
        EXPECT_GT(animation->duration, 0.5f) << clip;
    }
    struct Sounded {
        std::string_view clip, event;
        CookingAudioEnum sound;
        float at;  // seconds, or below zero for anywhere
    } sounded[] = {
        // The food's first jump meets Tibo as he strikes: after 0.70 s for the head, 1.56 s the spoon.
        {clips::BeatsHead, clips::KickEvent, CookingAudioEnum::Karate_kick, 0.7f},
        {clips::BeatsSpoon, clips::KickEvent, CookingAudioEnum::Karate_kick, 1.56f},
        {clips::Sneezes, clips::SneezeEvent, CookingAudioEnum::Sneezing_1, -1},
        {clips::TastesSpicy, clips::BurpEvent, CookingAudioEnum::Eructation_with_fire, -1},
        {clips::Thirst, clips::DrinkEvent, CookingAudioEnum::Drink_short, -1},
    };
    for (const auto& s : sounded) {
        const auto events = eventsOf(s.clip);
        ASSERT_EQ(events.size(), 1u) << s.clip;
        EXPECT_EQ(events[0].first, s.event) << s.clip;
        if (s.at > 0) EXPECT_NEAR(events[0].second, s.at, 0.1f) << s.clip;
        const auto sound =
            s.event == clips::KickEvent ? CookingEventSound(events[0].first, true) : EatingEventSound(events[0].first);
        EXPECT_EQ(sound, s.sound) << s.clip;
    }
}

}  // namespace
}  // namespace games::cooking
