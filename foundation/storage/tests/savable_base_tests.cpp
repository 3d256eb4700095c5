/*
 * Tests the JSON store and the XML file helper against real files in the fixture's scratch folder.
 * Saves land on another thread, so the helpers that touch a file directly flush the shared writer
 * first, while a second store opened under the same name needs no flush. The failure tests turn on
 * one distinction: unusable content is moved away and saving goes on, but a file that could not be
 * read stays put and saving stops.
 */
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/storage_reports.hpp"
#include "engine/storage/testing/as_other_user.hpp"
#include "foundation/storage/savable_base.hpp"
#include "foundation/storage/save_data.hpp"
#include "storage_fixture.hpp"

#include <sys/stat.h>

#include <fstream>
#include <functional>

namespace foundation::testing {
namespace {

struct Record {
    std::string name;
    int stars = 0;
    bool operator==(const Record&) const = default;
};
// A template over the JSON type, since the store keeps ordered_json while other callers may use
// plain json; the library finds both functions through the namespace of Record.
template <class Json>
void to_json(Json& json, const Record& record) {
    // With ordered_json the members keep this order, which the exact file text expected further
    // down depends on.
    json = Json{{"name", record.name}, {"stars", record.stars}};
}
template <class Json>
void from_json(const Json& json, Record& record) {
    json.at("name").get_to(record.name);
    json.at("stars").get_to(record.stars);
}

using SavableBaseTest = StorageTest;

std::string ReadFile(const std::filesystem::path& path) {
    // Without the flush the file could still be missing or hold the save before the last one.
    engine::FileWriter::Shared().Flush();
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Written behind the stores' backs: what they have on the way lands first.
void WriteFile(const std::filesystem::path& path, std::string_view text) {
    engine::FileWriter::Shared().Flush();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST_F(SavableBaseTest, ValuesReadBackTypedFromANewStore) {
    {
        SavableBase store("progress");
        EXPECT_FALSE(store.HasFile());
        EXPECT_EQ(store.GetObject<int>("missing"), 0);
        EXPECT_FALSE(store.GetObject<bool>("missing"));
        EXPECT_EQ(store.GetObject<DateTime>("missing"), MinDateTime);
        // Reading absent keys gives defaults without storing them, so no file has come into being.
        EXPECT_FALSE(store.HasFile());
        // 1500 microseconds are 0.0015 seconds, written as .001500 in the text below; a format of
        // whole milliseconds would lose the half.
        store.SetObject("when", DateTime(std::chrono::local_days{std::chrono::year{2026} / 3 / 4}) +
                                    std::chrono::microseconds{1500});
        store.SetObject("level", 3);
        store.SetObject("records", std::vector<Record>{{"cat", 2}, {"dog", 3}});
        EXPECT_TRUE(store.HasFile());
    }
    EXPECT_EQ(
        ReadFile(folder / "progress"),
        R"({"when":"2026-03-04T00:00:00.001500","level":3,"records":[{"name":"cat","stars":2},{"name":"dog","stars":3}]})");
    SavableBase store("progress");
    EXPECT_EQ(store.GetObject<int>("level"), 3);
    EXPECT_EQ(store.GetObject<DateTime>("when"),
              DateTime(std::chrono::local_days{std::chrono::year{2026} / 3 / 4}) + std::chrono::microseconds{1500});
    EXPECT_EQ(store.GetObject<std::vector<Record>>("records"), (std::vector<Record>{{"cat", 2}, {"dog", 3}}));
    // A number is not converted to text: the mismatch throws, and the next line shows that the
    // entry outlives the failed read.
    EXPECT_THROW(store.GetObject<std::string>("level"), nlohmann::json::exception);
    EXPECT_EQ(store.GetObject<int>("level"), 3);
}

TEST_F(SavableBaseTest, NumbersPastTheRangeOfTheTypeAskedForAreRefused) {
    // An int ends at 2147483647, so "edge" is one too many as an integer and "past" is the same
    // number stored as a float, which takes the other branch of the range check. "low" is exactly
    // the smallest int, yet negative and so outside uint32_t.
    WriteFile(folder / "numbers",
              R"({"huge":4.4e28,"edge":2147483648,"low":-2147483648,"past":2147483648.0,"fraction":7.9,"big":1e300})");
    SavableBase store("numbers");
    EXPECT_THROW(store.GetObject<int>("huge"), nlohmann::json::exception);
    EXPECT_THROW(store.GetObject<int>("edge"), nlohmann::json::exception);
    EXPECT_THROW(store.GetObject<int>("past"), nlohmann::json::exception);
    EXPECT_THROW(store.GetObject<uint32_t>("low"), nlohmann::json::exception);
    EXPECT_THROW(store.GetObject<float>("big"), nlohmann::json::exception);
    EXPECT_EQ(store.GetObject<int>("low"), -2147483648);
    EXPECT_EQ(store.GetObject<int64_t>("edge"), 2147483648);
    // A fraction is no reason to refuse: 7.9 lies below 2^31 and is truncated to 7.
    EXPECT_EQ(store.GetObject<int>("fraction"), 7);
    EXPECT_DOUBLE_EQ(store.GetObject<double>("big"), 1e300);
    // The entries stay as they are.
    EXPECT_EQ(store.GetObject<nlohmann::ordered_json>("huge").dump(), "4.4e+28");
}

TEST_F(SavableBaseTest, RemovalReachesTheFileWithTheNextSave) {
    SavableBase store("s");
    store.SetObject("a", 1);
    store.SetObject("b", 2);
    EXPECT_TRUE(store.RemoveObject("a"));
    // The first call already took the key out of memory, so there is nothing left to remove.
    EXPECT_FALSE(store.RemoveObject("a"));
    // A second store loads what was last saved, which still holds "a" because removing it did not
    // save.
    EXPECT_EQ(SavableBase("s").GetObject<int>("a"), 1);
    // Setting an unrelated key writes the whole map, and with it the absence of "a".
    store.SetObject("c", 3);
    EXPECT_EQ(SavableBase("s").GetObject<int>("a"), 0);

    auto copy = store.CopyStorageWithNewFileName("t");
    // The copy was saved when it was made: a separate store of the new name finds "c" without any
    // further call.
    EXPECT_EQ(SavableBase("t").GetObject<int>("c"), 3);
    copy->DeleteFile();
    // The answer is already no, although the deletion itself is left to the writer's thread.
    EXPECT_FALSE(copy->HasFile());
    EXPECT_EQ(copy->GetObject<int>("c"), 0);
    copy->DeleteFile();  // no file: only empties the map
}

TEST_F(SavableBaseTest, EmptyOrNullFilesAreEmptyStores) {
    // Neither text is an object, but both count as nothing stored rather than as damage: no file
    // is moved and nothing is logged.
    for (const char* text : {"", "null"}) {
        WriteFile(folder / "n", text);
        SavableBase store("n");
        EXPECT_EQ(store.GetObject<int>("x"), 0);
        EXPECT_FALSE(store.SetAsidePath());
    }
    EXPECT_TRUE(feed.empty());
}

TEST_F(SavableBaseTest, DamagedFilesAreSetAsideNotOverwritten) {
    // Well-formed JSON that is refused for its depth alone, 100000 arrays inside one another.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // In turn: an object cut short, an array where an object belongs, bytes that are not UTF-8,
    // and nesting that is too deep.
    for (std::string damaged :
         {std::string("{\"level\": 3"), std::string("[1, 2]"), std::string("\xff\xfe{}"), "{\"a\":" + deep + "}"}) {
        std::filesystem::remove_all(folder / "p");
        WriteFile(folder / "p", damaged);
        // Each round counts its own reports, so those of the round before must go first.
        engine::StorageReports::Reset();
        {
            SavableBase store("p");
            ASSERT_TRUE(store.SetAsidePath()) << damaged.substr(0, 20);
            EXPECT_EQ(ReadFile(*store.SetAsidePath()), damaged);
            // Reported where every build reports errors, not only to the developer log.
            auto reports = engine::StorageReports::Kept();
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find("set aside"), std::string::npos) << reports[0];
            // The engine's log received the same single text that the reports kept.
            EXPECT_EQ(engineErrors, reports);
            // Unlike after an unreadable file, saving works here, since the old content now lies
            // under another name.
            store.SetObject("level", 1);
        }
        // The next start loads the fresh file instead of failing again.
        SavableBase store("p");
        EXPECT_FALSE(store.SetAsidePath());
        EXPECT_EQ(store.GetObject<int>("level"), 1);
        std::filesystem::remove(folder / "p.damaged-1");
        // The comparison with this round's reports would fail if errors of earlier rounds were
        // still listed.
        engineErrors.clear();
    }
}

// A file that could not be read is not known to be damaged: it stays where it is, the store starts
// empty, reports it, and never saves over it.
TEST_F(SavableBaseTest, AFileThatCannotBeReadIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Each case would hurt a plain read in its own way: a folder has no content, opening a pipe
    // without a writer blocks, /dev/zero never ends, and the last file is one byte over the read
    // limit.
    const Case cases[] = {{"folder", [](const auto& path) { std::filesystem::create_directories(path / "inner"); }},
                          {"pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
                          {"device", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
                          {"huge", [](const auto& path) {
                               WriteFile(path, "{}");
                               std::filesystem::resize_file(path, engine::AtomicFile::MaxReadBytes + 1);
                           }}};
    for (const auto& [name, make] : cases) {
        auto path = folder / name;
        make(path);
        engine::StorageReports::Reset();
        {
            SavableBase store(name);
            EXPECT_FALSE(store.SetAsidePath()) << name;
            EXPECT_TRUE(store.RefusesSaving()) << name;
            // This changes memory only, and the single report expected below shows that the
            // refused save does not add a second one.
            store.SetObject("x", 1);
            auto reports = engine::StorageReports::Kept();
            ASSERT_EQ(reports.size(), 1u) << name;
            EXPECT_NE(reports[0].find("left as it is"), std::string::npos) << reports[0];
        }
        // A save queued by mistake would land here, before the checks on what is left at the path.
        engine::FileWriter::Shared().Flush();
        // symlink_status looks at the link itself, so the device case checks that the link
        // survived and not that /dev/zero exists.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << name;
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string(name) + ".damaged-1"))) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder" / "inner"));

    // A file its reader may not read, with what it holds kept.
    WriteFile(folder / "private", R"({"x":5})");
    ::chmod((folder / "private").c_str(), 0600);
    ::chmod(folder.c_str(), 0777);
    // Mode 0600 keeps the other user from reading the file, but the folder's 0777 would let that
    // user rename or replace it. Only the store's own refusal keeps the file in place.
    EXPECT_EQ(engine::testing::AsOtherUser(folder,
                                           [] {
                                               SavableBase store("private");
                                               store.SetObject("x", 1);
                                               if (store.SetAsidePath() || !store.RefusesSaving())
                                                   return std::string("set aside or saved over");
                                               // The empty text means success and is what the outer
                                               // comparison expects.
                                               return std::string();
                                           }),
              "");
    EXPECT_EQ(ReadFile(folder / "private"), R"({"x":5})");
    EXPECT_FALSE(std::filesystem::exists(folder / "private.damaged-1"));
}

TEST_F(SavableBaseTest, UnwritableValuesAreRefused) {
    SavableBase store("u");
    store.SetObject("ok", std::string("fine"));
    // A lone 0xff byte is not valid UTF-8, so the JSON library cannot write it out as text.
    store.SetObject("bad", std::string("\xff"));
    // The refused value was not kept in memory either, so the key reads as absent.
    EXPECT_EQ(store.GetObject<std::string>("bad"), "");
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_NE(feed[0].find("for: bad, is not serializable"), std::string::npos) << feed[0];
    EXPECT_FALSE(SavableBase::IsSerializable(std::string("\xff")));
    EXPECT_TRUE(SavableBase::IsSerializable(Record{"a", 1}));
}

// A small type that meets the XmlRecord concept; XmlName makes its file Settings.xml.
struct Settings {
    static constexpr std::string_view XmlName = "Settings";
    int volume = 0;
    std::string ToXml() const { return "<Settings volume=\"" + std::to_string(volume) + "\"/>"; }
    static std::optional<Settings> FromXml(std::string_view text) {
        auto at = text.find("volume=\"");
        if (at == std::string_view::npos) return std::nullopt;
        // The 8 skips the characters of volume=" and stoi stops at the closing quote, so 7"/>
        // gives 7.
        return Settings{std::stoi(std::string(text.substr(at + 8)))};
    }
};

TEST_F(SavableBaseTest, SaveDataWritesWholeFiles) {
    SaveData::WriteToFile("abc", folder / "plain.txt");
    EXPECT_EQ(SaveData::ReadFromFile(folder / "plain.txt"), "abc\n");
    // The same absence is an exception here and an empty optional from Load on the next line.
    EXPECT_THROW(SaveData::ReadFromFile(folder / "none"), engine::StorageError);
    EXPECT_EQ(SaveData::Load<Settings>(), std::nullopt);
    SaveData::Save(Settings{7});
    EXPECT_EQ(SaveData::Load<Settings>()->volume, 7);
    SaveData::Delete<Settings>();
    EXPECT_FALSE(std::filesystem::exists(SaveData::PathOf<Settings>()));
}

}  // namespace
}  // namespace foundation::testing
