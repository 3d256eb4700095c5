// The small parts of the onboarding views: the header cloud, milestone items, the guarded
// activator, the policy text's links, and the avatar shown on a flow screen.
#include "core/profiles/testing/profiles_fakes.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/onboarding/onboarding_flow_presenters.hpp"
#include "screens/onboarding/onboarding_view_elements.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "ui/buttons/effects.hpp"
#include "ui/tools/press_guard.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

// Tests hold this through a shared pointer and read `runs` after the item has used it; Reset
// leaves the count alone, so it reflects Execute calls alone.
class CountedEffect final : public ui::buttons::IEffect {
public:
    void Execute() override { ++runs; }
    void Reset() override {}
    int runs = 0;
};

class ViewElementsTest : public testing::ViewTest {
protected:
    engine::SceneObject& Top(const std::string& name) { return scenes->ActiveScene().CreateObject(name); }
};

TEST_F(ViewElementsTest, TheCloudGathersItsDecorationsAndAShowThatInterruptsAHideBringsThemBack) {
    auto& cloudObject = Top("Cloud");
    // Visuals keeps its own position unset, so a decoration's world position should be the cloud's
    // plus its own offset: the star at (100+30, 50+20) and the moon at (100-40, 50+10).
    cloudObject.GetTransform().SetPosition({100, 50, 0});
    auto& visuals = Child(cloudObject, "Visuals");
    auto& star = Child(visuals, "Star");
    star.GetTransform().SetLocalPosition({30, 20, 0});
    auto& moon = Child(visuals, "Moon");
    moon.GetTransform().SetLocalPosition({-40, 10, 0});
    auto& group = cloudObject.AddComponent<engine::CanvasGroup>();
    auto& cloud = Attach<CloudController>(cloudObject, [&](CloudController& c) {
        c.cloudVisualContainer = &visuals;
        c.visualCanvasGroup = &group;
    });
    // The size is asserted first because the next line indexes the list. Entries are expected in
    // child order and in world space, hence the star's (130, 70) and not its local (30, 20).
    ASSERT_EQ(cloud.VisualElementPositions().size(), 2u);
    EXPECT_EQ(cloud.VisualElementPositions()[0], glm::vec3(130, 70, 0));

    // No frame runs between the call and the checks, so with `true` the end state must be there on
    // return. A local position of zero means the star sits at the container's origin.
    cloud.Hide(true);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(star.GetTransform().LocalPosition(), glm::vec3(0));
    cloud.Show(true);
    EXPECT_EQ(moon.GetTransform().Position(), glm::vec3(60, 60, 0));

    // Without the argument the hide takes time. After 0.1 s the alpha must lie strictly between 0
    // and 1, which proves that the following Show really starts in the middle of the hide.
    cloud.Hide();
    RunFor(0.1f);
    EXPECT_GT(group.alpha, 0);
    EXPECT_LT(group.alpha, 1);
    cloud.Show();
    // The show has to finish within 0.5 s and end at the recorded places, not at those where the
    // interrupted hide left the decorations. The tweened positions get a tolerance of 0.01.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_NEAR(star.GetTransform().Position().x, 130, 0.01);
    EXPECT_NEAR(moon.GetTransform().Position().y, 60, 0.01);
}

TEST_F(ViewElementsTest, MilestoneItemsPlayTheEffectsOfTheirStateAndShowTheirIcon) {
    auto normal = std::make_shared<CountedEffect>();
    auto selected = std::make_shared<CountedEffect>();
    auto completed = std::make_shared<CountedEffect>();
    auto& object = Top("Milestone");
    auto& icon = Label(Child(object, "Icon"));
    auto& item = Attach<AnimatedMilestoneItem>(object, [&](AnimatedMilestoneItem& m) {
        m.normalState = {normal};
        // The null entry checks that an unfilled slot in a state's list is passed over while the
        // effect beside it still runs.
        m.selectedState = {selected, nullptr};
        m.completedState = {completed};
        m.iconText = &icon.Text();
    });
    // The counts below are totals over this whole loop: five updates lead to four runs, so None
    // and the undeclared value 9 are covered by them too.
    for (auto state : {MilestoneItemState::None, MilestoneItemState::Normal, MilestoneItemState::Selected,
                       MilestoneItemState::Completed, static_cast<MilestoneItemState>(9)})
        item.UpdateState(state);
    EXPECT_EQ(normal->runs, 2);
    EXPECT_EQ(selected->runs, 1);
    EXPECT_EQ(completed->runs, 1);
    item.SetIconText(3);
    EXPECT_EQ(icon.Text().Text(), "<sprite name=3>");
}

