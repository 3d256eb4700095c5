/*
 * Tests the lifetime of counted objects, the events that call them, and a stable sort. Dropping
 * the last Ref leaves an object queued, and ReleaseQueue::Drain frees it, so the tests call Drain
 * where a frame would end and look through a Handle before and after. The ObjectTest fixture
 * compares the live object count around each test, which makes an object that outlives its test a
 * failure. Probe records the values its listeners receive and reports its own destruction.
 */
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/release_later.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The counter belongs to the test, so it can be read after the probe is gone; it must outlive the
// drain that frees the probe.
class Probe final : public Object {
public:
    explicit Probe(int* destroyedCalls = nullptr) : _destroyedCalls(destroyedCalls) {}
    void Destroy() { MarkDestroyed(); }
    void OnPing(int value) { received.push_back(value); }
    std::vector<int> received;

protected:
    void OnDestroyed() override {
        if (_destroyedCalls) ++*_destroyedCalls;
    }

private:
    int* _destroyedCalls;
};

class ObjectTest : public ::testing::Test {
protected:
    // A baseline rather than zero, so objects alive before the test do not matter.
    void SetUp() override { _live = Object::LiveCount(); }
    void TearDown() override {
        // Refs local to the test body have gone by now, but their objects are still queued and
        // would count as live without this drain.
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), _live);
    }
    int64_t _live = 0;
};

TEST_F(ObjectTest, LastRefIsFreedAtDrainNotInTheCall) {
    int destroyed = 0;
    Handle<Probe> handle;
    {
        Ref<Probe> probe = New<Probe>(&destroyed);
        handle = probe;
    }
    EXPECT_TRUE(handle) << "memory and liveness stay until the frame ends";
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(ReleaseQueue::Drain(), 1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(destroyed, 1);
    EXPECT_THROW(handle.Get(), DestroyedObjectError);
}

TEST_F(ObjectTest, ARefTakenAgainBeforeTheDrainKeepsTheObject) {
    Handle<Probe> handle;
    Ref<Probe> again;
    {
        Ref<Probe> probe = New<Probe>();
        handle = probe;
    }
    // The queued probe has no Ref left; Lock makes a new one, and the drain must then pass the
    // probe over.
    again = handle.Lock();
    ReleaseQueue::Drain();
    EXPECT_TRUE(handle);
    // Queues the probe a second time, for the drain in TearDown to free.
    again.Reset();
}

TEST_F(ObjectTest, ASharedValueHeldToTheFrameEndIsFreedByTheDrainWithWhatItOwns) {
    struct Owner {
        Ref<Probe> probe = New<Probe>();
    };
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = owner;
    Handle<Probe> probe = owner->probe;
    // The move leaves the queue as the only owner, so `watch` expires exactly when the drain lets
    // go.
    ReleaseAtFrameEnd(std::move(owner));
    ReleaseAtFrameEnd(nullptr);
    EXPECT_FALSE(watch.expired()) << "the value outlives the call that let it go";
    ReleaseQueue::Drain();
    EXPECT_TRUE(watch.expired());
    // The Owner's Ref is dropped while the drain runs, so Drain must also free what is released
    // during it.
    EXPECT_FALSE(probe) << "objects the value owned go in the same drain";
}

TEST_F(ObjectTest, UnsetAndDestroyedHandlesThrowDifferently) {
    Handle<Probe> unset;
    EXPECT_FALSE(unset.IsSet());
    EXPECT_THROW(unset.Get(), UnsetReferenceError);
    EXPECT_FALSE(unset.TryLock());

    auto probe = New<Probe>();
    Handle<Probe> handle(probe);
    Handle<Object> base = handle;
    // `probe` still holds a Ref here: the handles report the object destroyed although its count
    // is not zero.
    probe->Destroy();
    EXPECT_TRUE(handle.IsSet());
    EXPECT_FALSE(base);
    EXPECT_THROW(base->TypeName(), DestroyedObjectError);
    EXPECT_EQ(handle.TryGet(), nullptr);
}

TEST_F(ObjectTest, HandleWorksInsideTheConstructor) {
    struct SelfAware final : Object {
        // The handle is made from `this` before New has returned a Ref. As a Handle it holds no
        // count; a Ref to itself would keep the object alive for good.
        SelfAware() : self(this) {}
        Handle<SelfAware> self;
    };
    auto object = New<SelfAware>();
    EXPECT_EQ(object->self.TryGet(), object.Raw());
    EXPECT_NE(object->TypeName().find("SelfAware"), std::string::npos);
}

TEST_F(ObjectTest, EventCallsASnapshotAndSkipsRemovedAndDestroyedListeners) {
    Event<int> event;
    auto first = New<Probe>();
    auto second = New<Probe>();
    auto late = New<Probe>();
    std::vector<std::string> order;

    event.Add(first.Raw(), [&](int v) {
        order.push_back("first");
        event.Remove(second.Raw(), &Probe::OnPing);  // removed during the raise: not called
        event.Add(late.Raw(), &Probe::OnPing);       // added during the raise: next time
    });
    event.Add(second.Raw(), &Probe::OnPing);
    // A listener without a receiver has no pair to be removed by, so the returned id is kept.
    auto id = event.Add([&](int v) { order.push_back("free"); });
    event.Raise(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "free"}));
    EXPECT_TRUE(second->received.empty());
    EXPECT_TRUE(late->received.empty());

    first->Destroy();
    EXPECT_TRUE(event.Remove(id));
    // Only `late` is left to call: `first` is destroyed, `second` was removed in the first raise,
    // and the free listener was removed by id.
    event.Raise(2);
    EXPECT_EQ(order.size(), 2u) << "a destroyed receiver's listener is dropped";
    EXPECT_EQ(late->received, std::vector<int>{2});
}

