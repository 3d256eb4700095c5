// A text whose links are what can be clicked, tapped on a drawn canvas.
#include "flows/screens/clickable_views.hpp"
#include "flows/screens/testing/tap_fixture.hpp"

namespace flows::screens {
namespace {

using ui::testing::Hex;

// Builds one text with two links, collects the views reported by Clicked, and turns link boxes
// into window positions that a test can tap.
class TextLinkViewTest : public testing::TapFlowTest {
protected:
    void SetUp() override {
        TapFlowTest::SetUp();
        root = &ScreenCanvas("Flow", nullptr, Hex(0xFFF4D6), "Before you start");
        auto& label = Label(*root, "Read the <link=privacy>privacy policy</link> and the <link=terms>terms</link>.", 26,
                            Hex(0x2E2A5A), {0, 0}, {600, 80});
        label.raycastTarget = true;
        view = &label.Owner().AddComponent<TextLinkClickableView>();
        view->Clicked.Add([this](IClickableView& clicked) { clicks.push_back(&clicked); });
        // LinkCentre reads the label's layout, so a frame passes before a test asks for it.
        Step();
    }
    // The middle of the link's first box, in pixels from the top left.
    glm::vec2 LinkCentre(size_t link) {
        auto& label = *view->Text;
        // A link or box index out of range throws here, so a text that lost its links fails
        // clearly instead of tapping a wrong place.
        auto box = label.Label().Layout().links.at(link).boxes.at(0);
        glm::vec2 origin = glm::vec2(label.Owner().RequireComponent<engine::RectTransform>().WorldCorners()[0]);
        glm::vec2 point = origin + (box.min + box.max) / 2.0f;
        // World y grows upwards and tap y downwards: in a window 720 high, a point at y 500 is
        // tapped at 220.
        return {point.x, SharedWindow().Size().y - point.y};
    }

    engine::SceneObject* root = nullptr;
    TextLinkClickableView* view = nullptr;
    std::vector<IClickableView*> clicks;
};

TEST_F(TextLinkViewTest, ATappedLinkIsKeptAndReportedPlainTextIsNotAndDisablingForgetsIt) {
    ASSERT_TRUE(view->Text.IsAlive()) << "the text on the same object";
    // Links are numbered in text order: 0 is privacy, 1 is terms.
    TapAt(LinkCentre(1));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], view);
    ASSERT_TRUE(view->LastClickedLink);
    EXPECT_EQ(view->LastClickedLink->Id, "terms");
    EXPECT_EQ(view->LastClickedLink->Text, "terms");
    EXPECT_LT(view->LastClickedLink->CharacterBegin, view->LastClickedLink->CharacterEnd);

    auto corner = glm::vec2(view->Text->Owner().RequireComponent<engine::RectTransform>().WorldCorners()[0]);
    // 8 in from the label's left edge and 40 up from its lower one, half of its height of 80;
    // subtracting both from the window height gives y from the top.
    TapAt({corner.x + 8, SharedWindow().Size().y - corner.y - 40});  // "Read": plain text
    EXPECT_EQ(clicks.size(), 1u) << "plain text raises nothing";
    EXPECT_EQ(view->LastClickedLink->Id, "terms") << "and keeps the link tapped before";

    TapAt(LinkCentre(0));
    EXPECT_EQ(view->LastClickedLink->Id, "privacy");
    EXPECT_EQ(view->LastClickedLink->Text, "privacy policy");

    view->SetIsEnabled(true);  // its current value: nothing changes
    EXPECT_TRUE(view->LastClickedLink);
    view->SetIsEnabled(false);
    EXPECT_FALSE(view->IsEnabled());
    EXPECT_FALSE(view->LastClickedLink) << "disabling forgets the link";
}

}  // namespace
}  // namespace flows::screens
