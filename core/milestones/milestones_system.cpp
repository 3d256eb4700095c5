/*
 * Keeps one JSON object of milestone values per profile in a store, keyed by enum name. A profile
 * gets its object when the manager announces it, or on first access if none is found. Reads and
 * writes load the object from the store, and a write that changes a value saves it whole before
 * raising MilestoneValueChanged.
 */
#include "core/milestones/milestones_system.hpp"

#include "foundation/log/log_format.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core::milestones {

using Json = nlohmann::ordered_json;

namespace {

const std::string& Tag() {
    static const std::string tag = [] {
        std::string text = "Milestones";
        foundation::ColorTextFormatter::TryGetColorful(text, foundation::LogColor::Avocado);
        return text;
    }();
    return tag;
}

// Equal within a millionth of the larger magnitude, or within a few of the smallest floats near zero.
bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The comparison is strict, so the small floor is needed for two zeros: without it 0 < 0 would
    // make them differ.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

MilestonesSystem::MilestonesSystem(profiles::IProfilesManager& profilesManager)
    : _profilesManager(profilesManager), _store(std::string(StoreName)) {
    _profilesManager.ProfileAdded.Add(this, &MilestonesSystem::OnProfileAdded);
    _following = true;
}

void MilestonesSystem::Dispose() {
    // Makes a second Dispose harmless, since the handler is removed once.
    if (!_following) return;
    _profilesManager.ProfileAdded.Remove(this, &MilestonesSystem::OnProfileAdded);
    _following = false;
}

void MilestonesSystem::OnProfileAdded(const engine::Ref<profiles::Profile>& profile) {
    auto map = CreateMilestoneProfile(profile->Id());
    foundation::DevLog::LogMessage(Tag(),
                                   "Profile with id " + profile->Id() + " created with milestones:\n" + map.dump());
}

Json MilestonesSystem::CreateMilestoneProfile(std::string_view profileId) {
    Json map = Json::object();
    // None is no milestone and gets no entry; the other members begin at StartValue.
    for (auto& member : engine::TableOfEnum<MilestoneType>().Members())
        if (member.value != static_cast<int64_t>(MilestoneType::None)) map[member.name] = StartValue;
    _store.SetObject(profileId, map);
    return map;
}

Json MilestonesSystem::GetOrCreateMilestoneProfile(std::string_view profileId) {
    if (profileId.empty()) throw std::invalid_argument("profileId");
    auto map = _store.GetObject<Json>(profileId);
    // An empty object counts as missing and is replaced by defaults, like a value that is no
    // object.
    if (map.is_object() && !map.empty()) return map;
    map = CreateMilestoneProfile(profileId);
    foundation::DevLog::LogError(Tag(), "Profile with id " + std::string(profileId) +
                                            " not found in cache. New default profile created:\n" + map.dump());
    return map;
}

void MilestonesSystem::SetMilestoneValue(std::string_view profileId, MilestoneType type, float value) {
    // Checked before the store is touched, so a refused value cannot create a profile.
    if (value < StartValue) throw std::out_of_range("value");
    auto map = GetOrCreateMilestoneProfile(profileId);
    auto name = engine::EnumName(type);
    foundation::DevLog::LogMessage(
        Tag(), fmt::format("Milestone: {} initialized with value: {} for profile: {}", name, value, profileId));
    // An almost equal value is neither saved nor announced, though the line above is logged
    // anyway.
    if (auto found = map.find(name); found != map.end() && Approximately(found->get<float>(), value)) return;
    map[name] = value;
    _store.SetObject(profileId, map);
    MilestoneValueChanged.Raise();
}

float MilestonesSystem::GetMilestoneValue(std::string_view profileId, MilestoneType type) {
    auto map = GetOrCreateMilestoneProfile(profileId);
    auto found = map.find(engine::EnumName(type));
    // Gives -1 when the profile has no entry of that name, as with None in a new profile.
    return found == map.end() ? -1.0f : found->get<float>();
}

}  // namespace core::milestones
