// The tilted picture, tapped through the window: straightened with the face change, then tilted to
// one side, straightened again, then tilted to the other side; taps while it turns are ignored.

#include "engine/scene_render/shape_renderer.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/reading_gallery/mona_lisa_fun_item.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace games::reading_gallery {
namespace {

class MonaLisaTest : public fun::testing::FunSceneTest {
protected:
    MonaLisaFunItem& Picture() {
        auto& object = Create("Picture");
        object.GetTransform().SetLocalEulerAngles({0, 0, 15});
        object.AddComponent<engine::ShapeRenderer>().SetDisc({0, 0}, 1, glm::vec4(0.9f, 0.7f, 0.3f, 1));
        auto& collider = object.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(1);
        auto& item = object.AddComponent<MonaLisaFunItem>();
        item.SetCollider(collider);
        item.SetAudioController(&audio);
        auto face = [&](const char* name) -> engine::SceneObject& { return *(faces[name] = &Create(name, &object)); };
        item.SetFace(face("OpenMouth"), face("CloseMouth"), face("CloseEye"), face("OpenEye"));
        item.Activate();
        return item;
    }
    // The tilt in degrees, -180 to 180.
    static float Tilt(const MonaLisaFunItem& item) {
        float z = std::fmod(item.GetTransform().LocalEulerAngles().z + 540.0f, 360.0f) - 180.0f;
        return std::abs(z) < 0.01f ? 0 : z;
    }
    bool Shown(const char* name) { return faces.at(name)->ActiveSelf(); }
    fun::testing::FakeAudioController audio;
    std::map<std::string, engine::SceneObject*> faces;
};

TEST_F(MonaLisaTest, TapsStraightenAndTiltItToEachSideInTurn) {
    auto& picture = Picture();
    struct Expected {
        float tilt;
        bool blinking;
    };
    // The face changes only when the picture is straightened, and keeps its smile afterwards.
    const Expected afterTaps[] = {{0, true}, {-15, true}, {0, true}, {15, true}};
    int taps = 0;
    for (const auto& expected : afterTaps) {
        Tap({0, 0});
        ++taps;
        EXPECT_EQ(audio.played.size(), static_cast<size_t>(taps)) << "each tap creaks";
        Seconds(1.2f);
        EXPECT_NEAR(Tilt(picture), expected.tilt, 0.1f) << "after tap " << taps;
        EXPECT_EQ(Shown("CloseEye"), expected.blinking);
        EXPECT_EQ(Shown("OpenMouth"), expected.blinking);
        EXPECT_NE(Shown("OpenEye"), expected.blinking);
        EXPECT_NE(Shown("CloseMouth"), expected.blinking);
    }
    EXPECT_EQ(audio.played.front(), "Effects.Creak");
}

TEST_F(MonaLisaTest, ATapWhileItTurnsIsIgnored) {
    auto& picture = Picture();
    Tap({0, 0});
    Seconds(0.7f);  // straightened, its face still blinking open
    EXPECT_TRUE(Shown("OpenEye"));
    Tap({0, 0});
    EXPECT_EQ(audio.played.size(), 1u);
    Seconds(0.5f);
    EXPECT_NEAR(Tilt(picture), 0, 0.1f);
    EXPECT_FALSE(picture.IsTilted());
    Tap({0, 0});
    EXPECT_EQ(audio.played.size(), 2u) << "touchable again once its turn has ended";
}

}  // namespace
}  // namespace games::reading_gallery
