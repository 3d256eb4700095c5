/*
 * Checks the life of pooled particle effects, from being played to going back to their pool, along
 * with sorting, scaling and the drawn trail. The player takes effects from one pool group per
 * particle type, and the tests watch each group's free list while time passes. An effect returns
 * by its own timer or after a stop, and must never be listed as free twice.
 */
#include "engine/data/type_registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/testing/ui_builder.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/elements/effects/particle_scaler.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::effects {
namespace {

// A pooled effect that builds its particle system when the pool makes it: a star burst of sun
// yellow that lives half a second, drawn by a particle renderer.
class StarParticle final : public PoolableParticle {
public:
    static void Fields(engine::FieldTable<StarParticle>& t) { t.Inherit<PoolableParticle>(); }
    void InitializeItem() override {
        auto& system = Owner().AddComponent<engine::ParticleSystem>();
        // This comes too late for the component just added, which was enabled with its defaults,
        // hence the Stop once everything is set.
        system.playOnEnable = false;
        system.loop = false;
        system.duration = 1;
        system.startLifetime = {0.3f, 0.5f};
        system.startSize = {0.12f, 0.2f};
        system.startSpeed = {1, 2};
        system.shape = engine::EmitShape::Circle;
        system.radius = 0.2f;
        system.angle = 180;
        system.rateOverTime = 60;
        system.startColor = {1.0f, 0.831f, 0.286f, 1};
        // In world space the stars stay where they were emitted while the effect moves on, which
        // is what leaves a trail behind the finger.
        system.space = engine::SimulationSpace::World;
        system.colorOverLifetime.keys = {{.t = 0, .value = glm::vec4(1)}, {.t = 1, .value = glm::vec4(1, 1, 1, 0)}};
        system.Stop(true);  // enabling it started it
        auto& renderer = Owner().AddComponent<engine::ParticleRenderer>();
        renderer.sprite = engine::testing::RoundedSprite(32, 16);
        // The parts can be handed over only now that both the system and its renderer exist.
        SetParts(system, {engine::Handle<engine::Drawable>(&renderer)});
    }
};

class ParticlesTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        registry.Add<StarParticle>("StarParticle");
        auto& poolObject = Create("Pool");
        pool = &poolObject.AddComponent<foundation::PoolController>();
        pool->SetRegistry(&registry);
        pool->SetPoolContainer(&poolObject);
        auto& prefab = Create("Star");
        auto& star = prefab.AddComponent<StarParticle>();
        player = &Create("Particles").AddComponent<ParticlePlayer>();
        // Both types share one prefab but have a group each; the capacities, 2 and 1, are the free
        // counts the tests expect when everything is back.
        player->SetParts(nullptr, *pool,
                         {Task(GameParticleType::DragParticle, star, 2), Task(GameParticleType::Regular, star, 1)});
        // Comes last, after the registry, the container and the tasks are in place.
        player->Initialize();
    }
    static ParticlePoolTask Task(GameParticleType type, PoolableParticle& prefab, int capacity) {
        ParticlePoolTask task;
        task.ParticleType = type;
        task.ParticlePrefab = &prefab;
        task.PoolCapacity = capacity;
        return task;
    }
    // The type must have a task in SetUp, as the group found is dereferenced unchecked.
    foundation::PoolFactory& Group(GameParticleType type) { return *pool->GetPoolItemGroup(engine::EnumKey(type)); }
    // Every free item of the group once: an item listed twice would be dealt to two users.
    static bool FreeOnce(const foundation::PoolFactory& group) {
        // Works on a copy, so sorting leaves the group's own list alone; sorting puts equal
        // pointers side by side, where adjacent_find sees them.
        auto free = group.NotInUseObjects();
        std::sort(free.begin(), free.end());
        return std::adjacent_find(free.begin(), free.end()) == free.end();
    }

    engine::TypeRegistry registry;
    foundation::PoolController* pool = nullptr;
    ParticlePlayer* player = nullptr;
};

TEST_F(ParticlesTest, APlayedEffectGoesBackAfterItsDurationAndLongestLifetime) {
    auto& group = Group(GameParticleType::Regular);
    player->PlayRegularParticle({1, 0, 0});
    EXPECT_TRUE(group.NotInUseObjects().empty());
    // The effect is due back after 1 second of duration plus the longest lifetime of 0.5: still
    // out at 1.4 seconds, free again at 1.6.
    Seconds(1.4f);
    EXPECT_TRUE(group.NotInUseObjects().empty());
    Seconds(0.2f);
    EXPECT_EQ(group.NotInUseObjects().size(), 1u);
}

