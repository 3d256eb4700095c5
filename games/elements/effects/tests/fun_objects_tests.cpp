/*
 * Tests bubbles, balloons and their base class together with the emitter and the pool that hand
 * them out, using small prefabs built in code. An emitter takes objects from the pool, launches
 * them towards a target and gets them back when they arrive, when they are tapped or when emission
 * stops. A tap also asks for a burst, which comes from a second group of the same pool. Seconds
 * moves the scene's time on, so the waits are chosen to fall between known moments such as waves,
 * arrivals and animation events.
 */
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "engine/ui/testing/ui_builder.hpp"
#include "games/elements/effects/fun_object_emitters.hpp"
#include "games/elements/effects/fun_objects.hpp"
#include "games/elements/effects/poolable_particle.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::effects {
namespace {

// A burst that makes its own system when the pool makes it.
class PopParticle final : public PoolableParticle {
public:
    // Adds no fields of its own to the base's table.
    static void Fields(engine::FieldTable<PopParticle>& t) { t.Inherit<PoolableParticle>(); }
    void InitializeItem() override {
        auto& system = Owner().AddComponent<engine::ParticleSystem>();
        // The pool switches items on and off, and that alone must not start the burst.
        system.playOnEnable = false;
        system.loop = false;
        system.duration = 0.3f;
        // With 0.3 s of emission and particles that live 0.2 s, the burst is over within about
        // half a second.
        system.startLifetime = {0.2f, 0.2f};
        system.Stop(true);
        auto& renderer = Owner().AddComponent<engine::ParticleRenderer>();
        renderer.sprite = engine::testing::RoundedSprite(16, 6);
        // Hands the base class the system and the renderer it works with, which a prefab would
        // otherwise bring along.
        SetParts(system, {engine::Handle<engine::Drawable>(&renderer)});
    }
};

// Three skins and a 0.3 s pop whose "burst" event comes at 0.1 s.
constexpr const char* BalloonRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default"}, {"name": "red"}, {"name": "blue"}],
  "events": {"burst": {}, "squeak": {}},
  "animations": {
    "idle": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 4}]}}},
    "pop": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 20}]}},
            "events": [{"time": 0.05, "name": "squeak"}, {"time": 0.1, "name": "burst"}]}
  }
})";

