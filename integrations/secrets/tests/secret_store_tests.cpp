/*
 * Checks the secret store on real files in a temporary folder: what survives a restart, what the
 * files reveal, and what happens to damaged ones. The plain constructor is expected to refuse
 * damage and OpenOrStartAfresh to move it aside, so tests often open with the one and check with
 * the other. A store reads its files only while it is constructed, so each restart is played by
 * constructing another one on the same folder.
 */
#include "engine/core/log.hpp"
#include "engine/storage/storage_reports.hpp"
#include "integrations/secrets/secret_store.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace integrations {
namespace {

class SecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's files.
        folder =
            std::filesystem::temp_directory_path() /
            fmt::format("secrets-{}-{}", ::getpid(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Not created by the fixture: the store makes it, and its permissions are part of what is
    // tested.
    std::filesystem::path folder;
};

TEST_F(SecretStoreTest, ValuesSurviveARestartAndNeverAppearInTheFile) {
    {
        FileSecretStore store(folder);
        store.Set("token", "tok-ABCDEF-123456");
        store.Set("other", "x");
        store.Remove("other");
        store.Remove("absent");
    }
    // The first store is gone by now, so these values can come only from the disk.
    FileSecretStore again(folder);
    EXPECT_EQ(again.Get("token"), "tok-ABCDEF-123456");
    EXPECT_EQ(again.Get("other"), std::nullopt);
    EXPECT_EQ(Read(again.Path()).find("tok-ABCDEF"), std::string::npos);
    for (auto name : {FileSecretStore::FileName, FileSecretStore::KeyFileName}) {
        struct stat info{};
        ASSERT_EQ(::stat((folder / name).c_str(), &info), 0);
        // The mask drops the file type and leaves the permission bits.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(SecretStoreTest, EachInstallHasItsOwnKey) {
    // Constructing is enough to write the key; no value has to be set.
    FileSecretStore first(folder / "a");
    FileSecretStore second(folder / "b");
    EXPECT_NE(Read(folder / "a" / FileSecretStore::KeyFileName), Read(folder / "b" / FileSecretStore::KeyFileName));
}

TEST_F(SecretStoreTest, ATamperedFileOrALostKeyIsRefusedNotEmptied) {
    {
        FileSecretStore store(folder);
        store.Set("token", "secret");
    }
    auto path = folder / FileSecretStore::FileName;
    auto bytes = Read(path);
    // Changes one bit of the cipher text. The plain text {"token":"secret"} has 18 bytes, so the
    // file has 32 + 18 = 50, and the last one is the enciphered closing brace. The tag no longer
    // matches.
    bytes.back() ^= 1;
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_THROW(FileSecretStore{folder}, SecretStoreError);

    // The missing key is noticed before the store is read, so this refusal does not depend on the
    // bit changed above.
    std::filesystem::remove(folder / FileSecretStore::KeyFileName);
    EXPECT_THROW(FileSecretStore{folder}, SecretStoreError);
    // Refusing must leave the store where it was.
    EXPECT_TRUE(std::filesystem::exists(path));
}

// What the app opens: a key or file that is of no use is set aside, and the app starts without
// secrets rather than not at all.
TEST_F(SecretStoreTest, TheAppsStoreSetsADamagedKeyOrFileAsideAndStartsAfresh) {
    struct Damage {
        const char* what;
        std::string_view file;
        std::string bytes;  // empty: the file is removed
    };
    // Each row fails at another check: "short" by the key's length; the 32 letters pass that and
    // fail at deciphering; "rubbish" has 7 bytes, below the least of 32; and a lost key is noticed
    // from the store that remains.
    const Damage damages[] = {
        {"a key cut short", FileSecretStore::KeyFileName, "short"},
        {"a key of rubbish", FileSecretStore::KeyFileName, std::string(FileSecretStore::KeyBytes, 'x')},
        {"a file of rubbish", FileSecretStore::FileName, "rubbish"},
        {"a lost key", FileSecretStore::KeyFileName, ""},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::filesystem::remove_all(folder);
        // The temporary store ends with this statement, before its files are damaged.
        FileSecretStore::OpenOrStartAfresh(folder)->Set("token", "secret");
        auto path = folder / damage.file;
        if (damage.bytes.empty())
            std::filesystem::remove(path);
        else
            std::ofstream(path, std::ios::binary) << damage.bytes;

        auto store = FileSecretStore::OpenOrStartAfresh(folder);
        EXPECT_FALSE(store->Get("token"));
        store->Set("token", "new");
        // Opened by the strict constructor, which would throw if the new key and the new store did
        // not belong together.
        EXPECT_EQ(FileSecretStore(folder).Get("token"), "new");
        // What was there is kept beside, not overwritten.
        auto aside = path;
        aside += ".damaged-1";
        // A key that was removed leaves nothing under its name to move. The folder is emptied for
        // each row, so the number is 1.
        EXPECT_EQ(std::filesystem::exists(aside), !damage.bytes.empty());
        if (!damage.bytes.empty()) EXPECT_EQ(Read(aside), damage.bytes);
    }
}

// A key or a store that is a folder, or the folder a file, stops no start.
TEST_F(SecretStoreTest, AKeyOrStoreThatIsNoFileOrAFolderThatIsAFileIsSetAside) {
    auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (std::string_view name : {FileSecretStore::KeyFileName, FileSecretStore::FileName}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder);
        FileSecretStore::OpenOrStartAfresh(folder)->Set("token", "secret");
        std::filesystem::remove(folder / name);
        // The inner folder makes the entry non-empty, which shows below that it was moved with its
        // contents.
        std::filesystem::create_directories(folder / name / "inner");
        // Reports are kept in static state; clearing them makes the count below this round's own.
        engine::StorageReports::Reset();
        std::unique_ptr<FileSecretStore> store;
        ASSERT_NO_THROW(store = FileSecretStore::OpenOrStartAfresh(folder));
        EXPECT_FALSE(store->Get("token"));
        store->Set("token", "new");
        EXPECT_EQ(FileSecretStore(folder).Get("token"), "new");
        auto aside = folder / name;
        aside += ".damaged-1";
        EXPECT_TRUE(std::filesystem::is_directory(aside / "inner"));
        // Both the key and the store were moved, yet they share one report.
        EXPECT_EQ(engine::StorageReports::Kept().size(), 1u);
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    // Now a plain file stands where the folder should be.
    std::ofstream(folder) << "not a folder";
    engine::StorageReports::Reset();
    std::unique_ptr<FileSecretStore> store;
    ASSERT_NO_THROW(store = FileSecretStore::OpenOrStartAfresh(folder));
    store->Set("token", "new");
    auto aside = folder;
    aside += ".damaged-1";
    EXPECT_EQ(Read(aside), "not a folder");
    EXPECT_EQ(engine::StorageReports::Kept().size(), 1u);
    struct stat info{};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // It lies beside the folder and not inside it, so TearDown would not remove it.
    std::filesystem::remove(aside);
    engine::Log::SetSink(previous);
    engine::StorageReports::Reset();
}

}  // namespace
}  // namespace integrations
