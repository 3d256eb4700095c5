/*
 * Checks the static Fader, which covers the screen through an overlay obtained from the assets
 * system. The fixture initializes that system with an instantiater that builds the overlay in the
 * active scene and remembers the latest one, so tests can read its colour. Fades advance only when
 * the runtime is stepped, a tenth of a second at a time. Fader, the assets system and the quit
 * token are global state, so the fixture resets them after each test.
 */
#include "engine/runtime/application_events.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "services/assets/assets_system.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/tools/fader.hpp"
#include "ui/tools/fader_view.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::tools {
namespace {

namespace assets = services::assets;
using engine::Task;
using engine::TaskStatus;

// Builds the fader overlay: a full-screen image under a FaderView.
class FaderInstantiater final : public assets::IAssetsInstantiater {
public:
    // Tells reuse from rebuilding: it stays at 1 while the overlay lives and reaches 2 once a
    // destroyed one is replaced.
    int made = 0;
    engine::Handle<FaderView> last;
    std::shared_ptr<assets::GameObjectInstance> Instantiate(const std::string& key, engine::SceneObject*, bool,
                                                            std::optional<std::type_index>) override {
        // Only the key is checked; parent, world flag and component type play no part in what is
        // built.
        EXPECT_EQ(key, "view-fader");
        ++made;
        auto& object = engine::SceneManager::Current().ActiveScene().CreateObject("Fader");
        auto& image = object.AddComponent<engine::UiImage>();
        auto& view = object.AddComponent<FaderView>();
        view.fadeImage = &image;
        last = &view;
        auto handle = std::make_shared<assets::GameObjectInstance>(object, engine::Ref<engine::Object>(&object));
        handle->Attach();
        return handle;
    }
    Task<std::shared_ptr<assets::GameObjectInstance>> InstantiateAsync(std::string key,
                                                                       engine::Handle<engine::SceneObject> parent,
                                                                       bool world,
                                                                       std::optional<std::type_index> c) override {
        // Nothing is awaited here, so the body runs through without needing a frame.
        co_return Instantiate(key, parent.TryGet(), world, c);
    }
    void ReleaseInstance(engine::SceneObject* object) override { object->Destroy(); }
};

class FaderTest : public ::testing::Test {
protected:
    // The runtime comes first because the scene manager and the tween system are built on it. The
    // assets system has to be ready without a single step, which the final check demands.
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
        instantiater = engine::New<FaderInstantiater>();
        auto init = assets::AssetsSystem::Initialize(engine::New<ui::testing::ReadySource>(),
                                                     engine::New<ui::testing::ReadyDownloader>(), nullptr, instantiater,
                                                     nullptr, std::nullopt);
        ASSERT_EQ(init.Status(), TaskStatus::Succeeded);
    }
    // Fader and the assets system are reset while the scene still exists; then the engine parts go
    // in the reverse order of their creation. The release queue is drained last, after everything
    // that could still add to it.
    void TearDown() override {
        Fader::Reset();
        assets::AssetsSystem::Reset();
        // One test raises the quit event; without this reset its cancellation could reach the
        // tests that follow.
        foundation::ApplicationQuitCancellationToken::Reset();
        tweens.reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    // Steps in tenths of a second.
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest step, so a product just under a whole number loses
        // none: 0.6 gives 6.5, cut to 6 steps.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) runtime->Step(0.1f);
    }
    // Usable only after a show has had the overlay built; before that the handle is empty.
    FaderView& View() { return *instantiater->last; }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
    engine::Ref<FaderInstantiater> instantiater;
};

TEST_F(FaderTest, ShowCoversTransparentlyAndAFadeOutFromThereStillEndsHidden) {
    Fader::ShowBlack();
    EXPECT_TRUE(Fader::IsShown());
    // An immediate show counts as shown with alpha 0: it sets the colour but does not darken the
    // screen.
    EXPECT_EQ(View().fadeImage->color, glm::vec4(0, 0, 0, 0));

    auto hide = Fader::HideAsync(0.5f);
    Seconds(0.6f);
    EXPECT_EQ(hide.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(Fader::IsShown());
    // The hide worked on the overlay the show had built and did not ask for a second.
    EXPECT_EQ(instantiater->made, 1);
}

TEST_F(FaderTest, AShowFadesToOpaqueWhateverTheColoursAlphaAndAHideCutsItShort) {
    auto show = Fader::ShowAsync({1, 0.5f, 0, 0.2f}, 1);
    Seconds(0.5f);
    // Halfway through one second the alpha is near 0.5. The tolerance allows for being one step of
    // 0.1 early or late.
    EXPECT_NEAR(View().Alpha(), 0.5f, 0.11f);
    Seconds(0.6f);
    EXPECT_EQ(show.Status(), TaskStatus::Succeeded);
    // The alpha of 0.2 passed in is ignored; the fade ends at 1 and keeps only red, green and
    // blue.
    EXPECT_EQ(View().fadeImage->color, glm::vec4(1, 0.5f, 0, 1));

    auto second = Fader::ShowBlackAsync(1);
    Seconds(0.5f);
    Fader::Hide();
    EXPECT_FALSE(Fader::IsShown());
    Seconds(0.1f);
    // A show cut short by Hide ends as succeeded, not cancelled, so callers cannot tell the two
    // apart by status.
    EXPECT_EQ(second.Status(), TaskStatus::Succeeded);
}

TEST_F(FaderTest, AFadeOutStoppedByALaterShowLeavesTheNewCoverUp) {
    Fader::ShowWhite();
    // Brings the cover to opaque, 0.3 s being longer than the fade, so that the hide below has a
    // full second of fading to be interrupted in.
    auto show = Fader::ShowWhiteAsync(0.2f);
    Seconds(0.3f);
    auto hide = Fader::HideAsync(1);
    Seconds(0.5f);
    Fader::ShowBlack();
    Seconds(0.1f);
    // Success here means only that the wait is over. The later show owns the overlay, and the
    // stopped hide must not take it down.
    EXPECT_EQ(hide.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(Fader::IsShown());
    EXPECT_EQ(View().fadeImage->color, glm::vec4(0, 0, 0, 0));
}

TEST_F(FaderTest, ADestroyedOverlayIsMadeAgainAndQuittingCancelsTheWait) {
    Fader::ShowBlack();
    View().Owner().Destroy();
    // A step lets the destruction go through before the next show looks for its overlay.
    Seconds(0.1f);
    auto show = Fader::ShowBlackAsync(1);
    EXPECT_EQ(instantiater->made, 2);
    engine::ApplicationEvents::Quitting().Raise();
    // The quit is raised in the middle of the fade; the waiting task is seen as cancelled after
    // the next step.
    Seconds(0.1f);
    EXPECT_EQ(show.Status(), TaskStatus::Cancelled);
}

}  // namespace
}  // namespace ui::tools
