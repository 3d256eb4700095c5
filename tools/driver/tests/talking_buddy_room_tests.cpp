// The talking buddy's room stands still around the call: drawn, as the app draws every frame, its
// kept picture stands for it, and the picture it is drawn from, the largest of the game, keeps no
// GPU storage while the call runs and the child plays with the fun buttons over it.
#include "engine/render/texture.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"
#include "games/talking_buddy/talking_buddy_game.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

class TalkingBuddyRoomTest : public LaterLaunchTest {};

TEST_F(TalkingBuddyRoomTest, TheRoomsPictureKeepsNoStorageWhileItsKeptPictureStandsForIt) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen TalkingBuddy\n", "open");
    auto* game = FirstInScene<games::talking_buddy::TalkingBuddyGame>();
    ASSERT_TRUE(game);
    auto* room = game->Owner().GetScene().Find("Backdrop/Room");
    ASSERT_TRUE(room);
    auto* renderer = room->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite && renderer->sprite->SourceTexture());
    const engine::Texture& picture = *renderer->sprite->SourceTexture();

    session.ObserveFrames([] {}, true);
    ASSERT_TRUE(session.FramesUntil([&] { return picture.StorageSetAside(); }, 1))
        << "the room's picture kept its storage under its kept picture";
    ASSERT_TRUE(session.FramesUntil(
        [&] {
            return game->Part().IsCallRunning() && !engine::FindTouchTargets(engine::EventSystem::Current()).empty();
        },
        20))
        << "no call to play with";

    // The fun buttons tapped: bubbles rise and the butterfly flies in front of the room.
    int held = 0, frames = 0;
    session.ObserveFrames(
        [&] {
            ++frames;
            if (!picture.StorageSetAside() || picture.GpuBytes() > 0) ++held;
        },
        true);
    session.TapTarget("CallBar/Bubbles");
    session.FramesUntil([] { return false; }, 0.5);
    session.TapTarget("CallBar/Butterfly");
    session.FramesUntil([] { return false; }, 2.5);
    session.ObserveFrames({}, false);
    EXPECT_GE(frames, 150);
    EXPECT_EQ(held, 0) << "the room's picture held storage in " << held << " of " << frames << " frames";
}

}  // namespace
}  // namespace driver
