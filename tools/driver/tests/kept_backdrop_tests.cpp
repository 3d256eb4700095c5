// A game's backdrop that stands still behind the play is kept as one picture: drawn, as the app
// draws every frame, its kept picture stands for it, and the picture it is drawn from (the largest
// of the game) keeps no GPU storage while the game is played over it.
#include "engine/render/texture.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"
#include "games/sort_garbage/sort_garbage_game.hpp"
#include "games/talking_buddy/talking_buddy_game.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <functional>

namespace driver {
namespace {

class KeptBackdropTest : public LaterLaunchTest {
protected:
    // The picture the object at `path` of the game's scene is drawn from, once its storage is set
    // aside under its kept picture; null, with a failure, when it never is.
    template <class Game>
    const engine::Texture* OpenedBackdrop(Session& session, const std::string& type, const char* path) {
        Run(session, "until game_selection_screen\nwait 1\nopen " + type + "\n", "open");
        game = FirstInScene<Game>();
        if (!game) return nullptr;
        auto* backdrop = game->Owner().GetScene().Find(path);
        auto* renderer = backdrop ? backdrop->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!renderer || !renderer->sprite || !renderer->sprite->SourceTexture()) return nullptr;
        const engine::Texture* picture = renderer->sprite->SourceTexture().Raw();
        session.ObserveFrames([] {}, true);
        if (!session.FramesUntil([&] { return picture->StorageSetAside(); }, 1)) {
            ADD_FAILURE() << path << "'s picture kept its storage under its kept picture";
            return nullptr;
        }
        return picture;
    }

    // Plays `play` with every frame drawn and checks that the picture holds no storage in any.
    void ExpectNoStorageWhile(Session& session, const engine::Texture& picture, const std::function<void()>& play) {
        int held = 0, frames = 0;
        session.ObserveFrames(
            [&] {
                ++frames;
                if (!picture.StorageSetAside() || picture.GpuBytes() > 0) ++held;
            },
            true);
        play();
        session.ObserveFrames({}, false);
        EXPECT_GE(frames, 150);
        EXPECT_EQ(held, 0) << "the backdrop's picture held storage in " << held << " of " << frames << " frames";
    }

    games::Game* game = nullptr;
};

// The talking buddy's room, while the call runs and the child plays with the fun buttons over it.
TEST_F(KeptBackdropTest, TheTalkingBuddysRoomKeepsNoStorageWhileACallIsPlayedOverIt) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    const auto* picture =
        OpenedBackdrop<games::talking_buddy::TalkingBuddyGame>(session, "TalkingBuddy", "Backdrop/Room");
    ASSERT_TRUE(picture);
    auto& buddy = static_cast<games::talking_buddy::TalkingBuddyGame&>(*game);
    ASSERT_TRUE(session.FramesUntil(
        [&] {
            return buddy.Part().IsCallRunning() && !engine::FindTouchTargets(engine::EventSystem::Current()).empty();
        },
        20))
        << "no call to play with";
    // The fun buttons tapped: bubbles rise and the butterfly flies in front of the room.
    ExpectNoStorageWhile(session, *picture, [&] {
        session.TapTarget("CallBar/Bubbles");
        session.FramesUntil([] { return false; }, 0.5);
        session.TapTarget("CallBar/Butterfly");
        session.FramesUntil([] { return false; }, 2.5);
    });
}

// The garbage sorting hall, while the pieces ride the belt and the boxes come in over it.
TEST_F(KeptBackdropTest, TheGarbageSortingHallKeepsNoStorageWhilePiecesRideTheBelt) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    const auto* picture = OpenedBackdrop<games::sort_garbage::SortGarbageGame>(session, "SortGarbage", "Backdrop/Hall");
    ASSERT_TRUE(picture);
    auto& sorting = static_cast<games::sort_garbage::SortGarbageGame&>(*game);
    ASSERT_TRUE(session.FramesUntil([&] { return sorting.GamePart().IsSorting(); }, 20)) << "no sorting began";
    ExpectNoStorageWhile(session, *picture, [&] { session.FramesUntil([] { return false; }, 3); });
}

}  // namespace
}  // namespace driver
