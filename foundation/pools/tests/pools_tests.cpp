/*
 * Tests both kinds of pool on real scenes driven by a stepped clock. Star is the item of the keyed
 * pool and reports itself done through Finish; Bubble is the item of the simple pool. Both count
 * their callbacks, so the tests can tell a fresh item from a reused one. The fixture registers the
 * two types for cloning, builds an inactive Star as template and collects log messages in feed.
 */
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/pools/pools.hpp"

#include <gtest/gtest.h>

namespace foundation {

PELLO_ENUM(Effect, int32_t, Sparkle, Smoke)

namespace {

// Has to be both a Component, to sit on a scene object, and an IPoolable, to be found by the
// factory.
class Star final : public engine::Component, public IPoolable {
public:
    // Of the public members, points is the one registered as a field, so it is what the tests use
    // to see that a template's data reaches its copies.
    static void Fields(engine::FieldTable<Star>& t) { t.Add("points", &Star::points); }
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<IPoolable*>& OnReturnToPool() override { return _done; }
    void InitializeItem() override { ++initialized; }
    void ResetPoolItem() override { ++resets; }
    // Stands in for gameplay: raising the event makes the listening factory take the star back at
    // once, inside this call.
    void Finish() { _done.Raise(this); }
    int points = 5;
    int initialized = 0;
    int resets = 0;

private:
    engine::Event<IPoolable*> _done;
};

class Bubble final : public PoolableObject {
public:
    static void Fields(engine::FieldTable<Bubble>& t) { t.Add("size", &Bubble::size); }
    void Reset() override { ++resets; }
    float size = 1;
    int resets = 0;
};

// Gives a group an enum key, in contrast to BasePoolTask, whose key is the template.
class EffectTask final : public IPoolTask {
public:
    EffectTask(Effect key, engine::SceneObject* prefab, int capacity)
        : _key(key), _prefab(prefab), _capacity(capacity) {}
    PoolKey ItemKey() const override { return engine::EnumKey(_key); }
    engine::SceneObject* ItemPrefab() const override { return _prefab; }
    int DefaultPoolCapacity() const override { return _capacity; }

private:
    Effect _key;
    engine::SceneObject* _prefab;
    int _capacity;
};

class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Add<Star>("Star");
        registry.Add<Bubble>("Bubble");
        DevLog::Reset();
        DevLog::AddUnhandledLogReceived(
            [this](const LoggedMessage& m, const std::string&, LogType) { feed.push_back(m.text); });
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        prefab = &Scene().CreateObject("Star");
        // Differs from the default of 5, so a copy with 7 must have taken its value from the
        // template.
        prefab->AddComponent<Star>().points = 7;
        prefab->SetActive(false);
    }
    // The scenes were built on the runtime, so they go first. Draining then frees what is still
    // queued, while the registry and the feed exist. The log reset drops the listener, which
    // captures this fixture.
    void TearDown() override {
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
        DevLog::Reset();
    }
    engine::Scene& Scene() { return scenes->ActiveScene(); }
    // IPoolable is not a Component, so this casts across the item's bases; another type of item
    // would throw std::bad_cast.
    static Star& AsStar(IPoolable* item) { return dynamic_cast<Star&>(*item); }

    engine::TypeRegistry registry;
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    engine::SceneObject* prefab = nullptr;
    std::vector<std::string> feed;
};