TEST_F(ViewElementsTest, TheActivatorSwitchesANextFrameUnlessAGuardedControlIsHeld) {
    auto& object = Top("Activator");
    auto& target = Top("Target");
    auto& guard = Attach<ui::tools::PressGuard>(Child(object, "Guard"));
    auto& activator = Attach<GameObjectActivator>(object, [&](GameObjectActivator& a) {
        a.pressGuards = {&guard};
        a.gameObject = &target;
        // This is the state the target must take when the activator is disabled, whatever was
        // requested before; the last block relies on it being the opposite of the current state.
        a.gameObjectStateOnDisable = true;
    });
    activator.UpdateActive(false);
    EXPECT_TRUE(target.ActiveSelf());  // not yet
    RunFor(Step * 2);
    EXPECT_FALSE(target.ActiveSelf());

    // The press spans the request and the two steps after it, so the guard is held when the
    // deferred switch comes due. The two steps after the release would reveal a switch that was
    // merely postponed.
    engine::PointerEventData press;
    guard.OnPointerDown(press);
    activator.UpdateActive(true);
    RunFor(Step * 2);
    guard.OnPointerUp(press);
    RunFor(Step * 2);
    EXPECT_FALSE(target.ActiveSelf());  // dropped, also after the release

    // No frame runs before the check, so the state for disabling must be applied at once and not
    // through the deferred path.
    activator.SetEnabled(false);
    EXPECT_TRUE(target.ActiveSelf());
}

TEST_F(ViewElementsTest, ThePolicyTextReportsTheLinkUnderATapAndNothingElsewhere) {
    auto& textObject = Top("Policy");
    auto& rect = textObject.AddComponent<engine::RectTransform>();
    // The rect gets its size before the text is fitted to it, and the fit comes before the layout
    // is read, since the taps below are computed from the laid out characters.
    rect.SetRootSize({700, 80});
    auto& label = Label(textObject);
    label.Text().SetText("Read our <link=terms>Terms of Use</link> first");
    label.Text().FitToRect();
    auto& policy = Attach<PolicyComponent>(textObject);
    std::vector<std::string> clicked;
    policy.Clicked.Add([&](const std::string& id) { clicked.push_back(id); });

    const auto& layout = label.Text().Label().Layout();
    ASSERT_FALSE(layout.links.empty());
    // `characterBegin` gives the first character inside the link, while character 0 is the "R" of
    // "Read", which lies outside it.
    auto& first = layout.characters.at(static_cast<size_t>(layout.links[0].characterBegin));
    auto& plain = layout.characters.at(0);
    for (auto* cell : {&first, &plain}) {
        engine::PointerEventData tap;
        // The mean of two opposite corners is the middle of the cell: (10, 0) and (20, 12) give
        // (15, 6). Adding the rect's first world corner turns that into the position of the tap.
        glm::vec2 centre = (cell->corners[0] + cell->corners[2]) * 0.5f;
        tap.position = glm::vec2(rect.WorldCorners()[0]) + centre;
        policy.OnPointerClick(tap);
    }
    // Two taps must leave one entry, and it is the link's id, not its visible words "Terms of
    // Use".
    EXPECT_EQ(clicked, std::vector<std::string>{"terms"});
}

class Icons final : public core::profiles::IChildrenDataProvider {
public:
    const std::vector<std::string>& GetIconIds() const override { return _ids; }
    engine::Ref<engine::Sprite> GetIcon(std::string_view id) override {
        // The id arrives as a view, so it is copied into a string that stays valid after the call.
        asked.emplace_back(id);
        return sprite;
    }
    std::string GetDefaultIconId() const override { return {}; }
    std::string GetDefaultName() const override { return {}; }
    bool IsDefaultName(std::string_view) const override { return false; }
    // Pictures need a drawing context; the test follows which icon is asked for.
    engine::Ref<engine::Sprite> sprite;
    std::vector<std::string> asked;

private:
    std::vector<std::string> _ids;
};

TEST_F(ViewElementsTest, TheAvatarPresenterShowsTheFirstChildsAvatarWhenThereIsOne) {
    auto& image = Top("Avatar").AddComponent<engine::UiImage>();
    auto icons = std::make_shared<Icons>();
    auto profiles = std::make_shared<core::profiles::testing::OneProfile>();
    auto presenter = engine::New<OnboardingAvatarPresenter>();
    presenter->Construct(&image, icons, profiles);
    presenter->Initialize();
    // With no child set up yet, Initialize must not ask for an icon at all.
    EXPECT_TRUE(icons->asked.empty());
    profiles->Child("Mia", 4);
    // The first profile is kept here because `profiles->profile` is used for Leo after the next
    // call.
    auto first = profiles->profile;
    profiles->Child("Leo", 6);
    // Only the second child is given "fox", so the single request for "bear" shows that the first
    // entry of the list decides, not the profile handled last.
    profiles->profile->GetData<core::profiles::UserData>()->SetIconName("fox");
    profiles->list = {first, profiles->profile};
    presenter->Initialize();
    EXPECT_EQ(icons->asked, std::vector<std::string>{"bear"});

    // Nothing is assigned to the installer, so Install must throw. FAIL() is reached only if it
    // returns normally, and the whole message is compared, not just the exception's type.
    OnboardingAvatarPresenterInstaller installer;
    engine::Container container;
    try {
        installer.Install(container);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  "[OnboardingAvatarPresenterInstaller] The avatar is empty. Please validate the screen template");
    }
}

}  // namespace
}  // namespace screens::onboarding