// The trail's timed return comes before the stop: the pool has it once, and the next drag takes a
// trail of its own.
TEST_F(ParticlesTest, TheDragTrailGoesBackToItsPoolOnce) {
    auto& group = Group(GameParticleType::DragParticle);
    // Playing on each frame moves one trail along rather than taking a new one each time, as the
    // group holds only two.
    for (int i = 0; i < 30; ++i) {
        player->PlayDragParticle({-2 + 0.1f * float(i), 0, 0});
        Step();
    }
    auto* first = player->DragParticle();
    Seconds(1.2f);  // past the timed return
    EXPECT_EQ(group.NotInUseObjects().size(), 2u);
    // The trail is already back, so this stop must not return it again; the wait that follows
    // outlasts the delay a stop would start.
    player->StopDragParticle();
    Seconds(1.5f);
    EXPECT_EQ(group.NotInUseObjects().size(), 2u);
    EXPECT_TRUE(FreeOnce(group));

    player->PlayDragParticle({0, 0, 0});
    player->PlayRegularParticle({0, 0, 0});
    auto* second = player->DragParticle();
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(second->IsOut());
    (void)first;
}

TEST_F(ParticlesTest, StoppingATrailReturnsItAfterTheDurationAndAnIdleStopReturnsNothing) {
    auto& group = Group(GameParticleType::DragParticle);
    // No trail is out yet, so this stop has nothing to return.
    player->StopDragParticle();
    player->PlayDragParticle({0, 0, 0});
    Seconds(0.3f);
    player->StopDragParticle();
    // The return is due 1 second after the stop, so at 0.9 one trail is still out and at 1.1 both
    // are free. That is 1.4 seconds after the play, before the timed return at 1.5, so it is the
    // stop that brings it back.
    Seconds(0.9f);
    EXPECT_EQ(group.NotInUseObjects().size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(group.NotInUseObjects().size(), 2u);
    EXPECT_TRUE(FreeOnce(group));
}

TEST_F(ParticlesTest, SortingKeepsTheRenderersOffsets) {
    auto& object = Create("Effect");
    auto& system = object.AddComponent<engine::ParticleSystem>();
    auto& a = object.AddComponent<engine::ParticleRenderer>();
    auto& b = Create("Glow", &object).AddComponent<engine::SpriteRenderer>();
    a.SetSortingOrder(2);
    b.SetSortingOrder(3);
    a.SetSortingLayer(1);
    b.SetSortingLayer(2);
    auto& particle = object.AddComponent<PoolableParticle>();
    particle.SetParts(system, {engine::Handle<engine::Drawable>(&a), engine::Handle<engine::Drawable>(&b)});
    // The orders 2 and 3 become 5 and 6 and the layers 1 and 2 become 4 and 5: the new value goes
    // to the lower one and the other keeps its distance.
    particle.SetSortingOrder(5);
    particle.SetSortingLayer(4);
    EXPECT_EQ(a.SortingOrder(), 5);
    EXPECT_EQ(b.SortingOrder(), 6);
    EXPECT_EQ(a.SortingLayer(), 4);
    EXPECT_EQ(b.SortingLayer(), 5);
}

TEST_F(ParticlesTest, ScalingTwiceToOneSizeChangesNothingTheSecondTime) {
    auto& root = Create("Stars");
    root.AddComponent<engine::ParticleSystem>().radius = 3;
    auto& child = Create("Ring", &root);
    child.GetTransform().SetLocalPosition({0.5f, 0, 0});
    auto& ring = child.AddComponent<engine::ParticleSystem>();
    ring.radius = 0.5f;
    ring.startSpeed = {1, 2};
    ring.startSize = {0.1f, 0.2f};
    auto& scaler = root.AddComponent<ParticleScaler>();
    scaler.SetSize(2);
    EXPECT_FLOAT_EQ(ring.radius, 1);
    EXPECT_FLOAT_EQ(ring.startSpeed.max, 4);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(ring.startSize.max, 0.4f);
    // The size is a target and not a factor applied on top of the last: multiplying again would
    // take the radius from 1 to 2.
    scaler.SetSize(2);
    EXPECT_FLOAT_EQ(ring.radius, 1);
    EXPECT_FLOAT_EQ(ring.startSpeed.max, 4);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(ring.startSize.max, 0.4f);
    // The system on the scaler's own object keeps its radius; only the child's was scaled.
    EXPECT_FLOAT_EQ(root.GetComponent<engine::ParticleSystem>()->radius, 3);
}

TEST_F(ParticlesTest, TheTrailFollowsTheFingerOnScreen) {
    for (int i = 0; i < 40; ++i) {
        // The trail runs from x -2.5 to about 2.2 along a sine wave 0.6 high.
        player->PlayDragParticle({-2.5f + 0.12f * float(i), std::sin(float(i) * 0.2f) * 0.6f, 0});
        Step();
    }
    engine::Image image = Frame();
    Save(image, "particles_drag_trail");
    int yellow = 0;
    // Every second pixel both ways is enough, so the count covers a quarter of the image.
    for (int y = 0; y < image.Height(); y += 2)
        for (int x = 0; x < image.Width(); x += 2) {
            glm::u8vec4 p = image.At(x, y);
            // The stars' yellow is about (255, 212, 73) at full strength, inside these limits;
            // stars that have faded far may fall outside and go uncounted.
            yellow += (p.r > 200 && p.g > 160 && p.b < 140) ? 1 : 0;
        }
    EXPECT_GT(yellow, 50);
}

}  // namespace
}  // namespace games::effects
