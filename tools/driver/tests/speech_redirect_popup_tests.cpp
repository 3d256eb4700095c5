// The speech test's offer over the printables area, opened through the menu's screen system as the
// area's coordinator asks for it (the shipped settings leave the offer off), at every shape: it fits
// with fingertip buttons, next time closes it by touch, and take the test opens the test's form.
// Pictures go to $PELLO_PICTURES when set.
#include "app/testing/app_touch_test.hpp"
#include "engine/core/log.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/ui/event_system.hpp"
#include "tools/driver/layout_check.hpp"

namespace driver {
namespace {

using ui::core::ScreenType;

class SpeechRedirectOfferTest : public app::testing::AppTouchTest {
protected:
    void Offer() {
        Menu().MainContext()->ShowScreen(engine::EnumKey(ScreenType::PrintablesPopupSpeechRedirect),
                                         std::make_shared<ui::core::ScreenData>("Printables"));
        Steps(0.5f);
    }
};

TEST_F(SpeechRedirectOfferTest, TheOfferFitsAtEveryShapeClosesByTouchAndOpensTheForm) {
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        app.reset();
        Launch(5);
        Steps(6);
        engine::Log::ResetCounts();
        Offer();
        ASSERT_TRUE(Shown("PrintablesPopupSpeechRedirect"));
        app->Step(1 / 60.0f, true);
        auto faults = FindLayoutFaults(engine::EventSystem::Current(), {.leastTarget = LayoutCheck::GrownUpsTarget});
        EXPECT_TRUE(faults.empty()) << Describe(faults);
        engine::testing::SaveTestPicture(app->Screenshot(), fmt::format("speech_redirect_{}x{}", size.x, size.y));

        auto* next = Shown("NextTime");
        ASSERT_TRUE(next);
        Tap(*next);
        Steps(0.5f);
        EXPECT_FALSE(Shown("PrintablesPopupSpeechRedirect")) << "next time closes the offer";
        EXPECT_FALSE(Shown("WebView")) << "next time opens nothing";
        EXPECT_EQ(engine::Log::ErrorCount(), 0);

        Offer();
        auto* take = Shown("TakeTest");
        ASSERT_TRUE(take);
        Tap(*take);
        Steps(0.5f);
        EXPECT_TRUE(Shown("WebView")) << "take the test opens the form";
    }
}

}  // namespace
}  // namespace driver
