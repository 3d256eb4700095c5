/*
 * Runs an Application frame by frame with RunFrame and watches two counters: the runtime's frame
 * number, which moves with each frame run, and the render system's count of frames drawn, which
 * may stand still. The gap between them shows what minimising does. The same stepping shows when
 * the transition rig's read begins and how a close request ends the loop. Each test builds its own
 * Application after SetUp has filled in the options.
 */
#include "app/application.hpp"
#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/window/window.hpp"
#include "flows/transitions/transition_templates.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace app {
namespace {

// The real loop on the real clock, in an offscreen window.
class ApplicationLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        // The path is the same for each test of one process, so leftovers are removed first. The
        // folder is not created again here: the app is given a path that does not exist yet.
        std::filesystem::remove_all(folder);
        options.dataFolder = folder;
        options.width = 320;
        options.height = 240;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static int64_t Drawn() { return engine::RenderSystem::Current().FramesDrawn(); }

    // The process id keeps test processes running side by side out of each other's data.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("pello-loop-{}", ::getpid());
    AppOptions options;
    Environment environment{.offscreen = true, .steppedClock = false, .seed = 5, .contentFolder = PELLO_CONTENT_DIR};
};

TEST_F(ApplicationLoopTest, AMinimisedAppRunsItsFramesWithoutDrawingAndDrawsAgainWhenRestored) {
    Application application(options, environment);
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(application.RunFrame());
    // The first is drawn; the others only where they changed.
    const int64_t drawn = Drawn();
    // Only a lower bound holds, since the second and third frames may have nothing new to draw.
    // The count is kept as the baseline for the exact checks below.
    EXPECT_GE(drawn, 1);

    application.GetWindow().Minimise();
    auto framesBefore = application.GetRuntime().Time().frame;
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(application.RunFrame());
    EXPECT_EQ(application.GetRuntime().Time().frame, framesBefore + 3) << "the frames still ran";
    EXPECT_EQ(Drawn(), drawn) << "nothing was drawn while minimised";

    application.GetWindow().Restore();
    ASSERT_TRUE(application.RunFrame());
    // Exactly one more than before minimising, so the skipped frames are not made up for.
    EXPECT_EQ(Drawn(), drawn + 1) << "back from the background, a frame is drawn whether or not it changed";
}

TEST_F(ApplicationLoopTest, TheTransitionsRigIsReadAheadOnceTheFirstFrameIsDrawn) {
    constexpr const char* rig = flows::transitions::TransitionTemplates::TiboRig;
    {
        // The inner scope destroys this application before the second one opens the same data
        // folder.
        Application application(options, environment);
        EXPECT_FALSE(application.Content().SkeletonReadAhead(rig)) << "nothing the splash does not show before it";
        ASSERT_TRUE(application.RunFrame());
        EXPECT_GE(Drawn(), 1);
        EXPECT_FALSE(application.Content().SkeletonReadAhead(rig)) << "not beside the first frame either";
        ASSERT_TRUE(application.RunFrame());
        EXPECT_TRUE(application.Content().SkeletonReadAhead(rig)) << "the frame after it starts the read";
    }
    // Closed after the first frame, with the read still to start, the app ends cleanly.
    Application application(options, environment);
    ASSERT_TRUE(application.RunFrame());
}

TEST_F(ApplicationLoopTest, ClosingWhileMinimisedDuringTheStartUpEndsTheLoopCleanly) {
    Application application(options, environment);
    ASSERT_TRUE(application.RunFrame());
    application.GetWindow().Minimise();
    ASSERT_TRUE(application.RunFrame());
    // Raises the window's event directly, as a close request would; the next RunFrame answers
    // false instead of running on.
    application.GetWindow().CloseRequested.Raise();
    EXPECT_FALSE(application.RunFrame());
    EXPECT_EQ(application.Run(), 0) << "a closed app's loop returns at once";
}

}  // namespace
}  // namespace app
