/*
 * Plays the wave on rows of dots in a drawn window and checks its clock, its colours, its sizes
 * and its sparks. `Row` builds the scene and leaves the effect idle, so a test can change the
 * fields before `Play`. Time then passes by stepped frames of 1/60 s, and the checks read the dots
 * back from the effect itself.
 */
#include "engine/ui/ui_image.hpp"
#include "ui/buttons/dots_wave_effect.hpp"
#include "ui/core/testing/tap_fixture.hpp"

#include <gtest/gtest.h>

namespace ui::buttons {
namespace {

using ui::testing::Hex;

class DotsWaveTest : public ui::testing::TapTest {
protected:
    // A card with a row of `count` dots; returns the effect over them.
    std::shared_ptr<DotsWaveEffect> Row(int count, bool insideRect = true) {
        auto& root = CanvasRoot("Screen");
        auto& back = Create("Background", &root);
        engine::testing::PlaceRect(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        engine::testing::AddShape(back, Hex(0xFFF9EC));
        auto& row = Create("Row", &root);
        // Skipping this leaves the row without a placed rect, the case in which the last test
        // expects no sparks.
        if (insideRect) engine::testing::PlaceRect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 120});
        auto effect = std::make_shared<DotsWaveEffect>();
        effect->_inactiveColor = Hex(0xC9C4D6);
        effect->_activeColor = Hex(0x9B7BFF);
        for (int i = 0; i < count; ++i) {
            auto& dot = Create("Dot", &row);
            // Centres the row on its parent: five dots land at -88, -44, 0, 44 and 88, each 22
            // wide with a gap of 22.
            engine::testing::PlaceRect(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {(i - (count - 1) / 2.0f) * 44, 0}, {22, 22});
            effect->_dots.emplace_back(&engine::testing::AddShape(dot, effect->_inactiveColor, rounded));
        }
        return effect;
    }
    float Seconds(int frames) const { return frames / 60.0f; }
    // The added half rounds to the nearest frame; a product just under a whole number would
    // otherwise lose one to the cast.
    void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    bool Active(const std::shared_ptr<DotsWaveEffect>& effect, size_t dot) {
        // An exact comparison, so a dot whose colour is still between the two counts as not
        // active.
        return effect->_dots[dot]->color == effect->_activeColor;
    }
};

TEST_F(DotsWaveTest, FiveDotsStepEveryThreeQuartersOfASecondAndTheWaveEndsAfterTheLastMorph) {
    auto effect = Row(5);
    effect->Play();
    EXPECT_FLOAT_EQ(effect->StepDelay(), 0.75f);
    EXPECT_FLOAT_EQ(effect->ActiveDuration(), 3.0f);
    EXPECT_EQ(effect->SparkCount(), 20u);  // four for each dot, made at once
    // With a step of 0.75 s the dots turn at 0, 0.75, 1.5, 2.25 and 3 s: at 2.9 s the fourth has
    // turned and the fifth has not.
    RunSeconds(2.9f);
    EXPECT_TRUE(Active(effect, 3));
    EXPECT_FALSE(Active(effect, 4));
    EXPECT_GT(effect->_dots[3]->Rect().SizeDelta().y, 22);  // a bar now
    Shot("ui_dots_wave");
    RunSeconds(0.2f);
    EXPECT_TRUE(Active(effect, 4));
    int frames = 0;
    // The cap of 600 frames, 10 s, ends the loop when the wave does not, and the sum below then
    // misses its range.
    while (effect->IsPlaying() && frames < 600) {
        Step();
        ++frames;
    }
    // 3.1 s have passed before the loop, so it has to add about 3.4 s, or 204 frames, give or take
    // three.
    EXPECT_NEAR(3.1f + Seconds(frames), 6.5f, 0.05f);
    for (auto& dot : effect->_dots) EXPECT_EQ(dot->Rect().SizeDelta(), glm::vec2(22, 22));  // morphed back

    effect->Stop();
    EXPECT_EQ(effect->SparkCount(), 0u);
    EXPECT_FALSE(Active(effect, 0));
}

TEST_F(DotsWaveTest, AHalvedWaveSwingsTwiceAsFastAndOneDotSwingsForAllOfIt) {
    auto effect = Row(1);
    effect->_patterns = {{25, 55, 0.8f}};
    effect->_entryDuration = 0;
    effect->_waveDuration = 3;
    effect->Play();
    EXPECT_FLOAT_EQ(effect->StepDelay(), 3);
    EXPECT_FLOAT_EQ(effect->ActiveDuration(), 3);
    Step(13);  // 0.2 s: half of a period of 0.4 s, the top of the swing
    EXPECT_NEAR(effect->_dots[0]->Rect().SizeDelta().y, 55, 1);
    Step(12);  // a whole period: the bottom
    EXPECT_NEAR(effect->_dots[0]->Rect().SizeDelta().y, 25, 1);
    // 25 frames and 150 more make 2.92 s, just short of the 3 s wave.
    RunSeconds(2.5f);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(DotsWaveTest, PlayingAgainRestoresTheRowAndALoopPlaysUntilStopped) {
    auto effect = Row(3);
    effect->_waveDuration = 1;
    effect->_loop = true;
    effect->Play();
    RunSeconds(0.6f);
    auto& parent = effect->_dots[0]->Owner().Parent()->GetTransform();
    // Taken with the first play's sparks still among the children; a replay that left them behind
    // would raise the count.
    size_t before = parent.Owner().Children().size();
    effect->Play();  // the sparks in flight go, every dot rests again, from the first dot on
    Step();
    EXPECT_FALSE(Active(effect, 1));
    EXPECT_EQ(parent.Owner().Children().size(), before);  // old sparks destroyed, new ones made
    RunSeconds(5);
    EXPECT_TRUE(effect->IsPlaying());
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(DotsWaveTest, NoSparksWithoutAPlaceForThemAndNoDotsStillTakesTheWavesTime) {
    auto loose = Row(2, false);
    loose->Play();
    EXPECT_EQ(loose->SparkCount(), 0u);
    auto quiet = Row(2);
    quiet->_enableParticles = false;
    quiet->Play();
    EXPECT_EQ(quiet->SparkCount(), 0u);

    DotsWaveEffect* raw = nullptr;
    auto empty = std::make_shared<DotsWaveEffect>();
    raw = empty.get();
    empty->_waveDuration = 0.5f;
    empty->_morphDuration = 0.5f;
    empty->Play();
    // Half a second of wave and half of morph make 1 s: still playing at 0.9 s, over at 1.1 s.
    RunSeconds(0.9f);
    EXPECT_TRUE(raw->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_FALSE(raw->IsPlaying());
    EXPECT_EQ(raw->SparkCount(), 0u);
}

}  // namespace
}  // namespace ui::buttons
