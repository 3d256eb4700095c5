#include "engine/storage/file_writer.hpp"
#include "foundation/storage/savable_base.hpp"
#include "foundation/storage/save_data.hpp"
#include "storage_fixture.hpp"

#include <fstream>

namespace foundation::testing {
namespace {

struct Record {
    std::string name;
    int stars = 0;
    bool operator==(const Record&) const = default;
};
template <class Json>
void to_json(Json& json, const Record& record) {
    json = Json{{"name", record.name}, {"stars", record.stars}};
}
template <class Json>
void from_json(const Json& json, Record& record) {
    json.at("name").get_to(record.name);
    json.at("stars").get_to(record.stars);
}

using SavableBaseTest = StorageTest;

std::string ReadFile(const std::filesystem::path& path) {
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
        EXPECT_FALSE(store.HasFile());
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
    EXPECT_THROW(store.GetObject<std::string>("level"), nlohmann::json::exception);
    EXPECT_EQ(store.GetObject<int>("level"), 3);
}

TEST_F(SavableBaseTest, RemovalReachesTheFileWithTheNextSave) {
    SavableBase store("s");
    store.SetObject("a", 1);
    store.SetObject("b", 2);
    EXPECT_TRUE(store.RemoveObject("a"));
    EXPECT_FALSE(store.RemoveObject("a"));
    EXPECT_EQ(SavableBase("s").GetObject<int>("a"), 1);
    store.SetObject("c", 3);
    EXPECT_EQ(SavableBase("s").GetObject<int>("a"), 0);

    auto copy = store.CopyStorageWithNewFileName("t");
    EXPECT_EQ(SavableBase("t").GetObject<int>("c"), 3);
    copy->DeleteFile();
    EXPECT_FALSE(copy->HasFile());
    EXPECT_EQ(copy->GetObject<int>("c"), 0);
    copy->DeleteFile();  // no file: only empties the map
}

TEST_F(SavableBaseTest, EmptyOrNullFilesAreEmptyStores) {
    for (const char* text : {"", "null"}) {
        WriteFile(folder / "n", text);
        SavableBase store("n");
        EXPECT_EQ(store.GetObject<int>("x"), 0);
        EXPECT_FALSE(store.SetAsidePath());
    }
    EXPECT_TRUE(feed.empty());
}

TEST_F(SavableBaseTest, DamagedFilesAreSetAsideNotOverwritten) {
    for (const char* damaged : {"{\"level\": 3", "[1, 2]", "\xff\xfe{}"}) {
        std::filesystem::remove_all(folder / "p");
        WriteFile(folder / "p", damaged);
        feed.clear();
        {
            SavableBase store("p");
            ASSERT_TRUE(store.SetAsidePath()) << damaged;
            EXPECT_EQ(ReadFile(*store.SetAsidePath()), damaged);
            ASSERT_EQ(feed.size(), 1u);
            EXPECT_NE(feed[0].find("set aside"), std::string::npos) << feed[0];
            store.SetObject("level", 1);
        }
        // The next start loads the fresh file instead of failing again.
        SavableBase store("p");
        EXPECT_FALSE(store.SetAsidePath());
        EXPECT_EQ(store.GetObject<int>("level"), 1);
        std::filesystem::remove(folder / "p.damaged-1");
    }
}

TEST_F(SavableBaseTest, AnUnreadableFileIsSetAsideWithItsContents) {
    // A folder in the file's place cannot be read as a file.
    std::filesystem::create_directories(folder / "store");
    WriteFile(folder / "store" / "inner", "kept");
    {
        SavableBase store("store");
        ASSERT_TRUE(store.SetAsidePath());
        store.SetObject("x", 1);
    }
    EXPECT_EQ(ReadFile(folder / "store.damaged-1" / "inner"), "kept");
    EXPECT_EQ(SavableBase("store").GetObject<int>("x"), 1);
    EXPECT_EQ(feed.size(), 1u);
}

TEST_F(SavableBaseTest, UnwritableValuesAreRefused) {
    SavableBase store("u");
    store.SetObject("ok", std::string("fine"));
    store.SetObject("bad", std::string("\xff"));
    EXPECT_EQ(store.GetObject<std::string>("bad"), "");
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_NE(feed[0].find("for: bad, is not serializable"), std::string::npos) << feed[0];
    EXPECT_FALSE(SavableBase::IsSerializable(std::string("\xff")));
    EXPECT_TRUE(SavableBase::IsSerializable(Record{"a", 1}));
}

struct Settings {
    static constexpr std::string_view XmlName = "Settings";
    int volume = 0;
    std::string ToXml() const { return "<Settings volume=\"" + std::to_string(volume) + "\"/>"; }
    static std::optional<Settings> FromXml(std::string_view text) {
        auto at = text.find("volume=\"");
        if (at == std::string_view::npos) return std::nullopt;
        return Settings{std::stoi(std::string(text.substr(at + 8)))};
    }
};

TEST_F(SavableBaseTest, SaveDataWritesWholeFiles) {
    SaveData::WriteToFile("abc", folder / "plain.txt");
    EXPECT_EQ(SaveData::ReadFromFile(folder / "plain.txt"), "abc\n");
    EXPECT_THROW(SaveData::ReadFromFile(folder / "none"), engine::StorageError);
    EXPECT_EQ(SaveData::Load<Settings>(), std::nullopt);
    SaveData::Save(Settings{7});
    EXPECT_EQ(SaveData::Load<Settings>()->volume, 7);
    SaveData::Delete<Settings>();
    EXPECT_FALSE(std::filesystem::exists(SaveData::PathOf<Settings>()));
}

}  // namespace
}  // namespace foundation::testing
