/*
 * Turns a JSON resource chosen by platform into a list of typed entries, and those entries into
 * policies once they are asked for. Load finds the resource and passes its text to FromJson, which
 * records just types and paths; GetPolicies reads the texts later and keeps the result. An
 * unusable entry is kept as a placeholder instead of being dropped, so positions in the policies
 * match positions in the JSON.
 */
#include "integrations/policies/policies_storage.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/platform/platform_values.hpp"
#include "services/resources/resources.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace integrations {

namespace {

// A text asset is a resource holding one JSON string; a missing or other one reads as no text.
std::string ReadTextAsset(const std::string& path) {
    auto text = services::Resources::LoadText(path);
    if (!text) return {};
    auto json = foundation::ParseOutsideJsonOrDiscarded(*text);
    return json.is_string() ? json.get<std::string>() : std::string();
}

}  // namespace

std::string PoliciesStorage::ResourcePath() {
    return "Policies/" + foundation::DirectoryUtility::GetBuildSettingsPlatformDirectoryName() + "/PoliciesStorage";
}

std::optional<PoliciesStorage> PoliciesStorage::Load() {
    auto text = services::Resources::LoadText(ResourcePath());
    if (!text) return std::nullopt;
    try {
        return FromJson(*text);
    } catch (const std::invalid_argument&) {
        // A text that is no storage ends up like a missing resource, so callers have a single
        // failure to handle.
        return std::nullopt;
    }
}

PoliciesStorage PoliciesStorage::FromJson(const std::string& text) {
    auto json = foundation::ParseOutsideJsonOrDiscarded(text);
    if (!json.is_object()) throw std::invalid_argument("a policies storage is a JSON object");
    PoliciesStorage storage;
    auto list = json.find("Policies");
    if (list == json.end() || list->is_null()) return storage;
    if (!list->is_array()) throw std::invalid_argument("the storage's Policies is not a list");
    // Tells an empty list from an absent one: {"Policies":[]} gives true and no entries, while {}
    // or a null list gives false.
    storage._hasList = true;
    for (const auto& entry : *list) {
        PolicyTextAsset asset;
        if (entry.is_object()) {
            // An unknown type name becomes None, which GetPolicies later turns into a null policy.
            if (auto type = entry.find("Type"); type != entry.end() && type->is_string())
                asset.Type = engine::TryParseEnum<PolicyType>(type->get<std::string>()).value_or(PolicyType::None);
            if (auto path = entry.find("Text"); path != entry.end() && path->is_string()) asset.TextAsset = *path;
        }
        // Entries that are not objects are added too, with default values, so [null] yields one
        // entry and not zero.
        storage._entries.push_back(std::move(asset));
    }
    return storage;
}

const Policies& PoliciesStorage::GetPolicies() {
    if (!_policies) {
        Policies policies;
        for (const auto& entry : _entries) {
            // An entry without a type or a text asset stands for a missing one.
            if (entry.Type == PolicyType::None || entry.TextAsset.empty()) {
                policies.push_back(nullptr);
                continue;
            }
            policies.push_back(std::make_shared<Policy>(entry.Type, ReadTextAsset(entry.TextAsset)));
        }
        _policies = std::move(policies);
    }
    return *_policies;
}

}  // namespace integrations
