#include "core/profiles/profile.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace core::profiles {

using Json = nlohmann::ordered_json;

Profile::Profile(std::string id, std::vector<engine::Ref<ProfileData>> data) : _id(std::move(id)) {
    SetData(std::move(data));
}

Profile::~Profile() {
    for (auto& block : _data) Unfollow(*block);
}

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
    Updated.Raise();
}

void Profile::RemoveData(const engine::Ref<ProfileData>& block) {
    if (!block) throw std::invalid_argument("data");
    auto found = std::find(_data.begin(), _data.end(), block);
    if (found == _data.end())
        throw std::invalid_argument(
            fmt::format("Data: {}, not exist in profile: {}", ProfileDataToJson(*block).dump(), _id));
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

constexpr std::array UserNames{"Name", "IconName", "Age", "Language"};
constexpr std::array GamesNames{"SortingSession", "CategoriesOrder"};

bool HasAny(const Json& json, const auto& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return json.contains(name); });
}

bool Declared(const std::string& name) {
    auto is = [&](const char* declared) { return name == declared; };
    return std::any_of(UserNames.begin(), UserNames.end(), is) || std::any_of(GamesNames.begin(), GamesNames.end(), is);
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
        for (auto& order : games->CategoriesOrder())
            orders.push_back(Json{{"CategoryType", order.CategoryType}, {"OrderedGameIds", order.OrderedGameIds}});
        json["CategoriesOrder"] = std::move(orders);
    }
    return json;
}

engine::Ref<ProfileData> ProfileDataFromJson(const Json& json) {
    if (json.is_null()) return {};
    if (!json.is_object()) throw std::invalid_argument("a profile data block is not an object: " + json.dump());
    for (auto& [name, value] : json.items())
        if (!Declared(name))
            throw EnsureValidPropertiesException(fmt::format("Property \"{}\" is not declared by ProfileData", name));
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
            if (auto ids = entry.find("OrderedGameIds"); ids != entry.end() && !ids->is_null())
                order.OrderedGameIds = ids->get<std::vector<std::string>>();
            orders.push_back(std::move(order));
        }
        games->SetCategoriesOrder(std::move(orders));
        return games;
    }
    return engine::New<ProfileData>();
}

Json ProfileToJson(const Profile& profile) {
    Json data = Json::array();
    for (auto& block : profile.Data()) data.push_back(ProfileDataToJson(*block));
    return Json{{"Id", profile.Id()}, {"Data", std::move(data)}};
}

engine::Ref<Profile> ProfileFromJson(const Json& json) {
    std::vector<engine::Ref<ProfileData>> blocks;
    if (auto data = json.find("Data"); data != json.end() && data->is_array())
        for (auto& entry : *data)
            if (auto block = ProfileDataFromJson(entry)) blocks.push_back(std::move(block));
    return engine::New<Profile>(json.value("Id", std::string()), std::move(blocks));
}

}  // namespace core::profiles