TEST_F(PoolsTest, FactoriesPrewarmHandOutFirstInFirstOutAndGrow) {
    auto& container = Scene().CreateObject("Group");
    // A position away from the origin shows that copies take the container's place and not the
    // template's.
    container.GetTransform().SetPosition({3, 4, 0});
    PoolFactory factory(*prefab, 3, container, &registry);
    ASSERT_EQ(factory.AllObjects().size(), 3u);
    EXPECT_EQ(factory.NotInUseObjects().size(), 3u);
    std::vector<std::string> names;
    // Four requests against three prepared items: the last one makes the factory grow and yields
    // "Star3".
    for (int i = 0; i < 4; ++i) {
        auto& star = AsStar(&factory.GetFreeObject());
        names.push_back(star.Owner().Name());
        EXPECT_EQ(star.points, 7);  // copied from the template
        EXPECT_EQ(star.initialized, 1);
        EXPECT_EQ(star.GetTransform().Position(), glm::vec3(3, 4, 0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Star0", "Star1", "Star2", "Star3"}));

    Star& b = AsStar(factory.AllObjects()[1]);
    Star& a = AsStar(factory.AllObjects()[0]);
    // All four items are out, so the free list becomes b, a. The order of return decides who is
    // handed out next, not the order of creation.
    b.Finish();
    a.Finish();
    EXPECT_EQ(b.resets, 1);
    // The cast moves the pointer to the IPoolable part of the star, the same address that the
    // factory hands out.
    EXPECT_EQ(&factory.GetFreeObject(), static_cast<IPoolable*>(&b));
    EXPECT_EQ(&factory.GetFreeObject(), static_cast<IPoolable*>(&a));

    Star& free = AsStar(factory.AllObjects()[3]);
    free.Finish();
    // Three stars are out and one is free; the three are taken back, which makes four free in all.
    factory.ReturnAllItemsToPool();
    EXPECT_EQ(free.resets, 1);  // already free: not reset again
    EXPECT_EQ(factory.NotInUseObjects().size(), 4u);
    EXPECT_EQ(AsStar(factory.AllObjects()[2]).resets, 1);
}

TEST_F(PoolsTest, EmptyCapacityMakesItemsOnRequestAndTemplatesNeedAPoolable) {
    auto& container = Scene().CreateObject("Group");
    PoolFactory factory(*prefab, 0, container, &registry);
    EXPECT_TRUE(factory.AllObjects().empty());
    EXPECT_EQ(AsStar(&factory.GetFreeObject()).Owner().Name(), "Star0");
    auto& plain = Scene().CreateObject("Plain");
    // The container is valid, so the missing IPoolable on the template is what throws.
    EXPECT_THROW(PoolFactory(plain, 1, container, &registry), std::invalid_argument);
}

TEST_F(PoolsTest, ControllerKeepsOneGroupPerKey) {
    auto& host = Scene().CreateObject("Pools");
    auto& controller = host.AddComponent<PoolController>();
    controller.SetRegistry(&registry);
    EffectTask sparkle(Effect::Sparkle, prefab, 2);
    controller.AddGroupToPool(&sparkle);
    controller.AddGroupToPool(nullptr);
    // A repeated key is an error, unlike the null task above, which is passed over quietly.
    EXPECT_THROW(controller.AddGroupToPool(&sparkle), std::invalid_argument);
    ASSERT_NE(controller.GetObjectFromPool(engine::EnumKey(Effect::Sparkle)), nullptr);
    EXPECT_EQ(controller.GetPoolItemGroup(engine::EnumKey(Effect::Sparkle))->GroupContainer()->Name(),
              "Effect.Sparkle");

    EXPECT_EQ(controller.GetObjectFromPool(engine::EnumKey(Effect::Smoke)), nullptr);
    // Exactly one message also proves that the earlier calls, the ignored null task included,
    // logged nothing.
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_TRUE(feed[0].starts_with("There is no pool group with Enum Effect.Smoke"));

    BasePoolTask byTemplate(prefab, 1);
    controller.AddGroupToPool(&byTemplate);
    // The pointer converts to a PoolKey holding the template. The same prefab can serve two
    // groups, since its enum key and its template key differ.
    EXPECT_NE(controller.GetObjectFromPool(prefab), nullptr);

    controller.ClearAllGroups();
    EXPECT_EQ(controller.GetPoolItemGroup(engine::EnumKey(Effect::Sparkle)), nullptr);
    // The group object is gone from the scene as well, not just from the controller's list.
    EXPECT_EQ(Scene().Find("Effect.Sparkle"), nullptr);
}

TEST_F(PoolsTest, ControllerOutlivingItsItemsLetsThemGo) {
    auto& host = Scene().CreateObject("Pools");
    auto& items = Scene().CreateObject("Items");
    auto& controller = host.AddComponent<PoolController>();
    controller.SetRegistry(&registry);
    // Puts the group under items, so destroying that one object takes the group and its stars
    // along.
    controller.SetPoolContainer(&items);
    EffectTask sparkle(Effect::Sparkle, prefab, 2);
    controller.AddGroupToPool(&sparkle);
    ASSERT_NE(controller.GetObjectFromPool(engine::EnumKey(Effect::Sparkle)), nullptr);

    // The items are freed first, as a scene's teardown may do; the controller goes after them.
    items.DestroyImmediate();
    // Draining between the two destructions makes sure that the stars are really freed before the
    // controller goes. Its factories must then learn from their handles that there is nothing to
    // unsubscribe from.
    engine::ReleaseQueue::Drain();
    host.DestroyImmediate();
    engine::ReleaseQueue::Drain();
    EXPECT_TRUE(feed.empty());
}

TEST_F(PoolsTest, SimplePoolReusesReleasedCopies) {
    auto& source = Scene().CreateObject("Bubble");
    source.AddComponent<Bubble>().size = 2;
    source.GetTransform().SetPosition({1, 2, 3});
    // Root stays unset, so the copies are cloned without a parent.
    ObjectPool<Bubble> pool(*source.GetComponent<Bubble>(), &registry);
    Bubble& first = pool.Get();
    EXPECT_EQ(first.size, 2);
    // Reset belongs to reuse: a newly cloned copy has not had it called, while the second handout
    // below counts one.
    EXPECT_EQ(first.resets, 0);
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(1, 2, 3));
    pool.Release(&first);
    EXPECT_FALSE(first.Owner().ActiveSelf());
    Bubble& again = pool.Get();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.resets, 1);
    EXPECT_FALSE(again.Owner().ActiveSelf());  // the caller activates it
    pool.Release(nullptr);
    // The first copy is in use again, so the free queue is empty and this is a new clone.
    Bubble& second = pool.Get();
    // Releases both copies that are out and deactivates their objects.
    pool.ReleaseAll();
    EXPECT_FALSE(second.Owner().ActiveSelf());
    EXPECT_FALSE(again.Owner().ActiveSelf());
}

}  // namespace
}  // namespace foundation