// Gives each test a fresh pool with a registry of the types its prefabs use. The pool is empty
// until an emitter's Initialize adds the groups.
class FunObjectsTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        engine::RegisterSceneRenderTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterParticleTypes(registry);
        engine::RegisterSkeletonTypes(registry);
        registry.Add<Bubble>("Bubble");
        registry.Add<Balloon>("Balloon");
        registry.Add<PopParticle>("PopParticle");
        auto& poolObject = Create("Pool");
        pool = &poolObject.AddComponent<foundation::PoolController>();
        pool->SetRegistry(&registry);
        pool->SetPoolContainer(&poolObject);
    }
    // A bubble of three drawn parts whose orders sit 0, 1 and 2 apart.
    engine::SceneObject& BubblePrefab() {
        auto& prefab = Create("BubblePrefab");
        prefab.AddComponent<engine::Rigidbody2D>().SetType(engine::BodyType::Kinematic);
        auto& collider = prefab.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(0.5f);
        auto bubble = engine::New<Bubble>();
        for (int i = 0; i < 3; ++i) {
            auto& part = Create("Part" + std::to_string(i), &prefab);
            auto& renderer = part.AddComponent<engine::SpriteRenderer>();
            renderer.sprite = engine::testing::RoundedSprite(32, 16);
            // The orders 0, 1 and 2 are offsets within the bubble; an order set on the whole
            // bubble is added to them.
            renderer.SetSortingOrder(i);
            bubble->renderers.emplace_back(&renderer);
            if (i == 0) bubble->backgroundRenderer = &renderer;
        }
        bubble->collider = &collider;
        bubble->noise = {0.5f, 0.2f};
        bubble->availableColors = {{.BackColor = {0.6f, 0.85f, 1, 0.8f}}};
        // Attached last, once the collider, the renderers and the colours are filled in, and the
        // prefab is then switched off so that only its copies play.
        prefab.AttachComponent(std::move(bubble), true);
        prefab.SetActive(false);
        return prefab;
    }
    engine::SceneObject& PopPrefab() {
        auto& prefab = Create("PopPrefab");
        prefab.AddComponent<PopParticle>();
        prefab.SetActive(false);
        return prefab;
    }
    BubblesEmitter& Emitter(int perEmit, int orders) {
        auto& emitter = Create("Emitter").AddComponent<BubblesEmitter>();
        emitter.objectsPerEmit = perEmit;
        emitter.maxSortingOrderOffset = orders;
        // Equal limits take the chance out of the speed, so the tests can work out when bubbles
        // arrive.
        emitter.minSpeed = emitter.maxSpeed = 4;
        // Three bubbles and one burst are made ahead, numbers the tests rely on when they count
        // idle items.
        emitter.pooledObjectsTasks = {Task(PooledFunObjectType::FunObject, BubblePrefab(), 3),
                                      Task(PooledFunObjectType::DestroyParticle, PopPrefab(), 1)};
        // Sorting layer 2, with orders starting at 10.
        emitter.Initialize(*pool, nullptr, Bounds, 2, 10);
        return emitter;
    }
    static EmitterPoolTask Task(PooledFunObjectType type, engine::SceneObject& prefab, int count) {
        EmitterPoolTask task;
        task.funObjectType = type;
        task.prefab = &prefab;
        task.defaultObjectsCount = count;
        return task;
    }
    // Valid once an emitter has been initialized, which is what creates the group for each type.
    foundation::PoolFactory& Group(PooledFunObjectType type) { return *pool->GetPoolItemGroup(engine::EnumKey(type)); }
    std::vector<Bubble*> Out() {
        std::vector<Bubble*> out;
        auto& group = Group(PooledFunObjectType::FunObject);
        for (auto* item : group.AllObjects())
            if (std::ranges::find(group.NotInUseObjects(), item) == group.NotInUseObjects().end())
                out.push_back(dynamic_cast<Bubble*>(item));
        return out;
    }

    // The screen runs from -3 to 3 across and from -1.8 to 1.8 up.
    static constexpr ScreenBounds Bounds{.center = {0, 0}, .extents = {3, 1.8f}};
    engine::TypeRegistry registry;
    foundation::PoolController* pool = nullptr;
};

