// The fun-object emitters and the endless scenery drawn with the pack's art at the app's size, as a
// game would place them: each shot is saved for a look, and checked for what must be on it.
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/effects/environment_generation.hpp"
#include "games/elements/effects/fun_object_emitters.hpp"
#include "games/elements/effects/fun_objects.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/testing/gallery_scene_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::effects {
namespace {

// How many pixels differ clearly from the backdrop's colour at the same place in `empty`.
int Changed(const engine::Image& image, const engine::Image& empty) {
    // Samples every second pixel each way, about a quarter of the area: a fully changed 100 by 100
    // patch counts 2500. Both images must have the same size, since each pixel is compared with
    // the one at its own place.
    int count = 0;
    for (int y = 0; y < image.Height(); y += 2)
        for (int x = 0; x < image.Width(); x += 2)
            if (!engine::testing::PixelNear(image, x, y, empty.At(x, y), 24)) ++count;
    return count;
}

// Each emitter gets its own pool, so the counting helpers walk `pools` and add the groups up.
class ElementsGalleryTest : public games::testing::GallerySceneTest {
protected:
    // The extents are half sizes: the view is 12.8 by 7.2 units, and in a shot 1280 pixels wide
    // one unit takes 100 pixels.
    static constexpr ScreenBounds Screen{.center = {0, 0}, .extents = {6.4f, 3.6f}};

    void SetUp() override {
        RegisterTypesOnce<&RegisterTypes>();
        GallerySceneTest::SetUp();
        EnterGame();
    }
    void TearDown() override {
        // The reverse of SetUp: the game is left before the base scene is torn down.
        LeaveGame();
        GallerySceneTest::TearDown();
    }
    void Backdrop(const std::string& picture) {
        Picture(picture, {0, 0}, 7.2f, -1000).style.size = glm::vec2(12.8f, 7.2f);
    }
    // The prefab is a template for the pool, so it is switched off at once and does not show in
    // the shots.
    engine::SceneObject& Prefab(const std::string& key) {
        auto& prefab = Make(key);
        prefab.SetActive(false);
        return prefab;
    }
    // Each emitter keeps its groups in a pool of its own.
    foundation::PoolController& NewPool() {
        auto& object = Create("Pool");
        // `pool` is overwritten by each call and names just the latest one; `pools` keeps them
        // all.
        pool = &object.AddComponent<foundation::PoolController>();
        pool->SetPoolContainer(&object);
        pools.push_back(pool);
        return *pool;
    }
    static EmitterPoolTask Task(PooledFunObjectType type, engine::SceneObject& prefab, int count) {
        EmitterPoolTask task;
        task.funObjectType = type;
        task.prefab = &prefab;
        task.defaultObjectsCount = count;
        return task;
    }
    template <class Emitter>
    Emitter& Start(const std::string& funObject, int perEmit, float period, float speed) {
        auto& emitter = Create("Emitter").AddComponent<Emitter>();
        emitter.objectsPerEmit = perEmit;
        emitter.emitPeriod = period;
        emitter.maxSortingOrderOffset = 20;
        emitter.minSpeed = speed;
        emitter.maxSpeed = speed * 1.5f;
        // Two waves' worth of objects are made ahead, so 6 a wave gives 12 waiting, besides two
        // bursts. The tasks must be filled in before Initialize, which sets the groups up.
        emitter.pooledObjectsTasks = {Task(PooledFunObjectType::FunObject, Prefab(funObject), perEmit * 2),
                                      Task(PooledFunObjectType::DestroyParticle, Prefab("fun_burst"), 2)};
        // Layer 0 with orders from 10 up: an offset range of 20 spreads the objects over 10 to 29.
        emitter.Initialize(NewPool(), nullptr, Screen, 0, 10);
        emitter.StartEmission();
        return emitter;
    }
    // The objects of every emitter in flight now.
    std::vector<BaseInteractiveFunObject*> InFlight() {
        std::vector<BaseInteractiveFunObject*> out;
        for (auto* each : pools) {
            auto& group = *each->GetPoolItemGroup(engine::EnumKey(PooledFunObjectType::FunObject));
            // A group lists everything it made and, apart from that, what lies idle; an object in
            // the first list but not in the second is in flight.
            for (auto* item : group.AllObjects())
                if (std::ranges::find(group.NotInUseObjects(), item) == group.NotInUseObjects().end())
                    out.push_back(dynamic_cast<BaseInteractiveFunObject*>(item));
        }
        return out;
    }
    // Taps the one in flight nearest the middle of the screen.
    void TapMiddle() {
        auto flying = InFlight();
        // Leaves the helper when nothing flies, because min_element would then return the end
        // iterator, which must not be dereferenced.
        ASSERT_FALSE(flying.empty());
        auto middle = std::ranges::min_element(
            flying, {}, [](auto* o) { return glm::length(glm::vec2(o->GetTransform().Position())); });
        (*middle)->OnTapped();
    }
    int ActiveBursts() {
        int count = 0;
        for (auto* each : pools) {
            auto& group = *each->GetPoolItemGroup(engine::EnumKey(PooledFunObjectType::DestroyParticle));
            // The sizes are enough here: 2 bursts made and 1 idle means 1 is playing.
            count += int(group.AllObjects().size() - group.NotInUseObjects().size());
        }
        return count;
    }

