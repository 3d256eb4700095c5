// Tibo's own parts lie on one sheet, one texture: in the menu, drawn as the app draws every frame,
// his parts follow each other with nothing between them and are joined into one draw call beside
// the menu's kept picture, where each part took a draw call of its own.
#include "engine/render/texture.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <algorithm>

namespace driver {
namespace {

class MascotDrawsTest : public LaterLaunchTest {};

TEST_F(MascotDrawsTest, TiboInTheMenuIsDrawnInOneDrawCallBesideTheMenusKeptPicture) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");
    auto* tibo = FirstInScene<engine::SkeletonRenderer>();
    ASSERT_TRUE(tibo && tibo->Owner().ActiveInHierarchy()) << "no Tibo in the menu";

    // Most frames draw what they drew before; now and then one draws the kept picture again.
    int frames = 0, few = 0, most = 0;
    session.ObserveFrames(
        [&] {
            const engine::RenderStats& stats = engine::RenderSystem::Current().LastFrameStats();
            ++frames;
            few += stats.drawCalls <= 2;
            most = std::max(most, stats.drawCalls);
        },
        true);
    session.FramesUntil([] { return false; }, 2);
    session.ObserveFrames({}, false);
    EXPECT_GE(frames, 100);
    EXPECT_GE(few, frames * 9 / 10) << "only " << few << " of " << frames << " frames in two draw calls, at most "
                                    << most;
    EXPECT_EQ(tibo->MissingPictures(), 0);
}

}  // namespace
}  // namespace driver
