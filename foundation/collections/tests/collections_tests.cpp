/*
 * Checks the random helpers, the list, sequence and dictionary operations, the sorts, and the two
 * list classes RandomList and LoopList. The tests run on a fixture that replaces the clock and
 * fixes the seed, so draws do not hang on the real time. Random results are checked by sets of
 * seen values or wide count limits, and the rest by exact results, including those for empty
 * input.
 */
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/collections/sorting_extensions.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace foundation {
namespace {

// The random state is static and shared between tests, so it is reset both before and after each
// one. The clock moves only when a test advances it.
class CollectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = engine::New<engine::SteppedClock>();
        PelloRandom::Reset();
        PelloRandom::SetClock(clock);
        RandomSeeds::Seed(42);
    }
    void TearDown() override { PelloRandom::Reset(); }
    engine::Ref<engine::SteppedClock> clock;
};

// The upper integer bound is exclusive, except that equal bounds return that value; float bounds
// may come in either order.
TEST_F(CollectionsTest, RandomRangesAndExclusions) {
    EXPECT_EQ(PelloRandom::Range(3, 3), 3);
    std::set<int> seen, excluded;
    for (int i = 0; i < 300; ++i) {
        // Each step of 1.3 ms changes the millisecond that goes into the seeds.
        clock->Advance(0.0013);
        EXPECT_EQ(PelloRandom::Range(0, 1), 0);
        seen.insert(PelloRandom::Range(5));
        excluded.insert(PelloRandom::RangeWithExclude(0, 3, {1}));
        float f = PelloRandom::Range(2.0f, 1.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    // With even draws, a given value of the five would be missing after 300 turns with a chance of
    // (4/5)^300, below 10^-29.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(excluded, (std::set<int>{0, 2}));
    EXPECT_THROW(PelloRandom::Range(4, 2), std::out_of_range);
    // An empty exclusion list is refused, and so is one that leaves nothing to draw, as in the two
    // lines after it.
    EXPECT_THROW(PelloRandom::RangeWithExclude(0, 3, {}), std::invalid_argument);
    EXPECT_THROW(PelloRandom::RangeWithExclude(0, 2, {0, 1}), std::invalid_argument);
    EXPECT_THROW(PelloRandom::RangeWithExclude(4, 4, {4}), std::invalid_argument);
}

TEST_F(CollectionsTest, SeedsAreTheCounterPlusTheMillisecond) {
    // Same millisecond: consecutive generators differ by one in their seed, so they repeat the
    // generators of seeds 1, 2...; a repeated seed repeats the draw.
    auto first = PelloRandom::CreateRandom();
    auto second = PelloRandom::CreateRandom();
    EXPECT_EQ(first, PelloRandom::Generator(1));
    EXPECT_EQ(second, PelloRandom::Generator(2));
    clock->Advance(0.010);
    // The third generator has counter 3 and the clock stands at 10 ms, hence seed 13.
    EXPECT_EQ(PelloRandom::CreateRandom(), PelloRandom::Generator(13));
    int trues = 0;
    // The clock stands still here. Fair draws give about 1000 trues with a standard deviation near
    // 22, so the limits lie about nine deviations away.
    for (int i = 0; i < 2000; ++i) trues += PelloRandom::Bool();
    EXPECT_GT(trues, 800);
    EXPECT_LT(trues, 1200);
}

// Three elements have six orders, so 6000 shuffles should give each about 1000 times. The standard
// deviation is near 29, which makes the tolerance of 150 about five deviations.
TEST_F(CollectionsTest, ShuffleGivesEveryOrderAlike) {
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExtensions::Shuffle(list);
        ++orders[list];
    }
    EXPECT_EQ(orders.size(), 6u);
    for (auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);
    std::vector<int> empty, one{7};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(CollectionsTest, ListAndSequenceOperations) {
    using V = std::vector<std::string>;
    // Each element of the second list cancels one equal element of the first: two of the three "a"
    // go, the last one stays, and "d" has nothing to cancel.
    EXPECT_EQ(ListExtensions::GetDifference(V{"a", "b", "a", "c", "a"}, V{"a", "a", "d"}), (V{"b", "c", "a"}));
    auto ignoreCase = [](const std::string& x, const std::string& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](char p, char q) { return std::tolower(p) == std::tolower(q); });
    };
    EXPECT_EQ(ListExtensions::GetDifference(V{"A", "b"}, V{"a"}, ignoreCase), V{"b"});
    EXPECT_EQ(ListExtensions::GetDifference(V{"x"}, V{}), V{"x"});
    // A repeated value is reported once, however often it occurs: "a" is there three times.
    EXPECT_EQ(CollectionExtensions::GetDuplicatedValues(V{"a", "b", "a", "c", "b", "a"}, [](auto& s) { return s; }),
              (V{"a", "b"}));
    // On an empty list the two Random methods differ: the one for lists throws, the one for
    // collections gives the default value.
    EXPECT_EQ(ListExtensions::RandomOrDefault(std::vector<int>{}), 0);
    EXPECT_THROW(ListExtensions::Random(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(CollectionExtensions::Random(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionExtensions::Random(std::vector<int>{9}), 9);
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(std::string()));
    // A null element is still an element; only a null or empty container counts as empty.
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(std::vector<int*>{nullptr}));

    // The selection is not a fixed result, so it can be enumerated again and again.
    auto selection = CollectionExtensions::GetRandomElements(std::vector<int>{1, 2, 3, 4}, 2);
    std::set<std::vector<int>> pairs;
    for (int i = 0; i < 50; ++i) {
        auto pair = selection.ToVector();
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_NE(pair[0], pair[1]);
        pairs.insert(pair);
    }
    EXPECT_GT(pairs.size(), 1u);  // each enumeration draws anew
    // Asking for more elements than there are is no error and still yields all four.
    auto all = CollectionExtensions::GetRandomElements(std::vector<int>{1, 2, 3, 4}, 10).ToVector();
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{1, 2, 3, 4}));

    std::vector<int> data{1, 2, 3, 4};
    EXPECT_EQ(ArrayExtensions::SubArray(data, 1, 2), (std::vector<int>{2, 3}));
    // Two elements from index 3 would run past the end of four.
    EXPECT_THROW(ArrayExtensions::SubArray(data, 3, 2), std::out_of_range);
    ArrayExtensions::SwapElements(data, 0, 3);
    EXPECT_EQ(data, (std::vector<int>{4, 2, 3, 1}));

    std::vector<engine::Object*> refs{nullptr};
    engine::Object* found = nullptr;
    // The predicate accepts everything, so the false answer comes from the element being null.
    EXPECT_FALSE(ListExtensions::TryFindElement(refs, [](auto*) { return true; }, found));
}

