/*
 * Checks the card's states, timings and sounds without art files: pictures are single-colour
 * squares, the skeleton is written as text, and a fake controller records what is played. The
 * fixture assembles the card by hand, filling the handles that a scene would fill through Fields.
 * Each test then deals a content with Show, taps with TapOn and moves time on with Step and
 * Seconds, so the expected moments follow from the durations in FlashCard.
 */
#include "engine/render/texture.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "games/elements/cards/flash_card.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace games::cards {
namespace {

// Makes a new sprite on each call, so tests can tell pictures apart by reference, whatever their
// colour.
engine::Ref<engine::Sprite> Picture(glm::u8vec4 colour) {
    return engine::Sprite::Whole(engine::Texture::FromImage(engine::Image(8, 8, colour)));
}

// A one-bone rig whose "idle_2" and "active animation" fire "sound" halfway.
engine::Ref<engine::SkeletonData> Rig(float activeSeconds) {
    // The last rotate key gives an animation its length: with activeSeconds 1.2 the event comes at
    // 0.6 s and the end at 1.2 s.
    std::string animations;
    for (auto [name, seconds] : {std::pair{"idle_2", 0.5f}, std::pair{"active animation", activeSeconds}}) {
        if (!animations.empty()) animations += ",";
        animations += fmt::format(
            R"("{}": {{"bones": {{"root": {{"rotate": [{{"time": 0, "value": 0}}, {{"time": {}, "value": 4}}]}}}},
               "events": [{{"time": {}, "name": "sound"}}]}})",
            name, seconds, seconds / 2);
    }
    // Doubled braces are fmt's escape for single ones; the innermost pair takes the joined
    // animations.
    return engine::ReadSkeletonData(
        fmt::format(R"({{"bones": [{{"name": "root"}}], "slots": [], "skins": [{{"name": "default"}}],
        "events": {{"sound": {{}}}}, "animations": {{{}}}}})",
                    animations),
        "card.json");
}

class FlashCardTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        auto& root = Create("Card");
        card = &root.AddComponent<FlashCard>();
        // A null parent stands for the card's root.
        auto sprite = [&](const std::string& name, engine::SceneObject* parent) -> engine::SpriteRenderer& {
            return Create(name, parent ? parent : &root).AddComponent<engine::SpriteRenderer>();
        };
        card->_background = &sprite("Background", nullptr);
        card->_pictureSprite = &sprite("Picture", nullptr);
        auto& skeleton = Create("Skeleton", &root);
        // Starts inactive so that a test can see SetSpineAnimation switch it on, and SetSprite
        // leave it off.
        skeleton.SetActive(false);
        card->_skeleton = &skeleton.AddComponent<engine::SkeletonAnimation>();
        card->_giftWrap = &sprite("Wrap", nullptr);
        auto& bowRibbons = Create("BowRibbons", &root);
        card->_bowRibbonsParent = &bowRibbons;
        card->_bow = &sprite("Bow", &bowRibbons);
        card->_ribbons = {&sprite("Ribbon1", &bowRibbons), &sprite("Ribbon2", &bowRibbons)};
        auto particles = [&](const std::string& name) -> engine::ParticleSystem& {
            auto& system = Create(name, &root).AddComponent<engine::ParticleSystem>();
            // Without this, IsPlaying could be true before the card has called Play.
            system.playOnEnable = false;
            system.loop = false;
            return system;
        };
        card->_rippedGiftParticles = &particles("Ripped");
        card->_bigParticles = &particles("Big");
        card->Initialize(audio);
        intact = Picture({200, 40, 40, 255});
        torn = Picture({120, 20, 20, 255});
        Step();
    }
    std::shared_ptr<GiftWrapData> Wrap() { return std::make_shared<GiftWrapData>(intact, scheme); }
    void Show(const std::shared_ptr<GiftWrapData>& data, bool breaking, int index = 0) {
        card->SetData(FlashCardsAudioEnum::Tap_14, index, data, background, breaking);
    }
    // What the flash-cards part does on a tap: the state goes down, then the view animates.
    engine::Ref<engine::Sequence> TapOn(const std::shared_ptr<GiftWrapData>& data) {
        data->DecreaseGiftState(torn);
        return card->UpdateGiftWrap(data, true);
    }
    // Both ways of hiding count: the single step deactivates the parent, the breaking sequence
    // scales it to 0.
    bool BowShown() const {
        return card->_bowRibbonsParent->ActiveSelf() && card->_bowRibbonsParent->GetTransform().LocalScale().x > 0;
    }
    // Keeps the tearing sounds alone; a content's own sound, such as Effects.Tap_14, is left out.
    std::vector<std::string> Breaks() const {
        std::vector<std::string> breaks;
        for (const auto& sound : audio->played)
            if (sound.starts_with("Effects.Breaking_up_")) breaks.push_back(sound);
        return breaks;
    }

    std::shared_ptr<fun::testing::FakeAudioController> audio = std::make_shared<fun::testing::FakeAudioController>();
    FlashCard* card = nullptr;
    engine::Ref<engine::Sprite> intact, torn;
    // Bow, wrap and ribbon in that order, all different, so a mixed-up tint fails. The alpha of 1
    // is what a faded wrap must return to.
    GiftWrapColors scheme{{1, 0.8f, 0, 1}, {0.9f, 0.2f, 0.3f, 1}, {0.2f, 0.4f, 1, 1}};
    glm::vec4 background{0.6f, 0.9f, 0.6f, 1};
};

