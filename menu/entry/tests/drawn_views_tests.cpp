// The factory of the menu's drawn views: each view on a new object of the menu scene, made for the
// screen's size and removed on disposal; a failed drawing leaves nothing behind.
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "menu/entry/drawn_views.hpp"
#include "services/testing/service_test.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace menu::entry {
namespace {

// The view the drawing function really adds for the key "card". It has no canvas and does nothing,
// since the tests look only at the objects and their lifetime.
class Card final : public engine::Component, public ui::core::IView {
public:
    engine::Canvas* Root() const override { return nullptr; }
    void Show() override {}
    void Hide() override {}
};

// A second view type that no key draws, so asking for it under "card" exercises the type mismatch.
class Note final : public engine::Component, public ui::core::IView {
public:
    engine::Canvas* Root() const override { return nullptr; }
    void Show() override {}
    void Hide() override {}
};

class DrawnViewsTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        screens = engine::Handle<engine::SceneObject>(&scenes->ActiveScene().CreateObject("Screens"));
        // Stands in for the real drawing with three outcomes: "card" adds a Card, "bare" succeeds
        // but adds no view, and another key throws. The size is recorded before the key is
        // checked.
        views.emplace(screens, [this](const std::string& key, engine::SceneObject& object, glm::ivec2 screen) {
            drawnFor = screen;
            if (key != "card" && key != "bare") throw std::invalid_argument("No view '" + key + "'");
            if (key == "card") object.AddComponent<Card>();
        });
    }
    void TearDown() override {
        // The views go first because their disposal destroys objects that live in the scene.
        views.reset();
        scenes.reset();
        ServiceTest::TearDown();
    }
    // The live roots of the scene other than the screens' root.
    std::vector<std::string> Drawn() {
        // Destroy only queues an object, so a step is run first to let finished removals take
        // effect before the roots are listed.
        Step();
        std::vector<std::string> names;
        for (const auto& root : scenes->ActiveScene().Roots())
            if (root.Raw() != screens.TryGet() && !root->IsDestroyQueued()) names.push_back(root->Name());
        return names;
    }

    std::optional<engine::SceneManager> scenes;
    engine::Handle<engine::SceneObject> screens;
    std::optional<DrawnMenuViews> views;
    glm::ivec2 drawnFor{0, 0};
};

TEST_F(DrawnViewsTest, EachViewIsDrawnOnANewRootForTheScreenAndDisposalRemovesThem) {
    auto* first = views->Create<Card>("card");
    auto* second = views->Create<Card>("card");
    ASSERT_TRUE(first && second);
    EXPECT_NE(&first->Owner(), &second->Owner());
    EXPECT_EQ(&first->Owner().GetScene(), &screens->GetScene());
    EXPECT_EQ(drawnFor, glm::ivec2(1280, 720)) << "the screen's size without a window";
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"card", "card"}));
    // The first view's object is destroyed from outside before Dispose, which must cope with that
    // and still remove the second.
    first->Owner().Destroy();
    views->Dispose();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(views->Create<Card>("card")) << "it draws again after disposal";
    views.reset();
    EXPECT_TRUE(Drawn().empty()) << "what it made goes with it";
}

TEST_F(DrawnViewsTest, AKeyItDoesNotDrawOrAViewOfAnotherTypeThrowsAndLeavesNothing) {
    EXPECT_THROW(views->Create<Card>("thanks"), std::invalid_argument);
    EXPECT_THROW(views->Create<Note>("card"), std::logic_error);
    // Here the drawing itself succeeds, so the error comes from finding no view on the new object,
    // and that object must be removed too.
    EXPECT_THROW(views->Create<Card>("bare"), std::logic_error);
    EXPECT_TRUE(Drawn().empty());
    screens->Destroy();
    Step();
    // The key is a valid one, so the throw can come only from the missing root. The check for
    // leftovers stands above because it compares against that root.
    EXPECT_THROW(views->Create<Card>("card"), std::logic_error) << "the screens' root is gone";
    EXPECT_THROW(DrawnMenuViews(screens, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace menu::entry