TEST_F(CollectionsTest, OrderedDictionariesAppendAndPrependInOrder) {
    engine::OrderedMap<std::string, int> d{{"x", 1}, {"y", 2}};
    // Appending an existing key replaces its value where it stands, so "y" stays second, while the
    // new "z" goes to the end.
    auto& same = DictionaryExtension::Append(d, {{"y", 5}, {"z", 3}});
    EXPECT_EQ(&same, &d);
    EXPECT_EQ(d, (engine::OrderedMap<std::string, int>{{"x", 1}, {"y", 5}, {"z", 3}}));
    auto prepended = DictionaryExtension::PrependElement(engine::OrderedMap<std::string, int>{{"x", 1}, {"y", 2}},
                                                         std::pair<std::string, int>{"w", 0});
    EXPECT_EQ(prepended, (engine::OrderedMap<std::string, int>{{"w", 0}, {"x", 1}, {"y", 2}}));
    // Unlike appending, prepending refuses a key that is already there.
    EXPECT_THROW(DictionaryExtension::PrependElement(engine::OrderedMap<std::string, int>{{"x", 1}},
                                                     std::pair<std::string, int>{"x", 2}),
                 std::invalid_argument);
    EXPECT_EQ(DictionaryExtension::RandomOrDefault(engine::OrderedMap<std::string, int>{}),
              (std::pair<std::string, int>{}));
}

