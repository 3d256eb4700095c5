// The colouring book's hints on the category screen: the category tutorial switches the screen's
// touches off while it shows, and on again however it ends, also when it finds no category to
// point at; the hand never points at the selected category, nor the tutorial at the last.

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_types.hpp"
#include "games/coloring/coloring_helpers.hpp"
#include "games/coloring/module.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::coloring {
namespace {

void RegisterHintTestTypesOnce() {
    static const bool done = [] {
        // The playthrough's content registers the engine's and the game's types first.
        auto& registry = engine::TypeRegistry::Global();
        if (registry.Find("RectTransform") == nullptr) engine::RegisterUiTypes(registry);
        if (registry.Find("ColoringCategoryView") == nullptr) RegisterTypes(registry);
        return true;
    }();
    (void)done;
}

class CategoryHintsTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        RegisterHintTestTypesOnce();
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "coloring");
        auto& root = Create("Categories");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        auto& row = Create("Row", &root);
        auto& pages = Create("Pages", &root);
        auto& templates = Create("Templates");
        templates.SetActive(false);
        auto view = engine::New<CategoryLevelsScreenView>();
        view->_categoriesRoot = &row.AddComponent<engine::RectTransform>();
        view->_levelsRoot = &pages.AddComponent<engine::RectTransform>();
        view->_categoryTemplates = &templates;
        screenView = view.Raw();
        root.AttachComponent(std::move(view), true);
        for (const char* name : {"First", "Second", "Third", "Last"}) {
            auto& button = Create(name, &templates);
            button.AddComponent<engine::RectTransform>();
            button.AddComponent<engine::UiImage>();
            button.AddComponent<engine::Button>();
            auto& state = button.AddComponent<ui::tools::StateButton>();
            button.AddComponent<CategoryView>()._button = &state;
        }
    }
    void TearDown() override {
        screen.reset();
        settings.reset();
        host.Reset();
        DrawnSceneTest::TearDown();
    }

    // A screen of the first `count` of four categories, without pages.
    CategoryLevelsScreenController& Screen(size_t count) {
        const std::vector<std::pair<CategoryType, const char*>> all{{CategoryType::Animals, "First"},
                                                                    {CategoryType::Dino, "Second"},
                                                                    {CategoryType::Fairytale, "Third"},
                                                                    {CategoryType::FreeDrawing, "Last"}};
        std::vector<CategorySettings> list;
        for (size_t i = 0; i < count; ++i) list.emplace_back(all[i].first, all[i].second, nullptr, nullptr, nullptr);
        settings = std::make_unique<CategoriesSettingsStorage>(std::move(list));
        std::vector<const CategorySettings*> shown;
        for (const auto& entry : settings->CategoriesSettings()) shown.push_back(&entry);
        screen = std::make_unique<CategoryLevelsScreenController>(
            screenView,
            std::make_shared<CategoriesViewFactory>(screenView->_categoriesRoot, screenView->_categoryTemplates),
            engine::Handle<LevelsViewFactory>(), std::move(shown), engine::Handle<core::audio::AudioController>(),
            std::vector<engine::EnumKey>{}, nullptr);
        screen->Initialize();
        return *screen;
    }
    CategoryType CategoryOf(const engine::Handle<CategoryView>& view) const {
        for (const auto& [category, button] : screen->ActiveCategoriesViews())
            if (button == view) return category;
        return CategoryType::None;
    }

    engine::Ref<games::testing::FakePartHost> host;
    CategoryLevelsScreenView* screenView = nullptr;
    std::unique_ptr<CategoriesSettingsStorage> settings;
    std::unique_ptr<CategoryLevelsScreenController> screen;
};

