#include "engine/content/keyed_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {
namespace {

std::map<std::string, int, std::less<>> SomeNamesAndValues() {
    return {{"b", 2}, {"a", 1}, {"ab", 3}, {"pictures/menu/hills_far.png", 4}, {"", 5}};
}

// Found by exact name only, a prefix or a longer name never standing in for it, in the map's order.
TEST(KeyedTableTest, FindsEachNameExactlyAndKeepsTheMapsOrder) {
    KeyedTable<int> table(SomeNamesAndValues());
    ASSERT_EQ(table.size(), 5u);
    const std::pair<const char*, int> found[] = {
        {"", 5}, {"a", 1}, {"ab", 3}, {"b", 2}, {"pictures/menu/hills_far.png", 4}};
    for (auto [name, value] : found) {
        auto entry = table.find(name);
        ASSERT_NE(entry, table.end()) << name;
        EXPECT_EQ(entry->first, name);
        EXPECT_EQ(entry->second, value);
    }
    for (const char* missing : {"aa", "abc", "c", "pictures/menu/hills_far", " a"})
        EXPECT_FALSE(table.contains(missing)) << missing;
    std::string order;
    for (const auto& [name, value] : table) order += std::to_string(value);
    EXPECT_EQ(order, "51324");
    EXPECT_FALSE(KeyedTable<int>().contains(""));
}

// Every name lies in one block, one after another, and stays there when the table moves: a table
// of a few short names too, whose letters a string would hold inside itself and move with it.
TEST(KeyedTableTest, HoldsTheNamesInOneBlockThatStaysWhenTheTableMoves) {
    KeyedTable<int> table(SomeNamesAndValues());
    const char* first = table.begin()->first.data();
    size_t letters = 0;
    for (const auto& [name, value] : table) {
        EXPECT_EQ(name.data(), first + letters) << name;
        letters += name.size();
    }

    // The table moved from goes, and another stands where it stood.
    using Map = std::map<std::string, int, std::less<>>;
    auto source = std::make_unique<KeyedTable<int>>(Map{{"a", 1}, {"ab", 3}});
    KeyedTable<int> moved(std::move(*source));
    source.reset();
    auto other = std::make_unique<KeyedTable<int>>(Map{{"x", 7}, {"xy", 8}});
    KeyedTable<int> assigned;
    assigned = std::move(moved);
    std::string names;
    for (const auto& [name, value] : assigned) names += std::string(name) + ",";
    EXPECT_EQ(names, "a,ab,");
    ASSERT_TRUE(assigned.contains("ab"));
    EXPECT_EQ(assigned.find("ab")->second, 3);
    EXPECT_TRUE(other->contains("xy"));
}

}  // namespace
}  // namespace engine
