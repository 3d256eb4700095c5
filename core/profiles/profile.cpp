/*
 * Keeps a child's data blocks in a list, passes their change events on as the profile's own, and
 * turns profiles into JSON and back. Follow subscribes to a block when it enters the list and
 * Unfollow ends that when it leaves, so the list and the subscriptions must change together.
 * Reading goes from ProfileFromJson through ProfileDataFromJson to ReadKnownBlock; names outside
 * the known sets are split off by UnknownOf and put back by AddUnknown on writing. Values of a
 * wrong type throw, and the caller has to catch that.
 */
#include "core/profiles/profile.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>

namespace core::profiles {

using Json = nlohmann::ordered_json;

Profile::Profile(std::string id, std::vector<engine::Ref<ProfileData>> data) : _id(std::move(id)) {
    SetData(std::move(data));
}

// Blocks are shared references and may outlive the profile, so the subscriptions that name it are
// removed here.
Profile::~Profile() {
    for (auto& block : _data) Unfollow(*block);
}

// The old blocks are unfollowed before the new ones are followed, so a block in both lists ends
// with one subscription. Unlike AddData and RemoveData, this raises no Updated.
void Profile::SetData(std::vector<engine::Ref<ProfileData>> data) {
    for (auto& block : _data) Unfollow(*block);
    _data.clear();
    for (auto& block : data) {
        if (!block) continue;
        Follow(*block);
        _data.push_back(std::move(block));
    }
}

void Profile::AddData(const engine::Ref<ProfileData>& block) {
    if (!block) throw std::invalid_argument("data");
    if (std::find(_data.begin(), _data.end(), block) != _data.end())
        throw std::invalid_argument(
            fmt::format("Data: {}, already exist in profile: {}", ProfileDataToJson(*block).dump(), _id));
    _data.push_back(block);
    Follow(*block);
    // Raised last, so that a listener already finds the block in Data.
    Updated.Raise();
}

void Profile::RemoveData(const engine::Ref<ProfileData>& block) {
    if (!block) throw std::invalid_argument("data");
    auto found = std::find(_data.begin(), _data.end(), block);
    if (found == _data.end())
        throw std::invalid_argument(
            fmt::format("Data: {}, not exist in profile: {}", ProfileDataToJson(*block).dump(), _id));
    // `block` may refer to an element of _data itself; after the erase it would no longer name
    // this block, so unfollowing comes first.
    Unfollow(*block);
    _data.erase(found);
    Updated.Raise();
}

void Profile::OnDataUpdated() { Updated.Raise(); }
void Profile::Follow(ProfileData& block) { block.Updated.Add(this, &Profile::OnDataUpdated); }
void Profile::Unfollow(ProfileData& block) { block.Updated.Remove(this, &Profile::OnDataUpdated); }

void Profile::ThrowMissingType(const char* typeName) const {
    throw std::invalid_argument(fmt::format("Data of type: {}, not exist in profile: {}", typeName, _id));
}

namespace {

// A name that ReadKnownBlock reads must be listed here as well, or UnknownOf would also keep it
// among the unknown fields.
constexpr std::array UserNames{"Name", "IconName", "Age", "Language"};
constexpr std::array GamesNames{"SortingSession", "CategoriesOrder"};

bool HasAny(const Json& json, const auto& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return json.contains(name); });
}

bool Declared(const std::string& name) {
    auto is = [&](const char* declared) { return name == declared; };
    return std::any_of(UserNames.begin(), UserNames.end(), is) || std::any_of(GamesNames.begin(), GamesNames.end(), is);
}

// The members of `json` whose names `known` does not hold.
Json UnknownOf(const Json& json, const std::function<bool(const std::string&)>& known) {
    Json unknown = Json::object();
    for (auto& [name, value] : json.items())
        if (!known(name)) unknown[name] = value;
    return unknown;
}

// Writes the unknown members after the known ones; a known name is never taken from them.
void AddUnknown(Json& json, const Json& unknown) {
    for (auto& [name, value] : unknown.items())
        if (!json.contains(name)) json[name] = value;
}

