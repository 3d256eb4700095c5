/*
 * Drives the preference store against real files and checks what outlives it. The usual path is to
 * open a store in a scratch folder, change it, let its scope end and open another on the same
 * folder, so that the second reads what reached the disk and not what the first still held in
 * memory. The scopes matter, since a folder serves one store at a time. Around that path the tests
 * place a killed writer process, damaged files, a user without access and a full disk, and compare
 * the errors logged with those kept in StorageReports. The last test stands apart and resolves the
 * data folder from the environment alone.
 */
#include "engine/storage/data_folder.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/storage_reports.hpp"
#include "engine/storage/testing/as_other_user.hpp"
#include "storage_fixture.hpp"

#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>

namespace engine::testing {
namespace {

using PreferenceStoreTest = ScratchFolder;

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next reader sees all of it.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads the raw bytes, white space included. A file that cannot be opened gives an empty string,
// the same as an empty file, so a caller that must tell them apart has to check first.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    {
        // Ends with its block, so the store opened after it has to load everything from the disk.
        PreferenceStore store(Folder());
        store.SetInt("count", -7);
        store.SetFloat("volume", 0.3f);
        // The length of 6 keeps the null byte and the x behind it. Built from the bare literal,
        // the string would stop at the 4 characters before the null, and the test would not notice
        // a store that cuts values there.
        store.SetString("name", std::string("Tibo\0x", 6));
        // Set and deleted before a single flush: the deletion must win although both changes may
        // still be waiting to be written.
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        // A key has one value of one type, so the integer replaces the text instead of standing
        // beside it.
        store.SetString("switched", "text");
        store.SetInt("switched", 5);
        // Reads are served from memory at once, before any commit.
        EXPECT_EQ(store.GetInt("count"), -7);
        EXPECT_TRUE(store.Flush());
    }
    PreferenceStore store(Folder());
    EXPECT_EQ(store.GetInt("count"), -7);
    EXPECT_EQ(store.GetFloat("volume"), 0.3f);
    EXPECT_EQ(store.GetString("name"), std::string("Tibo\0x", 6));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("switched"), 5);
    // Absent keys and keys of another type give the fallback.
    EXPECT_EQ(store.GetInt("gone", 9), 9);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetFloat("name", 2.5f), 2.5f);
    // The four are count, volume, name and switched. The deleted key is not counted, and asking
    // for absent keys has not created them.
    EXPECT_EQ(store.Count(), 4u);

    // Clearing, setting, saving and flushing a store that was loaded from disk must also pass
    // without a failure or a logged error.
    store.DeleteAll();
    store.SetInt("fresh", 1);
    store.Save();
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.DrainFailures().empty());
    EXPECT_FALSE(store.SetAsidePath());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PreferenceStoreTest, DeleteAllIsDurable) {
    {
        PreferenceStore store(Folder());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Flush();
        // No flush follows, so closing the store has to write both the clearing and the change
        // after it, in that order. The other way round, "c" would be lost with the rest.
        store.DeleteAll();
        store.SetInt("c", 3);
    }
    PreferenceStore store(Folder());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, SecondStoreOnTheSameFolderIsRefusedWithoutHarm) {
    PreferenceStore first(Folder());
    first.SetInt("kept", 4);
    ASSERT_TRUE(first.Flush());
    // The refusal must not be taken for damage: a second store that set the file aside would pull
    // it from under the first, which is still writing to it.
    EXPECT_THROW(PreferenceStore second(Folder()), StorageError);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "preferences.damaged-1.db"));
    first.SetInt("later", 5);
    EXPECT_TRUE(first.Flush());
}

// The writer sets key k<i % Keys> to i, then "count" to i + 1, for i = 0, 1, 2... and is killed at
// a random moment. Whatever survives must be exactly the first changes of that sequence.
constexpr int Keys = 7;
// The keys are reused in turn: changes 3, 10 and 17 all go to k3, and the latest one stands.
std::string KeyOf(int i) { return fmt::format("k{}", i % Keys); }

