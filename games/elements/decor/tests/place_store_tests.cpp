/*
 * Checks PlaceStore through real files in a temporary folder. A test saves through one store
 * object, flushes the shared FileWriter, then loads through a newly built store, so the result has
 * to come from what was written and not from the object that saved it. The damaged-text cases go
 * round the store and write the file directly. Two places take part in the first tests, so that a
 * change to one can be seen to leave the other alone.
 */
#include "engine/storage/file_writer.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "games/elements/decor/place_store.hpp"
#include "games/elements/decor/tests/decor_fixture.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace games::decor {
namespace {

using testing::Warnings;

// Stores in a data folder of the test's own, written through before each is opened again.
class PlaceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs at the same time out of each other's folder; the
        // removal that follows clears what an earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("pello-place-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        foundation::PersistentData::SetFolder(folder);
    }
    void TearDown() override {
        // Queued writes finish first, while the folder is still set and still exists.
        engine::FileWriter::Shared().Flush();
        foundation::PersistentData::SetFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }
    void Write(int place, const std::string& text) {
        // A save still queued for this place could otherwise land on top of the text written here.
        // The name follows the store's own: game "Ghosts" and place 0 give GhostsPlace0. The
        // temporary stream closes the file at the end of the statement.
        engine::FileWriter::Shared().Flush();
        std::ofstream(folder / ("GhostsPlace" + std::to_string(place))) << text;
    }
    static std::optional<SavedCreation> Reopened(int place) {
        engine::FileWriter::Shared().Flush();
        return PlaceStore("Ghosts", place).Load();
    }

    std::filesystem::path folder;
};

TEST_F(PlaceStoreTest, EachPlaceKeepsItsOwnCreationAcrossRuns) {
    // The coordinates are sums of powers of two, so a float holds them exactly and the comparison
    // needs no tolerance.
    const SavedCreation monster{2, "", {{7, {0.5f, -1.25f}, 3}, {31, {-0.75f, 0.5f}, 4}}};
    const SavedCreation cauldron{1, "frog_green", {}};
    PlaceStore("Ghosts", 0).Save(monster);
    PlaceStore("Ghosts", 2).Save(cauldron);
    EXPECT_EQ(Reopened(0), monster);
    EXPECT_EQ(Reopened(1), std::nullopt) << "never made";
    EXPECT_EQ(Reopened(2), cauldron);

    PlaceStore("Ghosts", 0).Clear();
    EXPECT_EQ(Reopened(0), std::nullopt);
    EXPECT_EQ(Reopened(2), cauldron) << "another place's change leaves it";
}

// What no game wrote is set aside with a line in the log, and the place starts empty; the other
// places keep theirs, and the next save is kept again.
TEST_F(PlaceStoreTest, ADamagedOrHostileStoreIsSetAsideAndThePlaceStartsEmpty) {
    // The bystander: place 1 is saved once, before the cases, and read again in each of them.
    const SavedCreation pumpkin{3, "", {{12, {0, 1}, 0}}};
    PlaceStore("Ghosts", 1).Save(pumpkin);
    struct Case {
        const char* name;
        std::string text;
    };
    // Well-formed JSON of 300 valid items, with a comma before each but the first, so only their
    // number sets it apart.
    std::string many = R"({"creation": {"kind": 2, "items": [)";
    for (int i = 0; i < 300; ++i) many += std::string(i ? "," : "") + R"({"type": 1, "x": 0, "y": 0, "order": 0})";
    many += "]}}";
    for (const Case& each : {
             Case{"not JSON", "{\"creation\": {\"kind\": 2, \"ite"},
             Case{"another shape", R"({"creation": [1, 2, 3]})"},
             Case{"a kind past the numbers", R"({"creation": {"kind": 1e40, "items": []}})"},
             Case{"a position far off",
                  R"({"creation": {"kind": 2, "items": [{"type": 1, "x": 1e30, "y": 0, "order": 0}]}})"},
             Case{"a position of text",
                  R"({"creation": {"kind": 2, "items": [{"type": 1, "x": "0", "y": 0, "order": 0}]}})"},
             Case{"an item without its order", R"({"creation": {"kind": 2, "items": [{"type": 1, "x": 0, "y": 0}]}})"},
             Case{"a look of no name", R"({"creation": {"kind": 1, "look": 5, "items": []}})"},
             Case{"more items than a place holds", many},
         }) {
        SCOPED_TRACE(each.name);
        Write(0, each.text);
        Warnings warnings;
        EXPECT_EQ(Reopened(0), std::nullopt);
        EXPECT_EQ(warnings.lines.size(), 1u) << "one line in the log";
        bool setAside = false;
        // Only the start of the name is compared, so whatever follows it does not matter.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            setAside |= entry.path().filename().string().starts_with("GhostsPlace0.damaged");
        EXPECT_TRUE(setAside) << "kept aside, not thrown away";
        EXPECT_EQ(Reopened(1), pumpkin);

        const SavedCreation made{2, "", {{1, {0, 0}, 0}}};
        PlaceStore("Ghosts", 0).Save(made);
        EXPECT_EQ(Reopened(0), made) << "the place takes a new creation";
        // The next case must find a file of its own, not the one this case left behind.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("GhostsPlace0.damaged")) std::filesystem::remove(entry);
    }
}

TEST_F(PlaceStoreTest, ACreationTheGameNoLongerKnowsLeavesItsPlaceEmptyWithALine) {
    PlaceStore("Ghosts", 0).Save({9, "", {}});
    engine::FileWriter::Shared().Flush();
    Warnings warnings;
    PlaceStore store("Ghosts", 0);
    // Kind 9 fails the test 9 <= 3, so the load gives nothing. The load without a check, from the
    // same store, then still finds the creation.
    EXPECT_EQ(store.Load([](const SavedCreation& creation) { return creation.Kind <= 3; }), std::nullopt);
    EXPECT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(store.Load(), (SavedCreation{9, "", {}})) << "the file is left alone";
}

}  // namespace
}  // namespace games::decor
