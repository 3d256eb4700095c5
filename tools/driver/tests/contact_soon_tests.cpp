// The note after feedback was sent, shown again and again over game selection as a parent sending
// feedback twice would see it: each showing draws its way out at full strength and leaves by touch.
// Pictures go to $PELLO_PICTURES when set.
#include "app/testing/app_touch_test.hpp"
#include "engine/core/log.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"

namespace driver {
namespace {

using ui::core::ScreenType;
using ui::shared_screens::WeWillContactYouSoonCloseButtonType;

class ContactSoonTest : public app::testing::AppTouchTest {};

TEST_F(ContactSoonTest, EveryShowingDrawsItsWayOutAtFullStrengthAndLeavesByTouch) {
    Launch(5);
    Steps(6);
    engine::Log::ResetCounts();

    // Home twice in a row, then the plain close, then home after the close.
    const std::vector<std::pair<WeWillContactYouSoonCloseButtonType, const char*>> showings{
        {WeWillContactYouSoonCloseButtonType::Home, "Home"},
        {WeWillContactYouSoonCloseButtonType::Home, "Home"},
        {WeWillContactYouSoonCloseButtonType::Close, "Ok"},
        {WeWillContactYouSoonCloseButtonType::Home, "Home"}};
    int showing = 0;
    for (auto [type, name] : showings) {
        SCOPED_TRACE(fmt::format("showing {} ({})", ++showing, name));
        Menu().MainContext()->ShowScreen(engine::EnumKey(ScreenType::WeWillContactYouSoon),
                                         std::make_shared<ui::shared_screens::WeWillContactYouSoonScreenData>(
                                             "Feedback", ScreenType::GameSelection, type));
        Steps(0.5f);
        auto* button = Shown(name);
        ASSERT_TRUE(button);
        auto* look = button->GetComponent<engine::UiImage>();
        ASSERT_TRUE(look);
        EXPECT_FLOAT_EQ(look->color.a, 1.0f) << "the way out is drawn at full strength";
        EXPECT_TRUE(button->GetComponent<engine::Button>()->IsInteractable());
        app->Step(1 / 60.0f, true);
        engine::testing::SaveTestPicture(app->Screenshot(), fmt::format("contact_soon_showing_{}", showing));
        Tap(*button);
        Steps(0.5f);
        EXPECT_FALSE(Shown("WeWillContactYouSoon")) << "the tap closes the note";
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