TEST_F(FunObjectsTest, WavesSpreadBubblesInColumnsBelowTheScreenAndTheyRiseOutOfIt) {
    auto& emitter = Emitter(3, 3);
    emitter.StartEmission();
    auto out = Out();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(emitter.FunObjectsCount(), 3);
    std::vector<int> orders;
    for (auto* bubble : out) {
        glm::vec3 p = bubble->GetTransform().Position();
        // Three bubbles share 6 units. For x = 0.1 the column is int(3.1 / 2) = 1, whose middle is
        // 0, and x may stray a quarter of a unit to either side.
        int column = static_cast<int>((p.x - Bounds.Left()) / 2);  // each column is 2 units wide
        EXPECT_GE(p.x, Bounds.Left() + 2.0f * column + 0.75f);
        EXPECT_LE(p.x, Bounds.Left() + 2.0f * column + 1.25f);
        // The start is 3 units below the bottom edge, give or take 0.75: from -5.55 to -4.05.
        EXPECT_GE(p.y, -1.8f - 3.75f);
        EXPECT_LE(p.y, -1.8f - 2.25f);
        EXPECT_TRUE(bubble->Owner().ActiveSelf());
        orders.push_back(bubble->renderers[0]->SortingOrder());
        // Part 2 keeps its offset of 2 over part 0, whatever order the bubble got.
        EXPECT_EQ(bubble->renderers[2]->SortingOrder(), orders.back() + 2) << "the parts keep their offsets";
        EXPECT_EQ(bubble->renderers[1]->SortingLayer(), 2);
    }
    // Which bubble gets which order is left open; the check is that a range of three hands out 10,
    // 11 and 12 once each.
    std::ranges::sort(orders);
    EXPECT_EQ(orders, (std::vector<int>{10, 11, 12}));

    // At four units a second they pass the line three units over the top within three seconds;
    // the next wave has come meanwhile.
    Seconds(2.9f);
    // The count is of all bubbles launched so far, not of those in flight. The next wave comes
    // between 2.9 and 3.1 s.
    EXPECT_EQ(emitter.FunObjectsCount(), 3);
    Seconds(0.2f);
    EXPECT_EQ(emitter.FunObjectsCount(), 6);
    Seconds(0.5f);
    // The first wave had 8.85 to 10.35 units to go, about 2.2 to 2.6 s at speed 4, so just the
    // second wave is left at 3.6 s.
    EXPECT_EQ(emitter.InFlight(), 3u);

    emitter.StopEmission();
    EXPECT_EQ(emitter.InFlight(), 0u);
    EXPECT_TRUE(Out().empty());
    // Longer than the pause between two waves, so a wave still scheduled would show up.
    Seconds(4);
    EXPECT_EQ(emitter.FunObjectsCount(), 6) << "no waves after the stop";
    emitter.StopEmission();  // nothing in flight: only the waves, already stopped

    // A second set-up keeps the groups and the orders, and spreads the waves over the new bounds.
    emitter.Initialize(*pool, nullptr, {.center = {30, 0}, .extents = {3, 1.8f}}, 0, 0);
    emitter.StartEmission();
    for (auto* bubble : Out()) {
        // The new bounds start at 30 - 3 = 27.
        EXPECT_GT(bubble->GetTransform().Position().x, 27);
        // The second Initialize passes 0 as its first order, yet the orders still start at 10.
        EXPECT_GE(bubble->renderers[0]->SortingOrder(), 10);
    }
    emitter.StopEmission();
}

TEST_F(FunObjectsTest, ATapBurstsABubbleOnceAndOneOrderIsSharedWhenTheRangeIsOne) {
    auto& emitter = Emitter(2, 1);
    emitter.StartEmission();
    auto out = Out();
    ASSERT_EQ(out.size(), 2u);
    // With a range of one the only offset is 0, so both bubbles share order 10.
    EXPECT_EQ(out[0]->renderers[0]->SortingOrder(), 10);
    EXPECT_EQ(out[1]->renderers[0]->SortingOrder(), 10);

    Bubble* tapped = out[0];
    tapped->OnTapped();
    EXPECT_FALSE(tapped->Owner().ActiveSelf());
    EXPECT_TRUE(tapped->collider->Enabled()) << "back in the pool at once, which switched it on again";
    EXPECT_EQ(emitter.InFlight(), 1u);
    // One of the three bubbles was idle from the start, and the tapped one has joined it.
    EXPECT_EQ(Group(PooledFunObjectType::FunObject).NotInUseObjects().size(), 2u);
    auto& bursts = Group(PooledFunObjectType::DestroyParticle);
    // The single burst made ahead is in use, so the idle list is empty.
    EXPECT_TRUE(bursts.NotInUseObjects().empty()) << "the burst plays";
    Seconds(1);
    EXPECT_EQ(bursts.NotInUseObjects().size(), 1u) << "the burst went back after its cycle";
}