TEST_F(FlashCardTest, EachTapTakesTheWrapsStateOneStepDownToOpened) {
    auto second = Picture({0, 0, 0, 255});
    GiftWrapData data(intact, {});
    EXPECT_EQ(data.State, GiftState::Intact);
    struct Case {
        GiftState after;
        bool takesSprite;
    } steps[] = {{GiftState::Damaged, true}, {GiftState::Opened, true}, {GiftState::Opened, false}};
    // The third step finds the wrap already Opened, where both the state and the picture must
    // hold.
    for (const auto& step : steps) {
        auto sprite = Picture({1, 2, 3, 255});
        auto before = data.CurrentSprite;
        data.DecreaseGiftState(sprite);
        EXPECT_EQ(data.State, step.after);
        EXPECT_EQ(data.CurrentSprite == sprite, step.takesSprite);
        if (!step.takesSprite) EXPECT_EQ(data.CurrentSprite, before);
    }
    data.SetClear();
    data.DecreaseGiftState(second);
    EXPECT_EQ(data.State, GiftState::Clear);
    EXPECT_EQ(data.CurrentSprite, second) << "a clear wrap still takes the picture";
}

TEST_F(FlashCardTest, AContentShowsItsColoursAndItsWrapAsItsStateStands) {
    auto data = Wrap();
    Show(data, false, 4);
    EXPECT_EQ(card->ContentIndex(), 4);
    EXPECT_EQ(card->_background->style.tint, background);
    EXPECT_EQ(card->_giftWrap->style.tint, scheme.GiftWrapColor);
    EXPECT_EQ(card->_rippedGiftParticles->startColor, scheme.GiftWrapColor);
    EXPECT_EQ(card->_bow->style.tint, scheme.BowColor);
    for (auto& ribbon : card->_ribbons) EXPECT_EQ(ribbon->style.tint, scheme.RibbonColor);
    EXPECT_TRUE(card->WrapShown());
    EXPECT_TRUE(BowShown());
    // SetData checks the wrap data before it changes anything.
    EXPECT_THROW(card->SetData(FlashCardsAudioEnum::Tap_14, 0, nullptr, background, false), std::invalid_argument);
}

TEST_F(FlashCardTest, OneTapPopsTheWrapOffInHalfASecondAndItStaysOff) {
    auto data = Wrap();
    Show(data, false);
    auto pop = TapOn(data);
    EXPECT_EQ(data->State, GiftState::Clear) << "at once";
    EXPECT_FLOAT_EQ(pop->Duration(), 0.5f);
    // The squeeze ends at 0.3 s; the tolerance allows for the frame that crosses into the bulge.
    Seconds(0.3f);
    EXPECT_NEAR(card->GetTransform().LocalScale().x, FlashCard::SqueezeScale, 0.02f);
    EXPECT_TRUE(card->WrapShown()) << "the wrap goes at the bulge";
    // Brings the total to 0.55 s, just past the 0.5 s of the whole change.
    Seconds(0.25f);
    EXPECT_FALSE(pop->IsActive());
    EXPECT_FALSE(card->WrapShown());
    EXPECT_FALSE(card->_bowRibbonsParent->ActiveSelf());
    EXPECT_TRUE(card->_bigParticles->IsPlaying());
    EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(card->_giftWrap->sprite, nullptr) << "this mode never changes the wrap's picture";
    EXPECT_TRUE(Breaks().empty());

    // Shown again later (on this view or another), the content stays unwrapped; a new one is wrapped.
    Show(Wrap(), false, 1);
    EXPECT_TRUE(card->WrapShown());
    Show(data, false);
    EXPECT_FALSE(card->WrapShown());
    // The state is Clear here, so even with afterTap set the sequence stays empty.
    auto nothing = card->UpdateGiftWrap(data, true);
    Step();
    EXPECT_FALSE(nothing->IsActive()) << "nothing to animate completes with the next tweens' update";
}

