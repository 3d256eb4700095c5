/*
 * Checks the controller base class through a small controller whose view counts its text
 * refreshes: when a view is made, kept and made again, how requests travel to listeners, and what
 * hiding switches off. TestController opens the protected methods of its base, so a test can call
 * them in any order. The last test leaves controllers out and shows a view directly, with
 * localization setters writing to labels that share one list; that list tells both which texts
 * were refreshed and in what order.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::core {
namespace {

// Counts the text refreshes, which the tests expect once per Show, and makes CanvasGroup callable
// from them.
class CountingView final : public BaseScreenView {
public:
    int localized = 0;
    using BaseScreenView::CanvasGroup;

protected:
    void UpdateLocalization() override { ++localized; }
};

// Makes its view on a fresh canvas object of the scene, as a view factory would.
class TestController final : public ScreenController<CountingView> {
public:
    // Only a reference to the scene is kept, so the scene must outlive the controller.
    explicit TestController(engine::Scene& scene) : _scene(scene) {}

    ScreenType ScreenKey() const override { return ScreenType::Settings; }
    // View() makes the view if there is none, so this both opens the screen the first time and
    // shows the kept view again later. The data is ignored, so null is fine.
    void Initialize(const ScreenDataPtr&) override {
        View()->Show();
        Subscribe();
    }
    void Complete() override {
        // Without this check View() would make a new view only to hide it.
        if (IsNullView()) return;
        View()->Hide();
        Unsubscribe();
    }

    using ScreenController::DestroyView;
    using ScreenController::IsActive;
    using ScreenController::IsNullView;
    using ScreenController::RequestPreviousWindow;
    using ScreenController::RequestScreen;
    using ScreenController::SetIsActive;
    using ScreenController::SetView;
    using ScreenController::View;

    // Rises once per view made, which tells a kept view from a new one.
    int created = 0;
    int unsubscribed = 0;
    // Read only in CreateView, so it has to be set before the view is first made; later changes
    // wait for the next view.
    bool withGroup = false;

protected:
    CountingView* CreateView() override {
        ++created;
        auto& object = _scene.CreateObject("SettingsView");
        object.AddComponent<engine::Canvas>();
        if (withGroup) object.AddComponent<engine::CanvasGroup>();
        return &object.AddComponent<CountingView>();
    }
    void Subscribe() override {}
    void Unsubscribe() override { ++unsubscribed; }

private:
    engine::Scene& _scene;
};

class ScreenControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
    }
    void TearDown() override {
        // The scene manager was built on the runtime, so it goes first. The queue is drained last,
        // when both are gone, so that releases left over from them do not reach the next test.
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }
    engine::Scene& Scene() { return scenes->ActiveScene(); }

    // Optional, so that SetUp builds both anew and TearDown decides when each one ends.
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
};

TEST_F(ScreenControllerTest, AViewDestroyedBehindTheControllersBackIsMadeAgainOnNextUse) {
    TestController controller(Scene());
    EXPECT_TRUE(controller.IsNullView());
    EXPECT_FALSE(controller.IsActive());
    controller.SetIsActive(false);  // never makes a view
    EXPECT_EQ(controller.created, 0);

    // This first use makes the view; the next call returns the same pointer, so created stands at
    // 1.
    auto* first = controller.View();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(controller.View(), first);
    EXPECT_TRUE(controller.IsActive());
    controller.SetIsActive(false);
    // SetIsActive turns off the object itself, unlike Hide, which leaves the object active.
    EXPECT_FALSE(first->Root()->Owner().ActiveSelf());
    controller.SetIsActive(true);

    // No frame is stepped before the checks below: the controller must treat the view as gone from
    // the moment Destroy is called.
    first->Root()->Owner().Destroy();  // a turn of the screen, say
    EXPECT_TRUE(controller.IsNullView());
    EXPECT_FALSE(controller.IsActive());
    // Switching off a lost view must not bring one back. The count goes from 1 to 2 only at the
    // View() call after the frame.
    controller.SetIsActive(false);
    Frame();
    auto* second = controller.View();
    EXPECT_EQ(controller.created, 2);
    EXPECT_NE(second, nullptr);
    EXPECT_FALSE(controller.IsNullView());

    // The controller's own way of dropping the view has the same result: the next View() makes the
    // third one.
    controller.DestroyView();
    EXPECT_TRUE(controller.IsNullView());
    controller.View();
    EXPECT_EQ(controller.created, 3);
}

TEST_F(ScreenControllerTest, RequestsReachOnlyListenersAndDisposeUnsubscribesOnce) {
    TestController controller(Scene());
    controller.RequestScreen(ScreenType::SignIn, "Settings");  // nobody listens: nothing happens
    controller.RequestPreviousWindow(nullptr);

    std::vector<std::string> heard;
    // Writes the key and where the request came from, or "null" when no data was passed.
    controller.ScreenRequested().Add([&](engine::EnumKey key, ScreenDataPtr data) {
        heard.push_back(key.Name() + " " + (data ? data->From() : "null"));
    });
    controller.PreviousWindowRequested().Add([&](ScreenDataPtr) { heard.push_back("back"); });
    // The text becomes screen data whose From() returns it, giving "SignIn Settings"; the empty
    // pointer in the next request arrives as null and gives "SignUp null".
    controller.RequestScreen(ScreenType::SignIn, "Settings");
    controller.RequestScreen(ScreenType::SignUp, ScreenDataPtr());
    controller.RequestPreviousWindow(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"SignIn Settings", "SignUp null", "back"}));

    EXPECT_THROW(controller.SetView(nullptr), std::invalid_argument);
    // Unsubscribe runs although Initialize was not called, and the second Dispose does not run it
    // again.
    controller.Dispose();
    controller.Dispose();
    EXPECT_EQ(controller.unsubscribed, 1);
}

TEST_F(ScreenControllerTest, HidingStopsDrawingAndTouchesWhileTheObjectStaysActive) {
    TestController plain(Scene());
    plain.Initialize(nullptr);
    auto* view = plain.View();
    EXPECT_TRUE(view->Root()->Enabled());
    EXPECT_EQ(view->localized, 1);
    // A view without a group is valid, so hiding has to work through the canvas alone.
    EXPECT_EQ(view->CanvasGroup(), nullptr);
    plain.Complete();
    EXPECT_FALSE(view->Root()->Enabled());
    EXPECT_TRUE(view->Root()->Owner().ActiveSelf());

    TestController grouped(Scene());
    // Has to come before Initialize, which makes the view.
    grouped.withGroup = true;
    grouped.Initialize(nullptr);
    auto* group = grouped.View()->CanvasGroup();
    ASSERT_NE(group, nullptr);
    grouped.Complete();
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    // The same view is shown again, so the group pointer taken earlier is still the right one and
    // localized reaches 2 on one view.
    grouped.Initialize(nullptr);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(grouped.View()->localized, 2);
}

}  // namespace
}  // namespace ui::core

namespace ui::core {
namespace {

namespace loc = services::localization;

// A text view that writes what it is given into a shared record, so the order of refreshes shows.
class RecordingLabel final : public loc::ILocalizedTextView {
public:
    // The record is held by reference and has to outlive the label.
    RecordingLabel(std::string name, std::vector<std::string>& record) : _name(std::move(name)), _record(record) {}
    std::string ObjectName() const override { return _name; }
    void SetText(const std::string& text) override { _record.push_back(_name + "=" + text); }
    bool IsBold() const override { return false; }
    void SetBold(bool) override {}
    loc::TextViewAlignment Alignment() const override { return loc::TextViewAlignment::MiddleCenter; }
    void SetAlignment(loc::TextViewAlignment) override {}
    void SetRightToLeft(bool) override {}
    void SetFont(const std::string&, const std::string&) override {}

private:
    std::string _name;
    std::vector<std::string>& _record;
};

// Always gives the same key, but through the method a dynamic text calls to choose it, so a
// repeated refresh writes the same text again.
class FixedKeyText final : public localization::TextDynamicLocalizationSetter {
public:
    FixedKeyText(loc::ILocalizedTextView& view, loc::ILocalizationSystem& texts, std::string key)
        : TextDynamicLocalizationSetter(view, texts, loc::LocalizedTextPreset{{"Andika", ""}, {}}),
          _key(std::move(key)) {}
    std::string DetermineLocalizationKey() override { return _key; }

private:
    std::string _key;
};

// Gives a universal text its key through a resolver, where FixedKeyText gives it by overriding a
// method.
class KeyOf final : public localization::ILocalizationKeyResolver {
public:
    explicit KeyOf(std::string key) : _key(std::move(key)) {}
    std::string ResolveKey() const override { return _key; }

private:
    std::string _key;
};

class PlainView final : public BaseScreenView {};

TEST_F(ScreenControllerTest, ShowRefreshesTheAutomaticThenTheDynamicThenTheUniversalTextsOfActiveObjectsOnly) {
    localization::testing::BracketTexts texts;
    std::vector<std::string> record;
    auto& root = Scene().CreateObject("View");
    root.AddComponent<engine::Canvas>();
    auto& view = root.AddComponent<PlainView>();
    auto& shown = Scene().CreateObject("Shown", &root);
    auto& hidden = Scene().CreateObject("Hidden", &root);
    // Setters tied to this inactive object must stay silent; each of the three kinds has one.
    hidden.SetActive(false);
    auto& gone = Scene().CreateObject("Gone", &root);

    // The setters keep references to the labels. Holding the labels by pointer keeps those
    // references valid when the vector grows.
    std::vector<std::unique_ptr<RecordingLabel>> labels;
    auto label = [&](const char* name) -> RecordingLabel& {
        return *labels.emplace_back(std::make_unique<RecordingLabel>(name, record));
    };
    loc::LocalizedTextPreset preset{{"Andika", ""}, {}};
    auto title = std::make_shared<loc::TextAutoLocalizationSetter>(label("title"), texts, preset, "title");
    auto under = std::make_shared<loc::TextAutoLocalizationSetter>(label("under"), texts, preset, "under");
    auto greeting = std::make_shared<FixedKeyText>(label("greeting"), texts, "hello");
    auto lost = std::make_shared<FixedKeyText>(label("lost"), texts, "lost");
    auto dropped = std::make_shared<FixedKeyText>(label("dropped"), texts, "dropped");
    std::weak_ptr<localization::TextDynamicLocalizationSetter> expired = dropped;
    // This was the only owner, so the weak pointer is now empty and its entry below has no setter
    // to call, though its object is active.
    dropped.reset();
    auto caption = std::make_shared<localization::TextUniversalLocalizationSetter>(label("caption"), texts, preset,
                                                                                   std::make_shared<KeyOf>("caption"));
    auto aside = std::make_shared<localization::TextUniversalLocalizationSetter>(label("aside"), texts, preset,
                                                                                 std::make_shared<KeyOf>("aside"));

    // Of these eight entries three may write. The others belong to the hidden object, to the
    // destroyed one, or to the setter that has expired. The dynamic list is filled before the
    // automatic one, so the order seen later comes from Show and not from the filling.
    view.dynamicLocalizationSetters = {{&shown, greeting}, {&hidden, greeting}, {&gone, lost}, {&shown, expired}};
    view.autoLocalizationSetters = {{&hidden, under}, {&shown, title}};
    view.universalLocalizationSetters = {{&shown, caption}, {&hidden, aside}};
    // Destroyed only after the lists are filled, so Show meets an entry whose object has gone.
    gone.Destroy();
    texts.language = loc::Language::Arabic;  // automatic texts apply again only in another language
    // Drops whatever was written during the setup, leaving only what Show causes.
    record.clear();

    view.Show();
    EXPECT_EQ(record, (std::vector<std::string>{"title=[title]", "greeting=[hello]", "caption=[caption]"}));

    // Shown again in the same language: dynamic texts choose their key again, universal ones keep theirs.
    record.clear();
    view.Show();
    // The language has not changed, so the automatic title is silent, and so is the caption; only
    // the greeting is written again.
    EXPECT_EQ(record, (std::vector<std::string>{"greeting=[hello]"}));
}

}  // namespace
}  // namespace ui::core