TEST_F(FunObjectsTest, ABaseObjectWithANegativeSpeedNeverArrivesAndSortingWithoutRenderersIsIgnored) {
    auto& object = Create("Plain");
    auto plain = engine::New<BaseInteractiveFunObject>();
    BaseInteractiveFunObject& fun = *plain;
    object.AttachComponent(std::move(plain), true);
    // Counts the returns by the event itself, since this object belongs to no pool.
    int returns = 0;
    fun.OnReturnToPool().Add([&returns](foundation::IPoolable*) { ++returns; });
    fun.InitializeItem();
    fun.SetSortingOrder(5);
    fun.SetSortingLayer(3);  // no renderers: nothing to do
    fun.SetTargetPosition({2, 0, 0});
    fun.SetSpeed(-1);
    fun.OnLaunched();
    Seconds(1);
    // A speed of -1 drives the object away from the target, from 0 to about -1 in a second, so it
    // can never arrive.
    EXPECT_LT(fun.GetTransform().Position().x, -0.9f);
    EXPECT_EQ(returns, 0);
    fun.SetSpeed(10);
    Seconds(1);
    // About 3 units at speed 10 take 0.3 s. The object then sits exactly on the target without
    // overshooting, and the rest of the second brings no further return.
    EXPECT_EQ(fun.GetTransform().Position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(fun.IsTargetReached());
}

TEST_F(FunObjectsTest, ATappedBalloonSlowsPlaysItsPopAndGoesBackOnceEvenIfItArrives) {
    auto& object = Create("Balloon");
    object.AddComponent<engine::Rigidbody2D>().SetType(engine::BodyType::Kinematic);
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetData(engine::ReadSkeletonData(BalloonRig, "balloon.json"));
    auto made = engine::New<Balloon>();
    made->animator = &skeleton;
    // "default" has to be listed to be left out, and naming "blue" twice does no harm: "red" is
    // the one skin left, which makes the choice at launch certain.
    made->exceptedSkins = {"default", "blue", "blue"};
    made->idleAnimationName = "idle";
    made->tapAnimationName = "pop";
    made->particlesRequiredEventName = "burst";
    Balloon& balloon = *made;
    object.AttachComponent(std::move(made), true);
    int returns = 0, bursts = 0;
    balloon.OnReturnToPool().Add([&returns](foundation::IPoolable*) { ++returns; });
    balloon.OnDestroyParticleRequired().Add([&bursts](glm::vec3) { ++bursts; });
    balloon.InitializeItem();
    EXPECT_EQ(balloon.AvailableSkins(), std::vector<std::string>{"red"});

    // At speed 1 the target is 0.55 s away, so the tap at 0.5 s comes just before the arrival.
    balloon.SetTargetPosition({0, 0.55f, 0});
    balloon.SetSpeed(1);
    balloon.OnLaunched();
    EXPECT_EQ(skeleton.GetSkeleton().Skin().name, "red");
    EXPECT_EQ(skeleton.State().Current(0)->AnimationName(), "idle");
    Seconds(0.5f);
    float before = balloon.GetTransform().Position().y;
    EXPECT_NEAR(before, 0.5f, 0.05f);
    balloon.OnTapped();
    balloon.OnTapped();  // a second tap does nothing
    // The tap cuts the speed to 0.4 of what it was. A second cut would have given 0.16, so this
    // also shows that the second tap was ignored.
    EXPECT_FLOAT_EQ(balloon.Speed(), 0.4f);
    EXPECT_EQ(skeleton.State().Current(0)->AnimationName(), "pop");
    // Now 0.2 s into the pop, past "squeak" at 0.05 and "burst" at 0.1 but before its end at 0.3,
    // so the burst has been asked for and the balloon is not back yet.
    Seconds(0.2f);
    EXPECT_EQ(bursts, 1) << "the named event, not the other";
    // At 0.4 units a second it would have covered 0.08 in this time, enough to reach the target.
    EXPECT_FLOAT_EQ(balloon.GetTransform().Position().y, before) << "a tapped balloon stops where it is";
    EXPECT_EQ(returns, 0);
    Seconds(0.3f);
    // The end of the pop sends it back, not an arrival.
    EXPECT_EQ(returns, 1);
    Seconds(1);
    EXPECT_EQ(returns, 1);

    // Launched again, it drifts to its target and goes back once.
    balloon.ResetPoolItem();
    // The tap had slowed the balloon, so the speed is set anew; the target is still the one given
    // before.
    balloon.SetSpeed(1);
    balloon.OnLaunched();
    Seconds(1);
    // One more return than before, this time from arriving, with no tap involved.
    EXPECT_EQ(returns, 2);
    EXPECT_TRUE(balloon.IsTargetReached());
}

}  // namespace
}  // namespace games::effects