TEST_F(ObjectTest, AListenerKeepsItsReceiverAliveWhileItRunsAndMayReenter) {
    Event<int> event;
    Handle<Probe> watched;
    int depth = 0;
    {
        auto receiver = New<Probe>();
        watched = receiver;
        // Captures a raw pointer because a Ref stored in the listener would itself keep the
        // receiver alive and defeat the test.
        event.Add(receiver.Raw(), [&, raw = receiver.Raw()](int v) {
            ++depth;
            ReleaseQueue::Drain();  // the receiver's owners are gone, but it is kept while it runs
            EXPECT_TRUE(watched);
            raw->received.push_back(v);
            if (v > 0) event.Raise(v - 1);
        });
    }
    // The values run 2, 1, 0, each raise nested in the one before, and 0 raises no more: three
    // calls.
    event.Raise(2);
    EXPECT_EQ(depth, 3);
    ReleaseQueue::Drain();
    EXPECT_FALSE(watched);
    event.Raise(5);
    EXPECT_EQ(depth, 3);
}

TEST_F(ObjectTest, RemoveByPairMatchesOnlyThatReceiverAndMethod) {
    Event<int> event;
    auto a = New<Probe>();
    auto b = New<Probe>();
    event.Add(a.Raw(), &Probe::OnPing);
    event.Add(b.Raw(), &Probe::OnPing);
    EXPECT_TRUE(event.Remove(a.Raw(), &Probe::OnPing));
    // The first call took the pair out, so a second finds nothing and returns false.
    EXPECT_FALSE(event.Remove(a.Raw(), &Probe::OnPing));
    event.Raise(7);
    EXPECT_TRUE(a->received.empty());
    EXPECT_EQ(b->received, std::vector<int>{7});
}

}  // namespace
}  // namespace engine

#include "engine/core/stable_sort.hpp"

namespace engine {
namespace {

// Keys 0, 1, 2, 3 give g, then b e, then d, then a c f: tags under one key stay in the order they
// were listed.
TEST(StableSortTest, KeepsEqualElementsInTheirOrder) {
    std::vector<std::pair<int, char>> items{{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {3, 'f'}, {0, 'g'}};
    StableSort(items, [](auto& x, auto& y) { return x.first < y.first; });
    std::string order;
    for (auto& [key, tag] : items) order += tag;
    EXPECT_EQ(order, "gbedacf");
    std::vector<int> empty;
    StableSort(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace engine