// Equality covers the name as well as the key, so records with equal keys can be told apart and a
// change in their order shows.
struct Keyed {
    char name;
    int key;
    bool operator==(const Keyed&) const = default;
};

TEST_F(CollectionsTest, SortsHonourTheirContracts) {
    // The unary plus turns each lambda into a plain function pointer; without it the four would
    // have different types and could not share one braced list.
    for (auto sort : {+[](std::vector<int>& v) -> std::vector<int>& { return SortingExtensions::BubbleSort(v); },
                      +[](std::vector<int>& v) -> std::vector<int>& { return SortingExtensions::InsertionSort(v); },
                      +[](std::vector<int>& v) -> std::vector<int>& { return SortingExtensions::SelectionSort(v); },
                      +[](std::vector<int>& v) -> std::vector<int>& { return SortingExtensions::HeapSort(v); }}) {
        std::vector<int> list{3, 1, 2};
        // Comparing addresses shows that the sort returns the caller's own vector.
        EXPECT_EQ(&sort(list), &list);
        EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
        for (int n = 0; n <= 12; ++n) {
            std::vector<int> many;
            for (int i = 0; i < n; ++i) many.push_back((i * 7) % 3);
            // The values run 0, 1, 2, 0, 1, 2 and so on, so from four elements on there are ties.
            // The sizes include empty, single, odd and even lists.
            sort(many);
            EXPECT_TRUE(std::is_sorted(many.begin(), many.end())) << n;
        }
    }
    std::vector<int> list{3, 1, 2};
    EXPECT_EQ(SortingExtensions::MergeSort(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(SortingExtensions::MergeSort(std::vector<int>{}).empty());
    std::vector<int> twos{2, 1, 2, 1, 2};
    EXPECT_EQ(SortingExtensions::HeapSort(twos), (std::vector<int>{1, 1, 2, 2, 2}));

    int calls = 0;
    // The counter is captured by reference, so copies of the selector made on the way into a sort
    // add to the same count.
    auto key = [&calls](const Keyed& k) {
        ++calls;
        return k.key;
    };
    const std::vector<Keyed> records{{'b', 1}, {'a', 1}, {'c', 0}};
    const std::vector<Keyed> stable{{'c', 0}, {'b', 1}, {'a', 1}};
    // These two sorts change their argument and need copies; merge sort can read the constant
    // records directly.
    auto bubble = records, insertion = records;
    EXPECT_EQ(SortingByKeyExtensions::BubbleSort(bubble, key), stable);
    EXPECT_EQ(SortingByKeyExtensions::InsertionSort(insertion, key), stable);
    EXPECT_EQ(SortingByKeyExtensions::MergeSort(records, key), stable);
    // The first step swaps 'x' with 'z', the smallest, which puts 'x' behind 'y' although their
    // keys are equal. Nothing smaller turns up later, so that order remains.
    std::vector<Keyed> selection{{'x', 1}, {'y', 1}, {'z', 0}};
    EXPECT_EQ(SortingByKeyExtensions::SelectionSort(selection, key),
              (std::vector<Keyed>{{'z', 0}, {'y', 1}, {'x', 1}}));
    // The sorts above have already counted, so the count starts again. With two elements insertion
    // sort compares once, swaps and stops at the front.
    calls = 0;
    std::vector<Keyed> two{{'a', 2}, {'b', 1}};
    SortingByKeyExtensions::InsertionSort(two, key);
    EXPECT_EQ(calls, 2);  // one comparison, two keys
}

TEST_F(CollectionsTest, RandomListDealsEachElementOncePerCycle) {
    RandomList<int> list({1, 2, 3, 4});
    std::multiset<int> cycle;
    for (int i = 0; i < 4; ++i) cycle.insert(list.Get());
    EXPECT_EQ(cycle, (std::multiset<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.CountLeft(), 0);
    // The fifth draw starts a new cycle of four and takes one from it, leaving three.
    list.Get();
    EXPECT_EQ(list.CountLeft(), 3);

    RandomList<int> empty({});
    EXPECT_EQ(empty.Get(), 0);
    EXPECT_EQ(empty.Count(), 0);

    // An added element is dealt next, ahead of the three still waiting.
    list.Add(9);
    EXPECT_EQ(list.Get(), 9);
    while (list.CountLeft() > 0) list.Get();
    list.Add(8);
    EXPECT_EQ(list.Get(), 8);  // no reshuffle before it
    EXPECT_EQ(list.CountLeft(), 0);
    // Only now does a new cycle begin. It holds the four first elements plus 9 and 8, so five are
    // left after this draw.
    list.Get();
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.CountLeft(), 5);
}

TEST_F(CollectionsTest, RandomListRemovalsAndLoops) {
    RandomList<char> list({'x', 'x', 'y'});
    EXPECT_TRUE(list.Remove('x'));  // both copies leave the cycle, one leaves the pool
    EXPECT_EQ(list.CountLeft(), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(), 'y');

    RandomList<char> dealt({'a', 'b'});
    char first = dealt.Get();
    // Removing an element that was already dealt takes it out of the cycles to come.
    EXPECT_TRUE(dealt.Remove(first));
    for (int i = 0; i < 5; ++i) EXPECT_NE(dealt.Get(), first);

    RandomList<char> waiting({'a', 'b'});
    // This removal leaves the running cycle alone: 'a' is still dealt once, and from the next
    // cycle on only 'b' remains.
    EXPECT_TRUE(waiting.RemoveFromAll('a'));
    std::multiset<char> rest{waiting.Get(), waiting.Get()};
    EXPECT_EQ(rest, (std::multiset<char>{'a', 'b'}));
    EXPECT_EQ(waiting.Get(), 'b');

    RandomList<int> looped({1, 2, 3});
    int dealtInLoop = 0;
    for (int value : looped) {
        ++dealtInLoop;
        (void)value;
        break;
    }
    EXPECT_EQ(dealtInLoop, 1);
    EXPECT_EQ(looped.CountLeft(), 0);  // the loop's end dropped the rest
    // A loop over a list with nothing left to deal runs zero times and starts no new cycle; the
    // Get after it does.
    for (int value : looped) FAIL() << value;
    looped.Get();
    EXPECT_EQ(looped.CountLeft(), 2);
}

// Indexes wrap modulo the size in both directions: with five elements, -6 becomes -6 + 10 = 4 and
// 12 becomes 2. In C++ -6 % 5 is -1, so negative indexes need more than a plain remainder.
TEST_F(CollectionsTest, LoopListWrapsIndexes) {
    LoopList<int> list({0, 1, 2, 3, 4});
    EXPECT_EQ(list[5], 0);
    EXPECT_EQ(list[-1], 4);
    EXPECT_EQ(list[-6], 4);
    EXPECT_EQ(list[12], 2);
    // The insert position wraps too: 5 becomes 0, so the 9 lands at the front.
    list.Insert(5, 9);
    EXPECT_EQ(list[0], 9);
    LoopList<int> empty;
    // An empty list has nothing to wrap to, so reading throws, yet inserting at 0 works.
    EXPECT_THROW(empty[0], std::out_of_range);
    empty.Insert(0, 1);
    EXPECT_EQ(empty.Count(), 1);

    std::map<char, int> a{{'a', 1}}, ab{{'a', 1}, {'b', 2}}, a2{{'a', 2}};
    // The check goes one way: each pair of the first must be in the second with the same value,
    // while extra pairs in the second do not matter.
    EXPECT_TRUE(CollectionComparer::IsDictionaryElementsEqualTo(a, ab));
    EXPECT_FALSE(CollectionComparer::IsDictionaryElementsEqualTo(ab, a));
    EXPECT_FALSE(CollectionComparer::IsDictionaryElementsEqualTo(a, a2));
}

}  // namespace
}  // namespace foundation