// Runs in the forked child and leaves it only by the signal or by _exit, so the test framework's
// own code does not go on in two processes. It resumes at the stored count: if k3 = 10 was kept
// but the count was still 10, change 10 is simply made again.
[[noreturn]] void WriteForever(const std::filesystem::path& folder, int readyAfter, int readyFd) {
    PreferenceStore store(folder);
    for (int i = store.GetInt("count");; ++i) {
        // The type hangs on the key and not on the round: k1, k3 and k5 hold text, the others
        // integers. Change 8 goes to k1, and 8 % 7 % 2 is 1, so it is text. Stored() depends on
        // the same rule.
        if (i % Keys % 2)
            store.SetString(KeyOf(i), std::to_string(i));
        else
            store.SetInt(KeyOf(i), i);
        store.SetInt("count", i + 1);
        if (i % 50 == 0) store.Save();
        // Everything up to the signal is committed, so each round makes progress however busy the
        // machine is; the kill then lands while later changes are being written.
        if (--readyAfter == 0 && (!store.Flush() || ::write(readyFd, "x", 1) != 1)) ::_exit(1);
    }
}

// Only i % Keys matters here, so a bare key number from 0 to 6 will do. An absent key gives
// nullopt, which keeps it apart from a stored 0.
std::optional<int> Stored(const PreferenceStore& store, int i) {
    auto key = KeyOf(i);
    if (!store.HasKey(key)) return std::nullopt;
    return i % Keys % 2 ? std::stoi(store.GetString(key)) : store.GetInt(key);
}

TEST_F(PreferenceStoreTest, KillAtAnyMomentLeavesAPrefixOfTheChanges) {
    // The fixed seed repeats the same ready points in every run; where the kill lands after them
    // is still up to the timing.
    std::mt19937 random(12345);
    int previous = 0;
    for (int round = 0; round < 40; ++round) {
        // The child sends one byte through the pipe once its first changes are committed. The
        // parent closes its own writing end, so a child that dies early makes the read return 0
        // and fail the test instead of waiting forever.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        int readyAfter = std::uniform_int_distribution<int>(1, 600)(random);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            WriteForever(Folder(), readyAfter, ready[1]);
        }
        ::close(ready[1]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);

        // Opened only after the child has been waited for, because a living writer would still
        // hold the folder.
        PreferenceStore store(Folder());
        ASSERT_FALSE(store.SetAsidePath()) << "round " << round;
        const int count = store.GetInt("count");
        // What an earlier round read back was on the disk already, so no later kill may take the
        // count below it.
        ASSERT_GE(count, previous) << "round " << round;
        previous = count;
        // Every key holds its last value before `count`; the one change after it may be there too.
        for (int key = 0; key < Keys; ++key) {
            // The last change before `count` that went to this key. With count 10 and key 4, 9 - 4
            // = 5, and 9 - 5 gives change 4. With count 3 and key 5, 2 - 5 = -3, which adding Keys
            // turns into 4, and 2 - 4 = -2 means the key was never set.
            int expected = count - 1 - ((count - 1 - key) % Keys + Keys) % Keys;
            auto value = Stored(store, key);
            // The key is set before the count moves on, so a cut between the two leaves the key
            // one change ahead: with count 10, k3 may hold 10 instead of 3.
            if (value == count && count % Keys == key) continue;
            if (expected < 0)
                EXPECT_EQ(value, std::nullopt) << "round " << round << " key " << key;
            else
                EXPECT_EQ(value, expected) << "round " << round << " key " << key << " count " << count;
        }
    }
    // Without this, a writer whose changes never reached the disk would pass every round with a
    // count of 0.
    EXPECT_GT(previous, 0);
    // Covers the stores opened by the parent; what a child logs lands in its own copy of the list.
    EXPECT_TRUE(Errors().empty());
}

// One way to ruin a closed database. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};

class DamagedDatabaseTest : public ScratchFolder, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDatabaseTest, IsSetAsideNotOverwritten) {
    // The kept reports are shared by the whole process, and those of an earlier test would spoil
    // the comparison with Errors() below.
    StorageReports::Reset();
    auto path = Folder() / PreferenceStore::FileName;
    {
        PreferenceStore store(Folder());
        // About 30,000 bytes of values, so that the table reaches well past the first 4096 bytes,
        // which the scrambling leaves alone.
        for (int i = 0; i < 300; ++i) store.SetString(fmt::format("key{}", i), std::string(100, 'v'));
        store.Save();
        ASSERT_TRUE(store.Flush());
    }
    GetParam().damage(path);
    const bool wasFile = std::filesystem::is_regular_file(path);
    // Taken after the damage and before the next opening, to prove that the file set aside is the
    // damaged one byte for byte.
    const std::string damagedBytes = wasFile ? ReadBytes(path) : "";

