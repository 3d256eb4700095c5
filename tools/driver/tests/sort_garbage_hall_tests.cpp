// The garbage sorting hall stands still behind the belt: drawn, as the app draws every frame, its
// kept picture stands for it, and the picture it is drawn from keeps no GPU storage while the
// pieces ride the belt and the boxes come in over it.
#include "engine/render/texture.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/sort_garbage/sort_garbage_game.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

class SortGarbageHallTest : public LaterLaunchTest {};

TEST_F(SortGarbageHallTest, TheHallsPictureKeepsNoStorageWhileItsKeptPictureStandsForIt) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen SortGarbage\n", "open");
    auto* game = FirstInScene<games::sort_garbage::SortGarbageGame>();
    ASSERT_TRUE(game);
    auto* hall = game->Owner().GetScene().Find("Backdrop/Hall");
    ASSERT_TRUE(hall);
    auto* renderer = hall->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite && renderer->sprite->SourceTexture());
    const engine::Texture& picture = *renderer->sprite->SourceTexture();

    session.ObserveFrames([] {}, true);
    ASSERT_TRUE(session.FramesUntil([&] { return picture.StorageSetAside(); }, 1))
        << "the hall's picture kept its storage under its kept picture";
    ASSERT_TRUE(session.FramesUntil([&] { return game->GamePart().IsSorting(); }, 20)) << "no sorting began";

    int held = 0, frames = 0;
    session.ObserveFrames(
        [&] {
            ++frames;
            if (!picture.StorageSetAside() || picture.GpuBytes() > 0) ++held;
        },
        true);
    session.FramesUntil([] { return false; }, 3);
    session.ObserveFrames({}, false);
    EXPECT_GE(frames, 150);
    EXPECT_EQ(held, 0) << "the hall's picture held storage in " << held << " of " << frames << " frames";
}

}  // namespace
}  // namespace driver