    foundation::PoolController* pool = nullptr;
    std::vector<foundation::PoolController*> pools;
};

TEST_F(ElementsGalleryTest, BubblesRiseInColumnsAndATapBurstsOne) {
    Backdrop("sky");
    engine::Image empty = Shot("gallery_bubbles_empty");
    auto& emitter = Start<BubblesEmitter>("fun_bubble", 6, 1.2f, 1.2f);
    engine::Image rising = Shot("gallery_bubbles", 3.5f);
    // One wave's worth is asked for, so the check does not depend on how many later waves have
    // come by 3.5 s.
    EXPECT_GE(emitter.InFlight(), 6u);
    EXPECT_GT(Changed(rising, empty), 2000);
    TapMiddle();
    Shot("gallery_bubbles_burst", 0.1f);
    EXPECT_EQ(ActiveBursts(), 1);
    emitter.StopEmission();
    EXPECT_EQ(emitter.InFlight(), 0u);
    // The stop takes every bubble off the screen, so a second later the picture matches the empty
    // one within the tolerance at every sampled pixel.
    EXPECT_EQ(Changed(Shot("gallery_bubbles_stopped", 1), empty), 0);
}

TEST_F(ElementsGalleryTest, BalloonsDriftAcrossAndATappedOnePops) {
    Backdrop("sky");
    Picture("hills", {0, -3.6f}, 3, -900).style.size = glm::vec2(12.8f, 3);
    engine::Image empty = Shot("gallery_balloons_empty");
    auto& emitter = Start<RocketsEmitter>("fun_balloon", 4, 1.5f, 1);
    engine::Image drifting = Shot("gallery_balloons", 4);
    EXPECT_GE(emitter.InFlight(), 4u);
    EXPECT_GT(Changed(drifting, empty), 2000);
    TapMiddle();
    // The balloon's burst waits for an event in its pop animation, so this shot comes later after
    // the tap than the bubble's 0.1 s.
    Shot("gallery_balloons_pop", 0.25f);
    EXPECT_EQ(ActiveBursts(), 1) << "the pop's event asked for the burst";
    emitter.StopEmission();
}

TEST_F(ElementsGalleryTest, FireworksShootUpAndDownAndBurstInSparks) {
    Backdrop("sky_night");
    auto& up = Start<RocketsEmitter>("fun_firework", 3, 1, 2.5f);
    auto& down = Start<RocketsEmitter>("fun_firework", 2, 1, 2.5f);
    down.inverse = true;
    engine::Image shooting = Shot("gallery_fireworks", 1.6f);
    // One wave from each emitter makes 3 + 2 = 5 in flight.
    EXPECT_GE(up.InFlight() + down.InFlight(), 5u);
    TapMiddle();
    Shot("gallery_fireworks_burst", 0.2f);
    EXPECT_GE(ActiveBursts(), 1);
}

TEST_F(ElementsGalleryTest, GeneratedSceneryFillsTheViewAndFollowsTheCamera) {
    Backdrop("sky");
    engine::Image empty = Shot("gallery_scenery_empty");
    // The backdrop is found by its picture's name, to be moved along with the camera later.
    engine::SceneObject* sky = scene->Find("sky");
    auto made = [&](const std::string& key, const engine::DataMap& parameters = {}) {
        auto& object = Make(key, parameters);
        object.SetActive(false);
        return &object;
    };
    auto* hills = made("scenery_hills")->GetComponent<SerializableSizeChunk>();
    auto* fir = made("scenery_tree")->GetComponent<EnvironmentSprite>();
    engine::DataMap leafy;
    leafy["picture"] = "noto:deciduous-tree";
    // The same prefab key as the fir, with its picture replaced through the parameters.
    auto* oak = made("scenery_tree", leafy)->GetComponent<EnvironmentSprite>();
    auto* cloud = made("scenery_cloud")->GetComponent<EnvironmentSprite>();
    auto& generator = Create("Scenery").AddComponent<EnvironmentGenerator>();
    generator.graphicLayerData = {.MinYPos = -3.6f, .MaxYPos = 3.6f, .SortingLayerStep = 1, .OrdersPerLayer = 50};
    generator.chunksData = {{.YPos = -3.6f, .Chunks = {hills}}};
    // Trees stand in a low band and clouds in a high one. Equal angle limits, as in the third tree
    // setting, leave nothing to chance: that oak is always at 180.
    generator.environmentLayersData = {
        {.MaxYPos = -1.1f,
         .MinYPos = -1.9f,
         .MinXStep = 0.8f,
         .MaxXStep = 1.8f,
         .Settings = {{.MinSize = 0.7f, .MaxSize = 1.2f, .Element = fir},
                      {.MinSize = 0.7f, .MaxSize = 1.2f, .Element = oak},
                      {.MinSize = 0.7f, .MaxSize = 1.2f, .MinAngle = 180, .MaxAngle = 180, .Element = oak}}},
        {.MaxYPos = 3,
         .MinYPos = 1.6f,
         .MinXStep = 2.5f,
         .MaxXStep = 4.5f,
         .Settings = {{.MinSize = 0.8f, .MaxSize = 1.3f, .RandomSize = true, .Element = cloud}}}};
    generator.Initialize();
    generator.SetGenerationLimitations(-20, 200);
    // The generator fills one given width to each side of the camera, here -12.8 to 12.8, which is
    // inside the limits and twice as wide as the view.
    generator.UpdateEnvironment(0, 12.8f);
    engine::Image first = Shot("gallery_scenery");
    // The hills run unbroken along the bottom edge, and trees stand on them.
    for (int x = 0; x < 1280; x += 40) EXPECT_FALSE(engine::testing::PixelNear(first, x, 10, empty.At(x, 10), 24)) << x;
    EXPECT_GT(Changed(first, empty), 20000);

    camera->GetTransform().SetPosition({30, 0, -10});
    // The sky moves by the same 30 units, so it fills the view as before and `empty` still serves
    // for the comparison.
    sky->GetTransform().SetPosition({30, 0, 0});
    generator.UpdateEnvironment(30, 12.8f);
    engine::Image later = Shot("gallery_scenery_later");
    for (int x = 0; x < 1280; x += 40) EXPECT_FALSE(engine::testing::PixelNear(later, x, 10, empty.At(x, 10), 24)) << x;
}

}  // namespace
}  // namespace games::effects
