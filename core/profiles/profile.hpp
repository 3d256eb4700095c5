#pragma once
// One child profile: an id that is never reused on the device and an ordered list of data blocks.

#include "core/profiles/profile_data.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace core::profiles {

class Profile final : public engine::Object {
public:
    Profile() = default;
    Profile(std::string id, std::vector<engine::Ref<ProfileData>> data);
    ~Profile() override;

    const std::string& Id() const noexcept { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    // Stored names beside Id and Data that this version does not know, written back as they were read.
    const nlohmann::ordered_json& UnknownFields() const noexcept { return _unknownFields; }
    void SetUnknownFields(nlohmann::ordered_json fields) { _unknownFields = std::move(fields); }
    const std::vector<engine::Ref<ProfileData>>& Data() const noexcept { return _data; }
    // Replaces the blocks and follows each one's Updated; null entries are dropped.
    void SetData(std::vector<engine::Ref<ProfileData>> data);

    // Raised when a block is added or removed, and when a block raises its own Updated.
    engine::Event<> Updated;

    // Throws std::invalid_argument for a null block or one already held.
    void AddData(const engine::Ref<ProfileData>& block);
    // Throws std::invalid_argument for a null block or one not held.
    void RemoveData(const engine::Ref<ProfileData>& block);

    // The first block of type T.
    template <class T>
    bool TryToGetData(engine::Ref<T>& block) const {
        for (auto& data : _data)
            if (auto typed = engine::DynamicCast<T>(data)) {
                block = typed;
                return true;
            }
        return false;
    }
    // The first block of type T; throws std::invalid_argument when there is none.
    template <class T>
    engine::Ref<T> GetData() const {
        engine::Ref<T> block;
        if (!TryToGetData(block)) ThrowMissingType(typeid(T).name());
        return block;
    }

private:
    void OnDataUpdated();
    void Follow(ProfileData& block);
    void Unfollow(ProfileData& block);
    [[noreturn]] void ThrowMissingType(const char* typeName) const;

    std::string _id;
    std::vector<engine::Ref<ProfileData>> _data;
    nlohmann::ordered_json _unknownFields = nlohmann::ordered_json::object();
};

// The stored form: {"Id": ..., "Data": [blocks without type markers]}. Reading picks a block's type
// from the names it has; names this version does not know (a newer one wrote them) are read past and
// kept with the profile, block or order entry that held them, and written back with it. A block of
// unknown names only is a plain ProfileData that keeps them.
nlohmann::ordered_json ProfileToJson(const Profile& profile);
engine::Ref<Profile> ProfileFromJson(const nlohmann::ordered_json& json);
nlohmann::ordered_json ProfileDataToJson(const ProfileData& block);
// Null for a JSON null.
engine::Ref<ProfileData> ProfileDataFromJson(const nlohmann::ordered_json& json);

}  // namespace core::profiles