TEST_F(FlashCardTest, TheBreakingSequenceTearsThenFadesTheWrapWithSoundsThatDoNotRepeat) {
    auto data = Wrap();
    Show(data, true);
    EXPECT_TRUE(card->WrapShown());
    EXPECT_TRUE(BowShown());
    EXPECT_EQ(card->_giftWrap->sprite, intact);

    auto tear = TapOn(data);
    EXPECT_EQ(data->State, GiftState::Damaged);
    EXPECT_EQ(card->_giftWrap->sprite, torn);
    EXPECT_FALSE(BowShown()) << "the bow drops at once";
    EXPECT_TRUE(card->_rippedGiftParticles->IsPlaying());
    EXPECT_FLOAT_EQ(tear->Duration(), FlashCard::BowDropSeconds);
    EXPECT_EQ(Breaks().size(), 1u);
    Seconds(0.5f);
    EXPECT_FALSE(tear->IsActive());

    auto fade = TapOn(data);
    EXPECT_EQ(data->State, GiftState::Opened);
    // Half of the 0.3 s fade, so the alpha must lie strictly between 1 and 0.
    Seconds(0.15f);
    EXPECT_EQ(data->State, GiftState::Opened) << "until the fade ends";
    EXPECT_GT(card->_giftWrap->style.tint.a, 0);
    EXPECT_LT(card->_giftWrap->style.tint.a, 1);
    // At 0.35 s the fade has completed, and its callback has cleared the data and hidden the wrap.
    Seconds(0.2f);
    EXPECT_FALSE(fade->IsActive());
    EXPECT_EQ(data->State, GiftState::Clear);
    EXPECT_FALSE(card->WrapShown());
    EXPECT_EQ(Breaks().size(), 2u);

    // The state stays Clear, which leads to the branch that hides the wrap and plays nothing.
    auto again = TapOn(data);
    Step();
    EXPECT_FALSE(again->IsActive());
    EXPECT_FALSE(card->WrapShown()) << "further taps leave it hidden";
    EXPECT_EQ(Breaks().size(), 2u);

    // A faded view that receives an intact content shows the wrap fully again.
    auto next = Wrap();
    // SetData writes the whole tint, alpha included, which undoes the fade to 0.
    Show(next, true, 1);
    EXPECT_TRUE(card->WrapShown());
    EXPECT_FLOAT_EQ(card->_giftWrap->style.tint.a, 1);
    EXPECT_EQ(card->_giftWrap->sprite, intact);
    EXPECT_TRUE(BowShown());
    (void)TapOn(next);
    Seconds(0.5f);
    (void)TapOn(next);
    // Leaves the fade a third of the way through, with next still Opened.
    Seconds(0.1f);
    // Moving on in mid-fade finishes the fade's content first.
    Show(Wrap(), true, 2);
    // Clear without waiting, because SetData completed the fade and so ran its callback.
    EXPECT_EQ(next->State, GiftState::Clear);
    EXPECT_FLOAT_EQ(card->_giftWrap->style.tint.a, 1);
    // Long enough for the old fade to have reached its end, had it still been running.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(card->_giftWrap->style.tint.a, 1) << "no fade of the old content runs on";
    EXPECT_TRUE(card->WrapShown());

    // Two contents with two tears each make four sounds. All differ only if the random list deals
    // its four entries before repeating one.
    auto breaks = Breaks();
    EXPECT_EQ(std::set<std::string>(breaks.begin(), breaks.end()).size(), 4u) << "four tears, four sounds";
}

TEST_F(FlashCardTest, TheSkeletonIdlesOnceAndEachOfItsEventsPlaysTheContentsSound) {
    // Hooked before the content is dealt, which shows that the sound key is looked up as the event
    // fires.
    card->SetSpineAnimation(Rig(0.8f));
    EXPECT_TRUE(card->_skeleton->Owner().ActiveSelf());
    EXPECT_EQ(card->_skeleton->State().Current(0)->AnimationName(), FlashCard::IdleAnimationName);
    Show(Wrap(), false);
    // Passes the idle's event at 0.25 s once; the animation doesn't loop, so one sound is
    // expected.
    Seconds(0.4f);
    EXPECT_EQ(audio->played, std::vector<std::string>{"Effects.Tap_14"});

    // New data replaces the skeleton; the old one's events no longer reach the card.
    card->SetSpineAnimation(Rig(1.2f));
    // Replaces the new idle on track 0 before its event at 0.25 s, so just the active animation's
    // event at 0.6 s adds a sound.
    EXPECT_FLOAT_EQ(card->PlayActiveAnimation(), 1.2f);
    Seconds(1.3f);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"Effects.Tap_14", "Effects.Tap_14"}));
}

TEST_F(FlashCardTest, APictureContentReplacesOnlyTheSprite) {
    auto picture = Picture({10, 200, 10, 255});
    card->SetSprite(picture);
    EXPECT_EQ(card->_pictureSprite->sprite, picture);
    EXPECT_FALSE(card->_skeleton->Owner().ActiveSelf());
}

}  // namespace
}  // namespace games::cards
