#include "engine/physics/collider.hpp"
#include "games/elements/cards/flash_card.hpp"
#include "games/elements/cards/touch_swipe_detector.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::cards {
namespace {

class TouchSwipeDetectorTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        detector = &Create("Swipes").AddComponent<TouchSwipeDetector>();
        detector->_camera = camera;
        detector->Swipe.Add([this](Direction direction) { seen.push_back(engine::EnumName(direction)); });
        detector->ClickOnCard.Add([this](FlashCard* card) { seen.push_back("card " + card->Owner().Name()); });
        detector->SetActiveInput(true);
        // A card at the world's origin, in the middle of the screen (320, 180), one unit wide.
        auto& card = Create("Card");
        card.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
        card.AddComponent<FlashCard>();
        Step();
    }
    static engine::TouchInput& Touches() { return SharedWindow().Touches(); }
    // A finger from `from` to `to` (window pixels, top left) over `frames` frames, then lifted.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, engine::TouchId id = 1) {
        Touches().Press(id, from);
        Step();
        for (int frame = 1; frame < frames; ++frame) {
            Touches().Move(id, from + (to - from) * (float(frame) / float(frames)));
            Step();
        }
        Touches().Release(id, to);
        Step();
    }

    TouchSwipeDetector* detector = nullptr;
    std::vector<std::string> seen;
};

// 60 frames a second: 12 frames are 0.2 s, 18 are the 0.3 s limit.
TEST_F(TouchSwipeDetectorTest, AQuickSidewaysDragIsASwipeItsWayAndASlowOrShortOneIsNot) {
    const glm::vec2 start{100, 300};
    struct Case {
        glm::vec2 travel;
        int frames;
        std::vector<std::string> expected;
    } cases[] = {
        {{-60, 0}, 12, {"Left"}}, {{60, 0}, 12, {"Right"}}, {{-60, 0}, 24, {}},
        {{-50, 0}, 12, {}},       {{51, 0}, 12, {"Right"}}, {{60, 0}, 18, {"Right"}},
        {{60, 0}, 19, {}},        {{10, -200}, 12, {}},     {{-80, 90}, 6, {"Left"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.travel.x << "," << c.travel.y << " in " << c.frames << " frames");
        seen.clear();
        Drag(start, start + c.travel, c.frames);
        Step();
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(TouchSwipeDetectorTest, ATouchOnACardIsAClickAtOnceAndNeverASwipe) {
    Touches().Press(1, {320, 180});
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"card Card"}) << "before the finger is lifted";
    Touches().Move(1, {200, 180});
    Step();
    Touches().Release(1, {200, 180});
    Step(2);
    EXPECT_EQ(seen, std::vector<std::string>{"card Card"});

    // A tap that begins and ends within one frame still reaches the card.
    Touches().Press(2, {330, 170});
    Touches().Release(2, {330, 170});
    Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"card Card", "card Card"}));

    // Off the card, the same drag swipes.
    Drag({320, 40}, {200, 40}, 6);
    EXPECT_EQ(seen.back(), "Left");
}

TEST_F(TouchSwipeDetectorTest, OnlyTheFirstFingerIsFollowed) {
    Touches().Press(1, {100, 300});
    Step();
    Drag({320, 180}, {200, 180}, 6, 2);  // a second finger lands on the card and swipes
    EXPECT_TRUE(seen.empty());
    Touches().Move(1, {200, 300});
    Step();
    Touches().Release(1, {200, 300});
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"Right"});

    // When the first finger lifts, the one left is not taken up in mid-touch.
    seen.clear();
    Touches().Press(1, {100, 300});
    Step();
    Touches().Press(2, {500, 300});
    Step();
    Touches().Release(1, {100, 300});
    Step();
    Touches().Move(2, {400, 300});
    Step();
    Touches().Release(2, {400, 300});
    Step();
    EXPECT_TRUE(seen.empty());
}

TEST_F(TouchSwipeDetectorTest, InputOffIgnoresTouchesAndDropsTheOneUnderWay) {
    detector->SetActiveInput(false);
    Drag({100, 300}, {200, 300}, 6);
    Drag({320, 180}, {320, 180}, 2);
    EXPECT_TRUE(seen.empty()) << "off: neither swipes nor cards";

    detector->SetActiveInput(true);
    Touches().Press(1, {100, 300});
    Step();
    detector->SetActiveInput(false);
    Touches().Move(1, {200, 300});
    Step();
    detector->SetActiveInput(true);
    Touches().Release(1, {200, 300});
    Step();
    EXPECT_TRUE(seen.empty()) << "a touch dropped by switching off does not end as a swipe";

    Drag({100, 300}, {200, 300}, 6);
    EXPECT_EQ(seen, std::vector<std::string>{"Right"});
}

// A game's touches may come from a list of their own (a playthrough's): given that source, the
// detector follows it and no longer the window's.
TEST_F(TouchSwipeDetectorTest, ASourceOfTouchesTakesThePlaceOfTheWindows) {
    engine::TouchInput own;
    detector->SetTouchSource({&own, [] { return ScreenSize; }});
    Touches().Press(1, {320, 180});
    Step();
    Touches().Release(1, {320, 180});
    Step();
    EXPECT_TRUE(seen.empty()) << "the window's touch reached the detector";
    own.Press(1, {320, 180});
    Step();
    own.Release(1, {320, 180});
    own.NextFrame();
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"card Card"});
}

}  // namespace
}  // namespace games::cards
