#pragma once
// The legal documents shipped with the app: a resource per platform ("Policies/" + the platform's
// folder + "/PoliciesStorage") listing each document's type and the resource holding its text.
//
//     {"Policies": [{"Type": "PrivacyPolicy", "Text": "Policies/Texts/PrivacyPolicy"}, ...]}
//
// A text asset is a resource holding the document as one JSON string.

#include "integrations/policies/policies_provider.hpp"

#include <optional>
#include <string>
#include <vector>

namespace integrations {

struct PolicyTextAsset {
    PolicyType Type = PolicyType::None;
    std::string TextAsset;  // the resource path of the document's text asset
};

class PoliciesStorage final {
public:
    static constexpr std::string_view NotFoundError = "PoliciesStorage not found";

    // The running platform's resource path.
    static std::string ResourcePath();
    // The shipped storage; nothing when its resource is missing or does not read as a storage.
    static std::optional<PoliciesStorage> Load();
    // Throws std::invalid_argument when the text is not a storage.
    static PoliciesStorage FromJson(const std::string& json);

    // One policy per entry, in order, with the whole text of its asset (empty when the asset is
    // missing); built on first use, the same list afterwards.
    const Policies& GetPolicies();
    const std::vector<PolicyTextAsset>& Entries() const noexcept { return _entries; }
    bool HasList() const noexcept { return _hasList; }

private:
    std::vector<PolicyTextAsset> _entries;
    bool _hasList = false;
    std::optional<Policies> _policies;
};

}  // namespace integrations