// Two categories, the first selected and the last left out: no candidate. The hint fails, and
// the screen takes taps again.
TEST_F(CategoryHintsTest, ATutorialWithoutACategoryToShowFailsAndGivesTheTouchesBack) {
    auto& categories = Screen(2);
    auto helper =
        engine::New<ColoringSelectionHelperController>(*host, engine::Handle<engine::SceneObject>(), categories);
    auto tutorial = helper->ShowTutorialAsync();
    Step(2);
    ASSERT_EQ(tutorial.Status(), engine::TaskStatus::Failed);
    EXPECT_THROW(tutorial.Result(), std::logic_error);
    EXPECT_TRUE(engine::EventSystem::Current().Enabled());
}

TEST_F(CategoryHintsTest, ATutorialCutShortAsTheGameIsLeftGivesTheTouchesBack) {
    auto& categories = Screen(4);
    auto fader = engine::New<TutorialFader>();
    auto& dim = Create("Dim");
    dim.AddComponent<engine::RectTransform>();
    auto& circle = Create("Circle", &dim).AddComponent<engine::RectTransform>();
    auto& image = dim.AddComponent<engine::UiImage>();
    auto* faderComponent = fader.Raw();
    dim.AttachComponent(std::move(fader), true);
    faderComponent->SetParts(image, circle);
    host->fader = faderComponent;
    host->camera = camera;
    auto helper =
        engine::New<ColoringSelectionHelperController>(*host, engine::Handle<engine::SceneObject>(), categories);
    auto tutorial = helper->ShowTutorialAsync();
    Step(2);
    EXPECT_FALSE(engine::EventSystem::Current().Enabled()) << "no tap reaches the screen while the tutorial shows";
    LeaveGame();
    Step(2);
    EXPECT_TRUE(engine::EventSystem::Current().Enabled());
}

// Of four categories with the first selected, the tutorial points at the second or the third, the
// hand's imitation at any but the first.
TEST_F(CategoryHintsTest, TheHintsNeverPointAtTheSelectedCategoryAndTheTutorialNotAtTheLast) {
    auto& categories = Screen(4);
    auto helper =
        engine::New<ColoringSelectionHelperController>(*host, engine::Handle<engine::SceneObject>(), categories);
    std::set<CategoryType> tutorial, imitation;
    for (int i = 0; i < 200; ++i) {
        tutorial.insert(CategoryOf(helper->GetRandomCategoryView(false)));
        imitation.insert(CategoryOf(helper->GetRandomCategoryView(true)));
    }
    EXPECT_EQ(tutorial, (std::set<CategoryType>{CategoryType::Dino, CategoryType::Fairytale}));
    EXPECT_EQ(imitation,
              (std::set<CategoryType>{CategoryType::Dino, CategoryType::Fairytale, CategoryType::FreeDrawing}));
}

// The hand presses a category where the button is drawn, on a screen that lies before the game's
// camera, also when the hint comes before the screen was first drawn: its buttons then still stood
// in the canvas's own units, far off the screen.
TEST_F(CategoryHintsTest, TheHandPressesACategoryWhereItIsDrawn) {
    auto& categories = Screen(4);
    auto* canvas = screenView->Owner().GetComponent<engine::Canvas>();
    canvas->mode = engine::CanvasMode::Camera;
    canvas->camera = camera;
    // The row stands off the screen's middle, as the screen's top row does.
    screenView->_categoriesRoot->SetAnchoredPosition({150, 80});
    auto& hand = Create("Hand");
    auto helper =
        engine::New<ColoringSelectionHelperController>(*host, engine::Handle<engine::SceneObject>(&hand), categories);
    auto imitation = helper->ShowTapOnRandomCategoryImitationAsync();
    canvas->Fit(ScreenSize);
    canvas->UpdateLayout();
    const glm::vec2 finger(hand.GetTransform().Position());
    bool onAButton = false;
    for (const auto& [category, view] : categories.ActiveCategoriesViews()) {
        const auto corners = view->Owner().GetComponent<engine::RectTransform>()->WorldCorners();
        onAButton = onAButton || glm::distance(finger, glm::vec2(corners[0] + corners[2]) * 0.5f) < 0.01f;
    }
    EXPECT_TRUE(onAButton) << "the hand at " << finger.x << ", " << finger.y << " is on no category";
}

}  // namespace
}  // namespace games::coloring
