// A screen's views: drawn in code on new objects beside the screens' root, made for the screen's
// size and removed on disposal, or made from templates; asked by key or by screen type; a key or a
// screen it was not given fails naming what it has, and a failed drawing leaves nothing behind.
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_views.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace ui::core {
namespace {

// Card and Note differ only in type, so asking for a Note where a Card was drawn can fail for no
// other reason.
class Card final : public BaseScreenView {};
class Note final : public BaseScreenView {};

// Makes a Card on a new object for every template key.
class Templates final : public IViewFactory {
public:
    explicit Templates(engine::Scene& scene) : _scene(scene) {}
    std::vector<std::string> asked;
    void Dispose() override {}

protected:
    // The key is noted before the object is made; the parent and the lookup are not used. The
    // object takes the key as its name.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*, const ViewLookup&) override {
        asked.push_back(key);
        return &_scene.CreateObject(key).AddComponent<Card>();
    }

private:
    engine::Scene& _scene;
};

class ScreenViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        screens = engine::Handle<engine::SceneObject>(&scenes.ActiveScene().CreateObject("Screens"));
        // Notes the size it was called with, so a test can see what screen the drawing was made
        // for.
        auto draw = [this](engine::SceneObject& object, glm::ivec2 screen) {
            drawnFor = screen;
            object.AddComponent<Card>();
        };
        // "bare" adds no component on purpose: it is a drawing that runs without error but yields
        // no view.
        views = ScreenViews::Drawn(screens, {{"card", draw}, {"bare", [](engine::SceneObject&, glm::ivec2) {}}});
    }
    // The live roots of the scene other than the screens' root.
    std::vector<std::string> Drawn() {
        // The step lets destructions asked for earlier take place; roots still waiting to be
        // destroyed are left out below as well.
        runtime.Step(1 / 60.0f);
        std::vector<std::string> names;
        for (const auto& root : scenes.ActiveScene().Roots())
            if (root.Raw() != screens.TryGet() && !root->IsDestroyQueued()) names.push_back(root->Name());
        return names;
    }
    // Returns the message, or an empty text if nothing was thrown, so comparing with an expected
    // message also fails when there was no error.
    static std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    // The order of these members matters. They are destroyed from the last to the first, so views
    // goes while the scene and the runtime still exist, and it removes its objects from that scene
    // as it goes.
    engine::Runtime runtime{engine::New<engine::SteppedClock>()};
    engine::SceneManager scenes{runtime};
    engine::Handle<engine::SceneObject> screens;
    std::shared_ptr<ScreenViews> views;
    glm::ivec2 drawnFor{0, 0};
};

TEST_F(ScreenViewsTest, EachViewIsDrawnOnANewRootForTheScreenAndDisposalRemovesThem) {
    auto* first = views->Create<Card>("card");
    auto* second = views->Create<Card>("card");
    ASSERT_TRUE(first && second);
    // One key asked for twice gives two objects, not one shared view.
    EXPECT_NE(&first->Owner(), &second->Owner());
    EXPECT_EQ(&first->Owner().GetScene(), &screens->GetScene());
    EXPECT_EQ(drawnFor, glm::ivec2(1280, 720)) << "the screen's size without a window";
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"card", "card"}));
    // One view is destroyed from outside first, so Dispose has to cope with an object that is
    // already on its way out while it removes the other.
    first->Owner().Destroy();
    views->Dispose();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(views->Create<Card>("card")) << "it draws again after disposal";
    // Dropping the last owner removes the view without a call to Dispose.
    views.reset();
    EXPECT_TRUE(Drawn().empty()) << "what it made goes with it";
}

TEST_F(ScreenViewsTest, AKeyOrAScreenItWasNotGivenOrAViewOfAnotherTypeThrowsAndLeavesNothing) {
    // The keys are listed in sorted order, though the fixture gave "card" before "bare".
    EXPECT_EQ(ErrorOf([&] { views->Create<Card>("thanks"); }), "No view 'thanks' is drawn here; there are: bare, card");
    // In these two calls the drawing itself succeeds, and only then is the wanted type not found:
    // first a Card where a Note was asked for, then nothing at all.
    EXPECT_THROW(views->Create<Note>("card"), std::logic_error);
    EXPECT_THROW(views->Create<Card>("bare"), std::logic_error);
    EXPECT_EQ(ErrorOf([&] { views->Create<Card>(ScreenType::ParentalGate); }),
              "No view is given to the screen ParentalGate");
    // Covers all the failures above: the objects made for "card" and "bare" must be gone again.
    EXPECT_TRUE(Drawn().empty());
    screens->Destroy();
    // After this frame the handle to the screens' root has no object, and Create must notice that
    // and throw.
    runtime.Step(1 / 60.0f);
    EXPECT_THROW(views->Create<Card>("card"), std::logic_error) << "the screens' root is gone";
    EXPECT_THROW(ScreenViews::Drawn(screens, {}), std::invalid_argument);
    EXPECT_THROW(ScreenViews::Drawn(screens, {{"card", nullptr}}), std::invalid_argument);
    // A missing function or factory is refused when the views are set up, not at the first Create.
    EXPECT_THROW(ScreenViews::DrawnByKey(screens, nullptr), std::invalid_argument);
    EXPECT_THROW(ScreenViews::FromTemplates(nullptr), std::invalid_argument);
}

TEST_F(ScreenViewsTest, AScreenTypeGetsTheViewOfItsKeyDrawnOrFromItsTemplate) {
    // Ties the screen type to a key; the drawn object's name below shows that the key was used.
    views->ForScreen(ScreenType::ParentalGate, "card");
    auto* gate = views->Create<Card>(ScreenType::ParentalGate);
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->Owner().Name(), "card");

    auto templates = std::make_shared<Templates>(scenes.ActiveScene());
    // ForScreen returns the views, so it can be chained. The list of asked keys shows the screen
    // type turned into "onboarding_screen", while "tab_bar", given as a key, passes unchanged.
    auto fromTemplates = ScreenViews::FromTemplates(templates)->ForScreen(ScreenType::OnBoarding, "onboarding_screen");
    EXPECT_TRUE(fromTemplates->Create<Card>(ScreenType::OnBoarding));
    EXPECT_TRUE(fromTemplates->Create<Card>("tab_bar"));
    EXPECT_EQ(templates->asked, (std::vector<std::string>{"onboarding_screen", "tab_bar"}));

    // One drawing for every key: a family of views.
    std::vector<std::string> keys;
    // With no list of keys to check against, the key goes to the function, which decides what to
    // draw.
    auto family =
        ScreenViews::DrawnByKey(screens, [&](const std::string& key, engine::SceneObject& object, glm::ivec2) {
            keys.push_back(key);
            object.AddComponent<Note>();
        });
    EXPECT_TRUE(family->Create<Note>("info_a"));
    EXPECT_TRUE(family->Create<Note>("info_b"));
    EXPECT_EQ(keys, (std::vector<std::string>{"info_a", "info_b"}));
}

}  // namespace
}  // namespace ui::core