    {
        PreferenceStore store(Folder());
        ASSERT_TRUE(store.SetAsidePath());
        EXPECT_EQ(store.SetAsidePath()->filename(), "preferences.damaged-1.db");
        EXPECT_EQ(store.Count(), 0u);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("set aside"), std::string::npos) << Errors()[0];
        EXPECT_EQ(StorageReports::Kept(), Errors());
        if (wasFile) EXPECT_EQ(ReadBytes(*store.SetAsidePath()), damagedBytes);
        store.SetInt("new", 1);
    }
    // The database begun in place of the damaged one is an ordinary one: it opens again with its
    // value, and nothing is set aside a second time.
    PreferenceStore store(Folder());
    EXPECT_FALSE(store.SetAsidePath());
    EXPECT_EQ(store.GetInt("new"), 1);
}

// SQLite itself takes an empty file for a new database, so the "Empty" case passes only if the
// store treats a file without content as damage.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedDatabaseTest,
    ::testing::Values(DamageCase{"NotADatabase", [](const auto& path) { WriteBytes(path, "not a database at all"); }},
                      DamageCase{"Empty", [](const auto& path) { WriteBytes(path, ""); }},
                      DamageCase{"ScrambledPages",
                                 [](const auto& path) {
                                     // Keep the header; overwrite the pages that hold the table.
                                     std::string bytes = ReadBytes(path);
                                     // Every seventh byte gets the low byte of its own offset: 0
                                     // at 4096, 7 at 4103. The size and the start of the file stay
                                     // as they were, so neither gives the damage away.
                                     for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i);
                                     WriteBytes(path, bytes);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A database that could not be read says nothing against what it holds: it stays as it was, so
// that the next start, once the reason is gone, has every value again. Meanwhile the app starts on
// a file beside it and says so; a folder it cannot write to refuses the store, naming the reason.
TEST_F(PreferenceStoreTest, APathThatCannotBeUsedIsLeftAsItIsAndAFileBesideItServes) {
    auto path = Folder() / PreferenceStore::FileName;
    {
        PreferenceStore store(Folder());
        store.SetInt("kept", 7);
        ASSERT_TRUE(store.Flush());
    }
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Only the owner may read the file, which is what shuts out the other user below.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Another user, who may read neither the file nor, at first, write the folder.
    EXPECT_EQ(AsOtherUser(Folder(),
                          [&]() -> std::string {
                              // Any outcome but the expected refusal returns a text that tells
                              // what happened, and the comparison outside then shows it.
                              try {
                                  PreferenceStore store(Folder());
                                  return "opened";
                              } catch (const StorageError& error) {
                                  std::string text = error.what();
                                  return text.find("cannot be written to") == std::string::npos ? text : "";
                              }
                          }),
              "");
    ::chmod(Folder().c_str(), 0777);
    // The folder is now open to everyone while the file keeps its mode, so the store can create
    // the fallback but still cannot read the values.
    EXPECT_EQ(
        AsOtherUser(Folder(),
                    [&]() -> std::string {
                        StorageReports::Reset();
                        PreferenceStore store(Folder());
                        if (store.Path().filename() != PreferenceStore::FallbackFileName) return store.Path().string();
                        if (store.HasKey("kept")) return "the fallback holds the unread value";
                        auto reports = StorageReports::Kept();
                        if (reports.size() != 1 || reports[0].find("cannot be read and written") == std::string::npos)
                            return fmt::format("{} reports", reports.size());
                        return {};
                    }),
        "");
    ::chmod(Folder().c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "preferences.damaged-1.db"));
    // Back as the owner, the store picks the untouched file again and not the fallback left beside
    // it.
    PreferenceStore again(Folder());
    EXPECT_EQ(again.Path(), path);
    EXPECT_EQ(again.GetInt("kept"), 7);

    // A folder in the file's place, at every start.
    auto other = Folder() / "other";
    std::filesystem::create_directories(other / PreferenceStore::FileName / "inside");
    // The first start reads the default 0 and stores 1, the second reads that 1: the fallback
    // keeps its values from start to start, and the report is made anew each time.
    for (int start = 0; start < 2; ++start) {
        StorageReports::Reset();
        PreferenceStore store(other);
        EXPECT_EQ(store.Path(), other / PreferenceStore::FallbackFileName);
        ASSERT_EQ(StorageReports::Kept().size(), 1u);
        EXPECT_NE(StorageReports::Kept()[0].find("a folder is in its place"), std::string::npos);
        EXPECT_EQ(store.GetInt("later"), start);
        store.SetInt("later", start + 1);
    }
    EXPECT_TRUE(std::filesystem::is_directory(other / PreferenceStore::FileName / "inside"));
    EXPECT_FALSE(std::filesystem::exists(other / "preferences.damaged-1.db"));
}

TEST_F(PreferenceStoreTest, AFreshDataFolderIsTheOwnersAlone) {
    // Neither level exists yet, so the store has to create the path itself.
    auto fresh = Folder() / "fresh" / "data";
    PreferenceStore store(fresh);
    struct stat info{};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

using PreferenceFullDiskTest = FullDatabaseDiskTest;

TEST_F(PreferenceFullDiskTest, FullDiskLosesNothingSavedAndRetriesLater) {
    const std::string big(16384, 'b');
    {
        PreferenceStore store(Folder());
        store.SetInt("kept", 1);
        store.SetString("name", "saved");
        store.Save();
        ASSERT_TRUE(store.Flush());

        Exhaust();
        // 64 values of 16 KiB make 1 MiB, which cannot fit without growing a file, and growth is
        // what the full disk refuses.
        for (int i = 0; i < 64; ++i) store.SetString(fmt::format("big{}", i), big);
        store.SetInt("kept", 2);
        EXPECT_FALSE(store.Flush());
        auto failures = store.DrainFailures();
        ASSERT_FALSE(failures.empty());
        EXPECT_NE(failures[0].find("full"), std::string::npos) << failures[0];
        // Memory keeps the values that could not be written.
        EXPECT_EQ(store.GetInt("kept"), 2);
        EXPECT_EQ(store.GetString("big63"), big);
    }
    EXPECT_FALSE(Errors().empty());  // the changes still unwritten at closing are reported
    Relieve();
    {
        PreferenceStore store(Folder());
        EXPECT_FALSE(store.SetAsidePath());
        EXPECT_EQ(store.GetString("name"), "saved");
        // The 2 was set behind the values that did not fit and never reached the disk, so the last
        // saved value is back.
        EXPECT_EQ(store.GetInt("kept"), 1);
        // How many of the big values got through is left open, but one that is there must be
        // whole.
        for (int i = 0; i < 64; ++i)
            if (store.HasKey(fmt::format("big{}", i))) EXPECT_EQ(store.GetString(fmt::format("big{}", i)), big);

        Exhaust();
        store.SetInt("kept", 3);
        EXPECT_FALSE(store.Flush());
        Relieve();
        // Nothing new was set: the flush itself retries the failed change.
        EXPECT_TRUE(store.Flush());
    }
    PreferenceStore store(Folder());
    EXPECT_EQ(store.GetInt("kept"), 3);
    EXPECT_EQ(store.GetString("name"), "saved");
}

TEST(DataFolderTest, ExplicitThenXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied at once, since setenv may invalidate what getenv returned. Later the two pointers are
    // only compared with null, to tell an unset variable from an empty one.
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    ::setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(DataFolder::Resolve(std::filesystem::path("/given")), "/given");
    EXPECT_EQ(DataFolder::Resolve(), "/data/home/pello");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    // A relative XDG_DATA_HOME counts as unset, so the result falls back to HOME.
    EXPECT_EQ(DataFolder::Resolve(), "/home/kid/.local/share/pello");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Resolve(), "/home/kid/.local/share/pello");
    ::unsetenv("HOME");
    EXPECT_THROW(DataFolder::Resolve(), StorageError);

    // The environment belongs to the whole process, so later tests need it back, and a variable
    // that was unset must be unset again. The checks above are all EXPECT, which lets a failed one
    // still reach this point.
    savedXdg ? ::setenv("XDG_DATA_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine::testing