bool IsOrderName(const std::string& name) { return name == "CategoryType" || name == "OrderedGameIds"; }
bool IsProfileName(const std::string& name) { return name == "Id" || name == "Data"; }

// The block of the type its names choose, from its known names.
engine::Ref<ProfileData> ReadKnownBlock(const Json& json) {
    // One of these names is enough: {"Age":6} becomes a UserData with empty texts, age 6 and
    // language 0. A present value of the wrong type makes value() throw instead of using the
    // default.
    if (HasAny(json, UserNames)) {
        // Built whole: loading is no change to announce.
        return engine::New<UserData>(json.value("Name", std::string()), json.value("IconName", std::string()),
                                     json.value("Age", UserData::UnknownAge),
                                     static_cast<Language>(json.value("Language", int32_t{0})));
    }
    if (json.contains("CategoriesOrder")) {
        auto games = engine::New<GamesData>();
        games->SetSortingSession(json.value("SortingSession", int32_t{0}));
        std::vector<GamesOrder> orders;
        for (auto& entry : json.at("CategoriesOrder")) {
            GamesOrder order;
            order.CategoryType = entry.value("CategoryType", std::string());
            // A missing or null list leaves the order without games, and it is written back as [].
            if (auto ids = entry.find("OrderedGameIds"); ids != entry.end() && !ids->is_null())
                order.OrderedGameIds = ids->get<std::vector<std::string>>();
            if (entry.is_object()) order.UnknownFields = UnknownOf(entry, IsOrderName);
            orders.push_back(std::move(order));
        }
        games->SetCategoriesOrder(std::move(orders));
        return games;
    }
    return engine::New<ProfileData>();
}

}  // namespace

Json ProfileDataToJson(const ProfileData& block) {
    Json json = Json::object();
    if (auto* user = dynamic_cast<const UserData*>(&block)) {
        json["Name"] = user->Name();
        json["IconName"] = user->IconName();
        json["Age"] = user->Age();
        json["Language"] = static_cast<int32_t>(user->Language());
    } else if (auto* games = dynamic_cast<const GamesData*>(&block)) {
        json["SortingSession"] = games->SortingSession();
        Json orders = Json::array();
        for (auto& order : games->CategoriesOrder()) {
            Json entry{{"CategoryType", order.CategoryType}, {"OrderedGameIds", order.OrderedGameIds}};
            AddUnknown(entry, order.UnknownFields);
            orders.push_back(std::move(entry));
        }
        json["CategoriesOrder"] = std::move(orders);
    }
    // A block of neither type above has nothing but these, so it is written as {} when it keeps no
    // unknown names.
    AddUnknown(json, block.UnknownFields());
    return json;
}

engine::Ref<ProfileData> ProfileDataFromJson(const Json& json) {
    // ProfileFromJson drops the empty reference, so a null entry is no longer there after the next
    // save.
    if (json.is_null()) return {};
    if (!json.is_object()) throw std::invalid_argument("a profile data block is not an object: " + json.dump());
    auto block = ReadKnownBlock(json);
    block->SetUnknownFields(UnknownOf(json, Declared));
    return block;
}

Json ProfileToJson(const Profile& profile) {
    Json data = Json::array();
    for (auto& block : profile.Data()) data.push_back(ProfileDataToJson(*block));
    Json json{{"Id", profile.Id()}, {"Data", std::move(data)}};
    AddUnknown(json, profile.UnknownFields());
    return json;
}

engine::Ref<Profile> ProfileFromJson(const Json& json) {
    std::vector<engine::Ref<ProfileData>> blocks;
    // Missing Data, or Data that is not an array, gives a profile without blocks.
    if (auto data = json.find("Data"); data != json.end() && data->is_array())
        for (auto& entry : *data)
            if (auto block = ProfileDataFromJson(entry)) blocks.push_back(std::move(block));
    // value() throws when json is not an object or Id is not text; the constructor of
    // ProfilesStorage catches that and sets the file aside.
    auto profile = engine::New<Profile>(json.value("Id", std::string()), std::move(blocks));
    if (json.is_object()) profile->SetUnknownFields(UnknownOf(json, IsProfileName));
    return profile;
}

}  // namespace core::profiles
