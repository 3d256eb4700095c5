#pragma once
// The typed data blocks of a child profile. Each block raises Updated when one of its values changes,
// and the profile that holds it passes that on.

#include "core/common/language.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace core::profiles {

class ProfileData : public engine::Object {
public:
    engine::Event<> Updated;

    // Stored names this version does not know (a newer one wrote them), with their values: kept as
    // they were read and written back beside the known ones.
    const nlohmann::ordered_json& UnknownFields() const noexcept { return _unknownFields; }
    void SetUnknownFields(nlohmann::ordered_json fields) { _unknownFields = std::move(fields); }

protected:
    void RaiseUpdated() { Updated.Raise(); }

private:
    nlohmann::ordered_json _unknownFields = nlohmann::ordered_json::object();
};

// What the app knows of the child.
class UserData final : public ProfileData {
public:
    static constexpr int32_t UnknownAge = -1;

    UserData() = default;
    UserData(std::string name, std::string iconName, int32_t age, Language language);

    const std::string& Name() const noexcept { return _name; }
    // Raises Updated unless the stored name is non-empty and equal to `name`.
    void SetName(std::string name);
    const std::string& IconName() const noexcept { return _iconName; }
    void SetIconName(std::string iconName);
    // Years; UnknownAge when not known.
    int32_t Age() const noexcept { return _age; }
    void SetAge(int32_t age);
    core::Language Language() const noexcept { return _language; }
    void SetLanguage(core::Language language);

private:
    std::string _name;
    std::string _iconName;
    int32_t _age = UnknownAge;
    core::Language _language = core::Language::English;
};

// One category's games in the child's display order.
struct GamesOrder {
    std::string CategoryType;
    std::vector<std::string> OrderedGameIds;
    // Stored names this version does not know, written back as they were read; no part of the order.
    nlohmann::ordered_json UnknownFields = nlohmann::ordered_json::object();
    bool operator==(const GamesOrder& other) const {
        return CategoryType == other.CategoryType && OrderedGameIds == other.OrderedGameIds;
    }
};

// The child's own order of games. Its setters raise nothing: the owner saves explicitly.
class GamesData final : public ProfileData {
public:
    int32_t SortingSession() const noexcept { return _sortingSession; }
    void SetSortingSession(int32_t session) noexcept { _sortingSession = session; }
    const std::vector<GamesOrder>& CategoriesOrder() const noexcept { return _categoriesOrder; }
    void SetCategoriesOrder(std::vector<GamesOrder> order) { _categoriesOrder = std::move(order); }

private:
    int32_t _sortingSession = 0;
    std::vector<GamesOrder> _categoriesOrder;
};

}  // namespace core::profiles
