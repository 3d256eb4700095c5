#include "engine/core/log.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace driver {
namespace {

using Value = engine::PreferenceStore::Value;

std::optional<Value> Stored(const engine::PreferenceStore& store, const std::string& key) {
    if (!store.HasKey(key)) return std::nullopt;
    constexpr std::string_view NoText = "\x01";
    if (auto text = store.GetString(key, NoText); text != NoText) return text;
    if (int32_t number = store.GetInt(key, INT32_MIN); number != INT32_MIN || store.GetInt(key, 0) == INT32_MIN)
        return number;
    return store.GetFloat(key);
}

std::map<std::string, Value> Snapshot() {
    const auto& store = foundation::PlayerPrefs::Store();
    std::map<std::string, Value> values;
    for (const auto& key : store.Keys())
        if (auto value = Stored(store, key)) values.emplace(key, *value);
    return values;
}

// The keys a round of the game set to a value they did not hold before it.
std::vector<std::string> Changed(const std::map<std::string, Value>& before,
                                 const std::map<std::string, Value>& after) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : after)
        if (auto found = before.find(key); found == before.end() || found->second != value) keys.push_back(key);
    return keys;
}

// Values a damaged or hand-edited store may hold in place of one of that type: out of any range a
// game keeps, empty, and of another type.
std::vector<Value> HostileValuesFor(const Value& value) {
    if (std::holds_alternative<std::string>(value)) return {std::string("zz"), std::string(), int32_t{7}};
    if (std::holds_alternative<float>(value)) return {-1e9f, 1e9f, std::string()};
    return {int32_t{-1}, int32_t{1000000}, std::string()};
}

void Store(const std::string& key, const Value& value) {
    auto& store = foundation::PlayerPrefs::Store();
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                store.SetString(key, v);
            else if constexpr (std::is_same_v<T, float>)
                store.SetFloat(key, v);
            else
                store.SetInt(key, v);
        },
        value);
}

std::string Shown(const Value& value) {
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return fmt::format("\"{}\"", v);
            else
                return fmt::format("{}", v);
        },
        value);
}

// The data folder's files that hold one JSON object, by path, once what is on the way is written.
std::map<std::filesystem::path, nlohmann::ordered_json> Files(const std::filesystem::path& folder) {
    engine::FileWriter::Shared().Flush();
    std::map<std::filesystem::path, nlohmann::ordered_json> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        auto json = nlohmann::ordered_json::parse(in, nullptr, false);
        if (json.is_object()) files.emplace(entry.path(), std::move(json));
    }
    return files;
}

std::vector<std::filesystem::path> Changed(const std::map<std::filesystem::path, nlohmann::ordered_json>& before,
                                           const std::map<std::filesystem::path, nlohmann::ordered_json>& after) {
    std::vector<std::filesystem::path> paths;
    for (const auto& [path, json] : after)
        if (auto found = before.find(path); found == before.end() || found->second != json) paths.push_back(path);
    return paths;
}

std::vector<nlohmann::ordered_json> HostileMembersFor(const nlohmann::ordered_json& value) {
    using Json = nlohmann::ordered_json;
    if (value.is_number()) return {-1, 1000000, ""};
    if (value.is_string()) return {"zz", "", 7};
    if (value.is_array()) return {Json::array({"zz"}), Json::array(), 7};
    if (value.is_object()) return {Json{{"zz", 7}}, Json::object(), 7};
    return {7, "", nullptr};
}

class StoredStateTest : public LaterLaunchTest, public ::testing::WithParamInterface<std::string> {};

// Each value a game stores (its own, and those the app keeps for it), found by a round of the game,
// is made hostile in turn; the game then still opens and a level is won by its player. Values every
// game's round changes alike (the app's counters) are left out: a round of another game finds them.
TEST_P(StoredStateTest, EachStoredValueMadeHostileStillLetsALevelBeWon) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(3));
    Session session(application, out);
    session.Wait(4);
    const std::string& name = GetParam();
    auto games = BuiltGameNames();
    const std::string other = games.front() == name ? games.back() : games.front();
    auto round = [&](const std::string& game) {
        session.Run(ParseScript("open " + game + "\nplay 1\nleave\n", game), game);
    };

    auto before = Snapshot();
    auto filesBefore = Files(folder);
    round(other);
    auto shared = Changed(before, Snapshot());
    auto sharedFiles = Changed(filesBefore, Files(folder));
    before = Snapshot();
    filesBefore = Files(folder);
    round(name);
    auto after = Snapshot();
    auto filesAfter = Files(folder);
    std::vector<std::string> keys;
    for (const auto& key : Changed(before, after))
        if (std::ranges::find(shared, key) == shared.end()) keys.push_back(key);
    std::vector<std::filesystem::path> files;
    for (const auto& path : Changed(filesBefore, filesAfter))
        if (std::ranges::find(sharedFiles, path) == sharedFiles.end()) files.push_back(path);
    ASSERT_FALSE(keys.empty()) << name << " stores nothing of its own";

    auto playWith = [&](const std::string& what) {
        try {
            round(name);
        } catch (const std::exception& error) {
            ADD_FAILURE() << name << " with " << what << ": " << error.what();
            // Back to the menu for the next value, if the game lets the child out at all.
            if (Session::InGame()) session.Leave();
        }
    };
    // Each case starts from the state the first round left, so that one value alone is hostile and
    // the rounds before it (a difficulty their wins raised) count for nothing.
    auto restore = [&] {
        for (const auto& key : keys) Store(key, after.at(key));
    };
    for (const auto& key : keys)
        for (const auto& hostile : HostileValuesFor(after.at(key))) {
            restore();
            Store(key, hostile);
            playWith(fmt::format("{} = {}", key, Shown(hostile)));
        }
    restore();
    for (const auto& path : files) {
        const auto& stored = filesAfter.at(path);
        for (const auto& [member, value] : stored.items())
            for (const auto& hostile : HostileMembersFor(value)) {
                auto damaged = stored;
                damaged[member] = hostile;
                engine::FileWriter::Shared().Write(path, damaged.dump());
                playWith(fmt::format("{} in {} = {}", member, path.filename().string(), hostile.dump()));
            }
        engine::FileWriter::Shared().Write(path, stored.dump());
    }
}

INSTANTIATE_TEST_SUITE_P(Every, StoredStateTest, ::testing::ValuesIn(BuiltGameNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace driver
